// A scene built from its file with the templates it places: placed once or more, damaged, or
// placing itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

const std::map<std::string, std::string> kSceneTemplateFiles = {
    {"Prefabs/Part.json",
     R"({"name": "Part", "tags": ["part"], "children": [{"name": "Inner", "layer": 3}]})"},
    {"Prefabs/Bad.json", R"({"name": "Bad", "children": [)"},
    {"Prefabs/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}]})"},
    {"Scenes/twice.json", R"({"name": "twice", "children": [
        {"template": "Prefabs/Part", "name": "A"},
        {"name": "Holder", "children": [{"template": "Prefabs/Part", "name": "B", "active": false}]},
        {"template": "Prefabs/Part", "name": "C", "rect": {"pos": [10, 20]}}]})"},
    {"Scenes/damaged.json", R"({"name": "damaged", "children": [
        {"template": "Prefabs/Part", "name": "A"}, {"template": "Prefabs/Bad"}]})"},
    {"Scenes/loop.json", R"({"name": "loop", "children": [{"template": "Prefabs/Loop"}]})"},
};

// Runs the engine on a temporary asset folder filled from the table above.
class SceneTemplatesTest : public EngineTest {
 protected:
  EngineDef MakeDef() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bt-scene-templates-XXXXXX").string();
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // an EngineDef.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    assets_ = pattern;
    for (const auto& [path, text] : kSceneTemplateFiles) {
      // The table has files in subfolders, and ofstream does not create folders.
      std::filesystem::create_directories((assets_ / path).parent_path());
      std::ofstream(assets_ / path) << text;
    }
    EngineDef d;
    d.assetsDir = assets_.string();
    return d;
  }
  void TearDown() override {
    // The engine goes down first, while the folder it was given still exists.
    EngineTest::TearDown();
    std::filesystem::remove_all(assets_);
  }
  std::filesystem::path assets_;
};

TEST_F(SceneTemplatesTest, ATemplatePlacedSeveralTimesGivesEachPlacementItsOwnCopy) {
  Scene* scene = engine().scenes().LoadScene("twice");
  ASSERT_NE(scene, nullptr);
  Node* a = scene->root()->Find("A");
  // Find takes a path below the node it is called on, and it also finds B, which is inactive.
  Node* b = scene->root()->Find("Holder/B");
  Node* c = scene->root()->Find("C");
  // Must be fatal, as the loop dereferences all three.
  ASSERT_TRUE(a && b && c);
  for (Node* n : {a, b, c}) {
    EXPECT_TRUE(n->HasTag("part")) << n->name();
    ASSERT_NE(n->Find("Inner"), nullptr) << n->name();
    EXPECT_EQ(n->Find("Inner")->layer, 3) << n->name();
  }
  // Different Inner nodes show that the placements have children of their own and not one shared
  // subtree.
  EXPECT_NE(a->Find("Inner"), b->Find("Inner"));
  EXPECT_NE(b->Find("Inner"), c->Find("Inner"));
  // Each placement's own settings, on its copy only.
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(c->rect().anchoredPosition.x, 10);
  EXPECT_EQ(a->rect().anchoredPosition.x, 0);
  // The template still loads as a prototype of its own, untouched by the placements.
  const Node* proto = Templates::Load("Prefabs/Part");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->name(), "Part");
  EXPECT_TRUE(proto->activeSelf());
}

TEST_F(SceneTemplatesTest, ADamagedOrSelfPlacingTemplateFailsTheWholeSceneNamingIt) {
  struct Case {
    const char* scene;
    const char* logged;
  };
  // The damaged scene lists a good Part ahead of the bad one, so leftovers of a part-built scene
  // would show up in the live count. The loop scene has to end in an error where following the
  // template blindly would never end.
  for (const Case& c : {Case{"damaged", "template error: Prefabs/Bad: not valid JSON"},
                        Case{"loop", "template error: Prefabs/Loop includes itself"}}) {
    // Taken anew for each case, so messages from the first cannot satisfy the checks of the
    // second.
    size_t mark = Log::Count();
    size_t live = ObjectTable::LiveCount();
    // A failed load must not leave an entry in the list of scenes either.
    size_t scenes = engine().scenes().scenes().size();
    EXPECT_EQ(engine().scenes().LoadScene(c.scene), nullptr) << c.scene;
    EXPECT_TRUE(Log::ContainsSince(mark, c.logged)) << c.scene;
    EXPECT_TRUE(Log::ContainsSince(mark, "does not load")) << c.scene;
    EXPECT_TRUE(Log::ContainsSince(mark, std::string("scene does not load: ") + c.scene)) << c.scene;
    EXPECT_EQ(engine().scenes().scenes().size(), scenes) << c.scene;
    EXPECT_EQ(ObjectTable::LiveCount(), live) << "half-built objects left behind: " << c.scene;
  }
}

}  // namespace

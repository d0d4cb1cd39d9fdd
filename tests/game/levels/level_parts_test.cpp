// The shared level parts as level templates place them: the short rectangle, the "set" block that
// gives a part its label, picture and bindings from the including file, and the load errors that
// name the file and the node.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using LevelPartsTest = EngineTest;

// `set` is pasted between braces, so it is a bare list of "key": value pairs, while `rect` is a
// complete JSON value. The default rectangle is valid, so a test can vary the set block alone.
std::string LevelPartsTemplate(const std::string& set, const std::string& rect = "[10, 20, 200, 100]") {
  return R"({"name": "GameParts", "components": [{"type": "Game5"}], "children": [
    {"template": "Prefabs/Level/QuestionCard", "name": "Question"},
    {"template": "Prefabs/Level/Button", "name": "Ok", "rect": )" +
         rect + R"(, "set": {)" + set + "}}]}";
}

TEST_F(LevelPartsTest, ASetBlockGivesThePartItsLabelPictureAndABindingIntoTheLevel) {
  size_t mark = engine::Log::Count();
  // A set key reads [Node/]Component.field: "Label/Text.text" goes to the part's child Label,
  // while "Image.sprite" without a node goes to the part's root.
  engine::Node* level = engine::Templates::Parse(
      LevelPartsTemplate(R"("Label/Text.text": "确定", "Image.sprite": "Sprite/UI/btn_green",
        "Button.onClick": [{"target": ".", "component": "Game5", "method": "ClickOK", "arg": {"node": "Ok"}}])"),
      "inline");
  ASSERT_NE(level, nullptr) << ::testing::PrintToString(engine::Log::Since(mark));
  engine::Node* ok = level->Find("Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Find("Label")->GetComponent<engine::Text>()->text, "确定");
  EXPECT_EQ(ok->GetComponent<engine::Image>()->sprite.path, "Sprite/UI/btn_green");
  const auto& calls = ok->GetComponent<engine::Button>()->onClick.calls;
  // Asserted, not just expected, because calls[0] is read next and an empty list would make that
  // undefined.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target.get(), level);  // "." is the including file's root, not the part's
  EXPECT_EQ(calls[0].method, "ClickOK");
  // The argument is a variant, and std::get throws when it holds another type, so the type is
  // asserted first. Like the target, the name "Ok" is looked up from the including level.
  ASSERT_TRUE(std::holds_alternative<engine::Ref<engine::Node>>(calls[0].arg));
  EXPECT_EQ(std::get<engine::Ref<engine::Node>>(calls[0].arg).get(), ok);
  // Four numbers are a rectangle centred in the parent.
  const engine::RectTransform& r = ok->rect();
  // Both anchors are the same point, so sizeDelta is the size itself: [10, 20, 200, 100] is an
  // offset of 10, 20 and a size of 200 by 100.
  EXPECT_EQ(r.anchorMin, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(r.anchorMax, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(r.anchoredPosition, (engine::Vec2{10, 20}));
  EXPECT_EQ(r.sizeDelta, (engine::Vec2{200, 100}));
  // A part without a set block or rectangle still brings its own children, under the name the
  // level gives it.
  EXPECT_NE(level->Find("Question/Text"), nullptr);
  // The parsed tree is attached to no parent here, so the test owns it and deletes it.
  delete level;
}

TEST_F(LevelPartsTest, BadShortFormsFailTheLoadNamingFileNodeAndKey) {
  struct Case {
    std::string set, rect, message;
  } cases[] = {
      {R"("Label/Text.txt": "x")", "[0, 0, 1, 1]",
       "level.json node GameParts/Ok: set Label/Text.txt: Text has no field txt"},
      {R"("Caption/Text.text": "x")", "[0, 0, 1, 1]", "set Caption/Text.text: the part has no node Caption"},
      {R"("Label/Image.sprite": "x")", "[0, 0, 1, 1]", "set Label/Image.sprite: no Image on Label"},
      {R"("text": "x")", "[0, 0, 1, 1]", "set key text is not [Node/]Component.field"},
      {R"("Label/Text.text": "x")", "[0, 0, 1]",
       "level.json node GameParts/Ok: rect as a list must be [x, y, width, height]"},
  };
  for (const Case& c : cases) {
    size_t mark = engine::Log::Count();
    // "level.json" is only the name to use in messages; the text comes from the string. One bad
    // key or rectangle fails the whole level, so the result is null and not a level with that
    // entry left out.
    EXPECT_EQ(engine::Templates::Parse(LevelPartsTemplate(c.set, c.rect), "level.json"), nullptr)
        << c.message;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, c.message))
        << ::testing::PrintToString(engine::Log::Since(mark));
  }
}

}  // namespace

/*
 * Pins down the order in which components get their callbacks, from creation through frames,
 * hiding and pausing to destruction, and how handles, templates, scenes and routines behave along
 * the way. Probe components append "tag.Callback" to one journal, tests advance frames with
 * engine().Step() and then compare the journal with an expected list. The journal is shared by the
 * whole file, so the fixture empties it before each test, and tests empty it again where only
 * later frames matter.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

class Probe : public Component {
 public:
  static inline std::string nextTag = "p";  // read before Awake, which runs inside AddComponent
  // Copied while the object is constructed; a "tag" field in a template replaces it afterwards.
  std::string tag = nextTag;
  bool hideSelfOnAwake = false;
  Ref<Node> other;
  void Awake() override {
    journal.push_back(tag + ".Awake");
    // Hiding the node from inside Awake means that no OnEnable follows and that components further
    // down are not awoken.
    if (hideSelfOnAwake) node()->SetActive(false);
  }
  void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
  void Start() override { journal.push_back(tag + ".Start"); }
  void Update() override { journal.push_back(tag + ".Update"); }
  void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { journal.push_back(tag + (p ? ".Pause" : ".Resume")); }
};

// The JSON templates below refer to the component and its fields by these names. Fields are filled
// in before Awake, which is why the first journal entry of a copy already carries the tag from the
// JSON.
REGISTER_COMPONENT(Probe) {
  r.Field("tag", &Probe::tag).Field("hideSelfOnAwake", &Probe::hideSelfOnAwake).Field("other", &Probe::other);
}

// nextTag stays set afterwards, so a Probe created without this helper starts out with the last
// tag given here.
Probe* AddProbe(Node* n, const std::string& tag) {
  Probe::nextTag = tag;
  return n->AddComponent<Probe>();
}

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
};

}  // namespace

// Start waits for the first Step and comes just before the first Update. Hiding and showing
// repeats OnDisable and OnEnable, but neither Awake nor Start. The node passed to Destroy still
// gets its Update in the third Step, then OnDisable and OnDestroy in the same frame.
TEST_F(Lifecycle, OrderFromCreationToDestroy) {
  Node* n = Node::Create("n");
  AddProbe(n, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine().Step();
  engine().Step();
  n->SetActive(false);
  n->SetActive(true);
  Destroy(n);
  EXPECT_TRUE(Ref<Node>(n));  // deferred to the end of the frame
  engine().Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                               "a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable",
                                               "a.OnDestroy"}));
}

// Destroying a node takes its child and the child's component along, so handles to all three turn
// false.
TEST_F(Lifecycle, HandlesReadAbsentAfterDestroy) {
  Node* n = Node::Create("n");
  Node* child = Node::Create("child", n);
  Ref<Node> refN(n), refChild(child);
  Ref<Probe> probe(AddProbe(child, "c"));
  DestroyImmediate(n);
  EXPECT_FALSE(refN);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(probe);
  // A new node reusing the slot does not revive the old handle.
  Node* again = Node::Create("again");
  EXPECT_FALSE(refN);
  EXPECT_TRUE(Ref<Node>(again));
}

// A child that is active itself is still held back by a hidden parent. Showing the parent delivers
// Awake and OnEnable within the SetActive call, with no Step needed.
TEST_F(Lifecycle, InactiveNodeDoesNotAwakeUntilShown) {
  Node* parent = Node::Create("parent");
  parent->SetActive(false);
  Node* child = Node::Create("child", parent);
  AddProbe(child, "c");
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

// OnDestroy is the counterpart of Awake: a component that never got the one does not get the
// other.
TEST_F(Lifecycle, DestroyOfNeverAwokenComponentSkipsOnDestroy) {
  Node* n = Node::Create("n");
  n->SetActive(false);
  AddProbe(n, "x");
  DestroyImmediate(n);
  EXPECT_TRUE(journal.empty());
}

// Start is postponed, not lost. The frame spent disabled adds nothing to the journal, and the
// first frame after enabling delivers Start and then Update.
TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartWaits) {
  Node* n = Node::Create("n");
  Probe* p = AddProbe(n, "a");
  p->SetEnabled(false);
  engine().Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  p->SetEnabled(true);
  engine().Step();
  EXPECT_EQ(journal.back(), "a.Update");
  EXPECT_EQ(journal[journal.size() - 2], "a.Start");
}

TEST_F(Lifecycle, TemplateCopyAwakesInTreeOrderAndStartsAfterCallerReturns) {
  const char* json = R"({"name":"root","components":[{"type":"Probe","tag":"root"}],
    "children":[{"name":"a","components":[{"type":"Probe","tag":"a","hideSelfOnAwake":true}],
                 "children":[{"name":"aa","components":[{"type":"Probe","tag":"aa"}]}]},
                {"name":"b","components":[{"type":"Probe","tag":"b","other":"a/aa"}]}]})";
  Node* proto = Templates::Parse(json, "inline");
  ASSERT_NE(proto, nullptr);
  // Only the copy's components awake. Parsing the prototype leaves no entries, otherwise
  // "root.Awake" would appear in the list twice.
  Node* copy = Instantiate(proto, nullptr);
  // "a" hid itself in its Awake, so "aa" below it never awoke.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "a.Awake", "b.Awake", "b.OnEnable"}));
  // The reference points into the copy, not the prototype.
  Probe* b = copy->Find("b")->GetComponent<Probe>();
  EXPECT_EQ(b->other.get(), copy->Find("a/aa"));
  EXPECT_NE(b->other.get(), proto->Find("a/aa"));
  EXPECT_EQ(copy->name(), "root");
  journal.clear();
  // All Starts come before the first Update of the frame. Neither a nor aa takes part, since a is
  // hidden and aa lies below it.
  engine().Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Start", "b.Start", "root.Update", "b.Update"}));
  // Parse hands the prototype over to the caller, who has to delete it.
  delete proto;
}

TEST_F(Lifecycle, BadTemplatesFailWholeWithFileAndNode) {
  struct Case {
    const char* json;
    const char* expectInLog;
  };
  // In the case with three faults, layer 1.5 is reported and the numeric name and the list given
  // as tag make up the "2 more". The scale 1e39 is a valid JSON number but exceeds the float range
  // of about 3.4e38, so the whole vector is refused.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"name":"r","children":[{"name":"x","components":[{"type":"NoSuchThing"}]}]})",
       "r/x: unknown component type NoSuchThing"},
      {R"({"name":"r","components":[{"type":"Probe","tag":5}]})", "expected a text"},
      {R"({"name":"r","components":[{"type":"Probe","other":"missing/node"}]})",
       "r field Probe.other: no node at \"missing/node\""},
      {R"({"name":"r","components":[{"type":"Probe","bogus":1}]})", "Probe has no field bogus"},
      // Several problems: one error line with the first, and how many more there are.
      {R"({"name":"r","layer":1.5,"children":[{"name":7},{"name":"c","components":[{"type":"Probe","tag":[]}]}]})",
       "Level/Broken node r field layer: expected a whole number in 32 bits, found 1.5 (2 more)"},
      {R"({"name":"r","components":[{"type":"Probe","hideSelfOnAwake":"no"}]})",
       "r field Probe.hideSelfOnAwake: expected a boolean, found \"no\""},
      {R"({"name":"r","rect":{"scale":[1,1e39,1]}})", "r field rect.scale: expected [x, y, z]"},
      {R"({"name":"r","components":{"type":"Probe"}})",
       "r field components: expected a list, found an object"},
      // Blanks between tokens are dropped before reading, yet never join two tokens into one.
      {"{\"name\":\"r\",\"layer\":1 2}", "not valid JSON"},
      {"{\"name\":\"r\",\"active\":tr\n ue}", "not valid JSON"},
  };
  for (const auto& c : cases) {
    size_t mark = Log::Count();
    // Taken before parsing, so that an equal count afterwards shows that nodes and components
    // built before the fault was found have been freed again.
    size_t live = ObjectTable::LiveCount();
    EXPECT_EQ(Templates::Parse(c.json, "Level/Broken"), nullptr) << c.json;
    EXPECT_TRUE(Log::ContainsSince(mark, "Level/Broken")) << c.json;
    EXPECT_TRUE(Log::ContainsSince(mark, c.expectInLog)) << c.json;
    int errorLines = 0;
    // Adds a bool, so a matching line counts as 1; other log lines may appear beside the single
    // error line.
    for (const std::string& line : Log::Since(mark)) errorLines += line.starts_with("template error:");
    EXPECT_EQ(errorLines, 1) << c.json;
    EXPECT_EQ(ObjectTable::LiveCount(), live) << "half-built objects left behind: " << c.json;
  }
  EXPECT_EQ(Templates::Load("Level/DoesNotExist"), nullptr);
}

// Inside a text the doubled and outer blanks survive, while the JSON escapes are decoded: \"
// becomes a quote and \t a tab.
TEST_F(Lifecycle, BlanksInsideTemplateTextsAreKept) {
  Node* proto = Templates::Parse("{\n \"name\" : \"r\",\n \"components\": [ {\"type\": \"Probe\", "
                                 "\"tag\": \" a  \\\" b\\t \"} ]\n}\n",
                                 "inline");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->GetComponent<Probe>()->tag, " a  \" b\t ");
  delete proto;
}

TEST_F(Lifecycle, PauseReachesOnlyActiveNodes) {
  Node* a = Node::Create("a");
  AddProbe(a, "a");
  Node* b = Node::Create("b");
  AddProbe(b, "b");
  b->SetActive(false);
  // Gets the first Start and Update over with, so that they do not mix with the entries checked
  // below.
  engine().Step();
  journal.clear();
  engine().SetPaused(true);
  double t = engine().time().time;
  // A paused frame still calls Update, as "a.Update" in the list shows. Components that must stand
  // still have to go by engine time.
  engine().Step();
  EXPECT_EQ(engine().time().time, t);  // engine time stands still while paused
  // Resume reaches the components within this call, as no Step follows before the check.
  engine().SetPaused(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Update", "a.Resume"}));  // b is hidden
}

TEST_F(Lifecycle, RoutinesWaitEngineTimeAndStopWhenHidden) {
  // The stage tells how far the routine has come: 1 up to the timed wait, 2 after it, 3 after one
  // more frame.
  struct Waiter : Component {
    int stage = 0;
    Routine Run() {
      stage = 1;
      co_await WaitSeconds{0.5f};
      stage = 2;
      co_await NextFrame{};
      stage = 3;
    }
  };
  Node* n = Node::Create("w");
  auto* w = n->AddComponent<Waiter>();
  w->StartRoutine(w->Run());
  EXPECT_EQ(w->stage, 1);  // runs to its first wait at once
  // The loop below gives up at 2 seconds of engine time, so a routine that never resumes fails the
  // test instead of hanging it.
  double resumedAt = -1;
  while (w->stage == 1 && engine().time().time < 2) engine().Step();
  resumedAt = engine().time().time;
  EXPECT_EQ(w->stage, 2);
  // The wait ends on the first frame whose time has reached 0.5 seconds, hence less than one fixed
  // step late; 1e-6 allows for rounding.
  EXPECT_GE(resumedAt, 0.5 - 1e-6);
  EXPECT_LT(resumedAt, 0.5 + kFixedStep + 1e-6);
  engine().Step();
  EXPECT_EQ(w->stage, 3);  // exactly one frame later

  w->stage = 0;
  w->StartRoutine(w->Run());
  n->SetActive(false);
  n->SetActive(true);
  // One second is twice the wait, so a surviving routine would have moved past stage 1. Showing
  // the node again does not bring it back.
  engine().StepSeconds(1);
  EXPECT_EQ(w->stage, 1);  // hiding the node stopped it
}

TEST_F(Lifecycle, ScenesLoadAdditivelyAndKeepSurvivors) {
  Scene* s = engine().scenes().CreateScene("level");
  Node* keep = Node::Create("keep", s->root());
  // Takes the node out of the scene's fate: unloading destroys its sibling "gone", while this one
  // lives on and can still be found by name.
  keep->dontDestroyOnLoad = true;
  Node* gone = Node::Create("gone", s->root());
  AddProbe(gone, "g");
  Ref<Node> keepRef(keep), goneRef(gone);
  engine().scenes().UnloadScene("level");
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(journal.back(), "g.OnDestroy");
  EXPECT_EQ(FindNode("keep"), keep);
  // A scene that does not exist still gives an operation to hold on to. It completes in the next
  // Step and tells the outcome through failed, so callers must check that as well as isDone.
  auto op = engine().scenes().LoadSceneAsync("NoSuchScene");
  EXPECT_FALSE(op->isDone);
  engine().Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
}

TEST_F(Lifecycle, DeferredDestroyIsVisibleAtOnceAndRunsOnce) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  Probe* onChild = AddProbe(child, "c");
  Node* other = Node::Create("other");
  Probe* lone = AddProbe(other, "lone");
  Destroy(parent);
  Destroy(lone);
  Destroy(lone);  // queued once
  // The mark reaches the component on the child although only the parent was passed to Destroy.
  // destroyed() stays false until the frame has run.
  EXPECT_TRUE(onChild->destroyPending());
  EXPECT_TRUE(lone->destroyPending());
  EXPECT_FALSE(onChild->destroyed());
  journal.clear();
  engine().Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lone.OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);
  // Destroying a component leaves its node alive, just without the Probe.
  EXPECT_EQ(other->GetComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, UpdatesFollowEveryChangeOfTheTreeFromFrameToFrame) {
  // A component that changes the tree from its own Update, once.
  struct Changer : Component {
    std::function<void()> change;
    void Update() override {
      journal.push_back("changer.Update");
      // Empties change before calling the function, so it runs in the first of a case's two frames
      // only. It also makes sure that the member is not holding the function while that runs.
      if (change) std::exchange(change, nullptr)();
    }
  };
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  Node* c = Node::Create("c");
  AddProbe(a, "a");
  Probe* pb = AddProbe(b, "b");
  AddProbe(c, "c");
  a->AddComponent<Component>();  // no Update of its own: left out, the others keep theirs
  Node* lateNode = Node::Create("late");
  lateNode->SetActive(false);
  Probe* late = AddProbe(lateNode, "late");
  Changer* changer = Node::Create("changer")->AddComponent<Changer>();
  // Cuts off the 7 characters of ".Update", so "a.Update" becomes "a". Start, OnEnable and other
  // entries are skipped, leaving the pure update order.
  auto updates = [] {
    std::vector<std::string> u;
    for (const std::string& e : journal)
      if (e.ends_with(".Update") && e != "changer.Update") u.push_back(e.substr(0, e.size() - 7));
    return u;
  };
  engine().Step();
  engine().Step();
  struct Case {
    const char* name;
    std::function<void()> before;  // between frames
    std::function<void()> during;  // from the changer's Update, which runs first
    std::vector<std::string> thisFrame, nextFrame;
  };
  // The cases build on one another and cannot be reordered: b disabled in one is enabled in the
  // next, and a moved last stays last. Updates follow the tree, parent before child. What is shown
  // or added during an Update waits for the next frame, while what is disabled or destroyed at
  // once loses its Update in the same frame. The deferred Destroy of "late" still leaves it one
  // last Update.
  const std::vector<Case> cases = {
      {"nothing", nullptr, nullptr, {"a", "b", "c"}, {"a", "b", "c"}},
      {"disabled", [&] { pb->SetEnabled(false); }, nullptr, {"a", "c"}, {"a", "c"}},
      {"enabled again", [&] { pb->SetEnabled(true); }, nullptr, {"a", "b", "c"}, {"a", "b", "c"}},
      {"hidden", [&] { c->SetActive(false); }, nullptr, {"a", "b"}, {"a", "b"}},
      {"shown", [&] { c->SetActive(true); }, nullptr, {"a", "b", "c"}, {"a", "b", "c"}},
      {"moved last", [&] { a->SetAsLastSibling(); }, nullptr, {"b", "c", "a"}, {"b", "c", "a"}},
      {"reparented", [&] { b->SetParent(a); }, nullptr, {"c", "a", "b"}, {"c", "a", "b"}},
      {"shown during an Update",
       nullptr,
       [&] { lateNode->SetActive(true); },
       {"c", "a", "b"},
       {"c", "late", "a", "b"}},
      {"added during an Update",
       nullptr,
       [&] { AddProbe(c, "added"); },
       {"c", "late", "a", "b"},
       {"c", "added", "late", "a", "b"}},
      {"disabled during an Update",
       nullptr,
       [&] { pb->SetEnabled(false); },
       {"c", "added", "late", "a"},
       {"c", "added", "late", "a"}},
      {"destroyed", [&] { Destroy(late); }, nullptr, {"c", "added", "late", "a"}, {"c", "added", "a"}},
      {"destroyed during an Update", nullptr, [&] { DestroyImmediate(a); }, {"c", "added"}, {"c", "added"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.before) k.before();
    changer->change = k.during;
    changer->node()->SetAsFirstSibling();  // its Update runs before the others'
    journal.clear();
    engine().Step();
    EXPECT_EQ(updates(), k.thisFrame);
    journal.clear();
    // change is empty by now, so this frame shows the settled order.
    engine().Step();
    EXPECT_EQ(updates(), k.nextFrame);
  }
}

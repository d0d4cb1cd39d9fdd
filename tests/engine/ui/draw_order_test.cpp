/*
 * Builds node trees and checks the flat list that CollectDrawOrder makes from them: which graphics
 * are in it, in what order, and with which matrix, alpha, flags and clip rectangle. Items come
 * back to front, parents before their children, with sorting canvases ordered among themselves.
 * Groups and masks above a graphic are folded into its item, so a consumer need not walk up the
 * tree. Tests call it repeatedly on one tree, with changes in between, to catch stale results.
 */
#include "engine/ui/draw_order.h"

#include "engine/core/templates.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/rect_mask.h"

namespace engine::testing {
namespace {

using DrawOrderTest = OffscreenTest;

// Reduces the items to node names, so that a wrong order shows up readably in a failure.
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (const DrawItem& i : items) out.push_back(i.graphic->node()->name());
  return out;
}

TEST_F(DrawOrderTest, TreeOrderSkipsHiddenNodesAndDisabledGraphics) {
  AddImage(canvas, {0, 0, 10, 10}, kRed, "A");
  Image* b = AddImage(canvas, {0, 0, 10, 10}, kRed, "B");
  AddImage(b->node(), {0, 0, 10, 10}, kRed, "B1");
  Image* c = AddImage(canvas, {0, 0, 10, 10}, kRed, "C");
  AddImage(canvas, {0, 0, 10, 10}, kRed, "D")->SetEnabled(false);
  EXPECT_EQ(Names(CollectDrawOrder()), (std::vector<std::string>{"A", "B", "B1", "C"}));
  // Hiding B also drops its child B1, while moving C to the front of its siblings puts it before
  // A.
  b->node()->SetActive(false);
  c->node()->SetAsFirstSibling();
  EXPECT_EQ(Names(CollectDrawOrder()), (std::vector<std::string>{"C", "A"}));
  // A disabled canvas hides its whole tree.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(CollectDrawOrder().empty());
}

TEST_F(DrawOrderTest, WorldMatrixMatchesTheNodes) {
  // Rotation and uneven scale on the parent, with stretched anchors, an off-centre pivot and a 180
  // degree turn about Y on the child, so an error in one part of the matrix is not hidden by an
  // identity elsewhere.
  Node* panel = Place(canvas, "Panel", {50, 80, 400, 300});
  panel->rect().localEuler = {0, 0, 30};
  panel->rect().localScale = {1.5f, 0.5f, 1};
  Node* stretched = Node::Create("Stretched", panel);
  stretched->rect().anchorMin = {0.1f, 0.2f};
  stretched->rect().anchorMax = {0.9f, 0.7f};
  stretched->rect().pivot = {0.25f, 0.75f};
  stretched->rect().anchoredPosition = {7, -3};
  stretched->rect().sizeDelta = {-10, 4};
  stretched->rect().localEuler = {0, 180, 10};
  stretched->AddComponent<Image>();
  auto items = CollectDrawOrder();
  ASSERT_EQ(items.size(), 1u);
  Mat4 expected = stretched->WorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(items[0].world.m[i], expected.m[i], 1e-5f) << i;
}

TEST_F(DrawOrderTest, GroupsAndMasksAccumulate) {
  Node* group = Place(canvas, "Group", {0, 0, 720, 1280});
  auto* g = group->AddComponent<CanvasGroup>();
  g->alpha = 0.5f;
  // The outer group turns off raycasts and the inner one interaction. The leaf ends up with both
  // off, since a single group above it is enough.
  g->blocksRaycasts = false;
  Node* inner = Place(group, "Inner", {100, 100, 400, 400});
  inner->AddComponent<CanvasGroup>()->interactable = false;
  inner->AddComponent<RectMask2D>();
  // Placed relative to Inner, so 200 here lies at 300 on the canvas.
  Node* mask2 = Place(inner, "Mask2", {200, 200, 400, 400});
  mask2->AddComponent<RectMask2D>();
  AddImage(mask2, {0, 0, 10, 10}, kRed, "Leaf");
  AddImage(canvas, {0, 0, 10, 10}, kRed, "Free");
  auto items = CollectDrawOrder();
  ASSERT_EQ(items.size(), 2u);
  const DrawItem& leaf = items[0];
  // The inner group leaves its alpha alone, so the outer 0.5 arrives unchanged.
  EXPECT_FLOAT_EQ(leaf.alpha, 0.5f);
  EXPECT_FALSE(leaf.blocksRaycasts);
  EXPECT_FALSE(leaf.interactable);
  ASSERT_TRUE(leaf.clipped);
  // Inner covers 100..500; Mask2 covers 300..700: the clip is their overlap.
  EXPECT_NEAR(leaf.clip.x, 300, 1e-3);
  EXPECT_NEAR(leaf.clip.y, 300, 1e-3);
  EXPECT_NEAR(leaf.clip.width, 200, 1e-3);
  EXPECT_NEAR(leaf.clip.height, 200, 1e-3);
  const DrawItem& free = items[1];
  EXPECT_FLOAT_EQ(free.alpha, 1);
  EXPECT_TRUE(free.blocksRaycasts);
  EXPECT_TRUE(free.interactable);
  EXPECT_FALSE(free.clipped);
}

// The order is worked out from the tree once and replayed while the tree holds: what changes without
// the tree changing must still reach every call.
TEST_F(DrawOrderTest, ValuesThatChangeWithoutTheTreeReachTheNextCall) {
  Node* group = Place(canvas, "Group", {0, 0, 720, 1280});
  auto* g = group->AddComponent<CanvasGroup>();
  Node* masked = Place(group, "Masked", {100, 100, 400, 400});
  masked->AddComponent<RectMask2D>();
  Image* leaf = AddImage(masked, {0, 0, 10, 10}, kRed, "Leaf");
  Node* plain = Place(canvas, "Plain", {0, 0, 100, 100});
  // This first call works out the order, which the value changes below must not leave outdated.
  // Plain has no graphic yet and is not counted.
  ASSERT_EQ(CollectDrawOrder().size(), 1u);
  g->alpha = 0.25f;
  g->interactable = false;
  // The mask moves from x 100 to 150 and shrinks from 400 to 300 in height; the clip must follow
  // although no node was added or moved.
  masked->rect().anchoredPosition.x += 50;
  masked->rect().sizeDelta.y -= 100;
  auto items = CollectDrawOrder();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_FALSE(items[0].interactable);
  EXPECT_NEAR(items[0].clip.x, 150, 1e-3);
  EXPECT_NEAR(items[0].clip.height, 300, 1e-3);
  Mat4 expected = leaf->node()->WorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(items[0].world.m[i], expected.m[i], 1e-5f) << i;
  // Tree changes: a graphic and a group added later, a node moved under another.
  Image* late = plain->AddComponent<Image>();
  plain->AddComponent<CanvasGroup>()->alpha = 0.5f;
  items = CollectDrawOrder();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].graphic, late);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
  // Leaves both the group and the mask, so the leaf now draws after its new parent and loses its
  // clip.
  leaf->node()->SetParent(plain);
  EXPECT_EQ(Names(CollectDrawOrder()), (std::vector<std::string>{"Plain", "Leaf"}));
  EXPECT_FALSE(CollectDrawOrder()[1].clipped);
}

TEST_F(DrawOrderTest, CanvasesSortAcrossTheTreeAndSwitchAtRunTime) {
  Node* top2 = Node::Create("Top2");
  Canvas* c2 = top2->AddComponent<Canvas>();
  AddImage(top2, {0, 0, 10, 10}, kRed, "InTop2");
  AddImage(canvas, {0, 0, 10, 10}, kRed, "InTop1");
  Node* nested = Place(canvas, "Nested", {0, 0, 720, 1280});
  Canvas* n = nested->AddComponent<Canvas>();
  AddImage(nested, {0, 0, 10, 10}, kRed, "InNested");
  AddImage(canvas, {0, 0, 10, 10}, kRed, "AfterNested");
  EXPECT_EQ(Names(CollectDrawOrder()),
            (std::vector<std::string>{"InTop1", "InNested", "AfterNested", "InTop2"}));
  // Until now the nested canvas drew at its place in the tree. With the override it sorts on its
  // own, and order 5 puts it after both top canvases.
  n->overrideSorting = true;
  n->sortingOrder = 5;
  EXPECT_EQ(Names(CollectDrawOrder()),
            (std::vector<std::string>{"InTop1", "AfterNested", "InTop2", "InNested"}));
  // Order 10 passes the nested canvas at 5, and -1 below goes under the first canvas at 0.
  c2->sortingOrder = 10;
  EXPECT_EQ(Names(CollectDrawOrder()),
            (std::vector<std::string>{"InTop1", "AfterNested", "InNested", "InTop2"}));
  c2->sortingOrder = -1;
  EXPECT_EQ(Names(CollectDrawOrder()),
            (std::vector<std::string>{"InTop2", "InTop1", "AfterNested", "InNested"}));
}

TEST_F(DrawOrderTest, TemplatesBuildCanvasesGroupsMasksAndEmitters) {
  Node* proto =
      Templates::Parse(R"({"name": "CanvasTop", "components": [{"type": "Canvas", "sortingOrder": 3}],
    "children": [
      {"name": "Dim", "components": [{"type": "CanvasGroup", "alpha": 0.25, "interactable": false,
                                       "blocksRaycasts": false}, {"type": "RectMask2D"}],
       "children": [{"name": "Sparks", "components": [{"type": "ParticleEmitter", "rate": 5, "lifetime": 2,
                     "gravity": [0, -100], "endColor": "#FFFFFF00", "playOnAwake": false, "burst": 3}]},
                    {"name": "Nested", "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 9}],
                     "children": [{"name": "Top", "components": [{"type": "Image", "raycastTarget": false}]}]}]}]})",
                       "inline");
  ASSERT_NE(proto, nullptr);
  Node* top = Instantiate(proto, nullptr);
  delete proto;
  EXPECT_EQ(top->Size(), (Vec2{720, 1280})) << "a top canvas from a template fits the screen too";
  EXPECT_EQ(top->GetComponent<Canvas>()->sortingOrder, 3);
  auto* sparks = top->Find("Dim/Sparks")->GetComponent<ParticleEmitter>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_FALSE(sparks->isPlaying());
  EXPECT_EQ(sparks->gravity, (Vec2{0, -100}));
  // With playOnAwake off nothing has been emitted yet. The burst of 3 appears within Play itself,
  // before any step.
  sparks->Play();
  EXPECT_EQ(sparks->particleCount(), 3);
  auto items = CollectDrawOrder();
  // The emitter and the image. Nested overrides sorting with 9 against 3 on the top canvas, so its
  // image comes second.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic, sparks);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_FALSE(items[0].blocksRaycasts);
  EXPECT_FALSE(items[0].interactable);
  EXPECT_TRUE(items[0].clipped);
  EXPECT_EQ(items[1].graphic->node()->name(), "Top");
  // Only affects hit testing: the image is still in the draw list.
  EXPECT_FALSE(items[1].graphic->raycastTarget);
  EXPECT_TRUE(items[1].clipped) << "masks reach into nested canvases";
}

TEST_F(DrawOrderTest, TopCanvasFitsTheReferenceScreen) {
  Vec3 corners[4];
  canvas->WorldCorners(corners);
  // 720 x 1280 units centred on the origin at 100 units to one world unit: half of 720 is 360,
  // hence 3.6. Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_NEAR(corners[0].x, -3.6f, 1e-5);
  EXPECT_NEAR(corners[0].y, -6.4f, 1e-5);
  EXPECT_NEAR(corners[2].x, 3.6f, 1e-5);
  EXPECT_NEAR(corners[2].y, 6.4f, 1e-5);
  // A nested canvas keeps the rectangle it was given.
  Node* nested = Place(canvas, "Nested", {10, 20, 30, 40});
  nested->AddComponent<Canvas>();
  EXPECT_EQ(nested->Size(), (Vec2{30, 40}));
  // Without overrideSorting a nested canvas draws as part of the one above it.
  EXPECT_FALSE(nested->GetComponent<Canvas>()->IsSortingRoot());
  EXPECT_TRUE(canvas->GetComponent<Canvas>()->IsSortingRoot());
}

}  // namespace
}  // namespace engine::testing

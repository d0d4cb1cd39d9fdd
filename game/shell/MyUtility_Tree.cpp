// The scene-tree operations of MyUtility.
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/particle_emitter.h"
#include "shell/MyUtility.h"

namespace {

// True for a node without a parent and for a direct child of its scene's root; callers use it to
// stop before the scene root itself.
bool IsTop(const engine::Node* n) {
  return !n->parent() || (n->scene() && n->parent() == n->scene()->root());
}

// Calls fn on n first, then depth-first on its descendants, or on n alone when recursion is false.
// The walk iterates the node's own child list, so fn must not add, remove or reorder children.
template <class Fn>
void ForTree(engine::Node* n, bool recursion, Fn&& fn) {
  fn(n);
  if (!recursion) return;
  for (engine::Node* ch : n->children()) ForTree(ch, true, fn);
}

}  // namespace

void MyUtility::ClearChild(engine::Node* go) {
  if (!go) return;
  auto children = go->children();
  // Goes from the last child to the first. The test reads i before lowering it, so three children
  // give 2, 1, 0 and an empty list ends at once despite the unsigned index.
  for (size_t i = children.size(); i-- > 0;) engine::Destroy(children[i]);
}

void MyUtility::DestroyAllChilds(engine::Node* transform) {
  if (!transform) return;
  auto children = transform->children();
  for (engine::Node* ch : children) engine::Destroy(ch);
}

void MyUtility::DestroyActiveChilds(engine::Node* transform) {
  if (!transform) return;
  auto children = transform->children();
  for (engine::Node* ch : children) {
    if (!ch->activeSelf()) continue;
    // Destroy takes the node away only at the end of the frame, so it is hidden first to vanish
    // now. That also makes a second call in the same frame skip it.
    ch->SetActive(false);
    engine::Destroy(ch);
  }
}

// Rows whose node is already gone are skipped, and the list always ends up empty, ready to be
// refilled in the same frame.
void MyUtility::DestroyRows(std::vector<engine::Ref<engine::Node>>& rows) {
  for (const engine::Ref<engine::Node>& row : rows)
    if (engine::Node* n = row.get()) {
      n->SetActive(false);
      engine::Destroy(n);
    }
  rows.clear();
}

void MyUtility::DestroyImmediateAllChilds(engine::Node* transform) {
  if (!transform) return;
  auto children = transform->children();
  for (engine::Node* ch : children) engine::DestroyImmediate(ch);
}

engine::Node* MyUtility::Child(engine::Node* go, std::string_view subnode) {
  return go ? go->Find(subnode) : nullptr;
}

// Looks subnode up from the parent of go. A top node gives nullptr, so the scene root is not
// searched for peers.
engine::Node* MyUtility::Peer(engine::Node* go, std::string_view subnode) {
  return go && go->parent() && !IsTop(go) ? go->parent()->Find(subnode) : nullptr;
}

void MyUtility::SetLayer(engine::Node* gmObj, int layer, bool recursion) {
  if (gmObj) ForTree(gmObj, recursion, [layer](engine::Node* n) { n->layer = layer; });
}

// Writes the same layer field as SetLayer, so whichever of the two is called last wins.
void MyUtility::SetRenderLayer(engine::Node* gmObj, int layer, bool recursion) {
  SetLayer(gmObj, layer, recursion);
}

void MyUtility::SetRenderEnable(engine::Node* gmObj, bool enable, bool recursion) {
  if (!gmObj) return;
  ForTree(gmObj, recursion, [enable](engine::Node* n) {
    // Only the graphics are switched; the nodes keep their active state.
    for (engine::Graphic* g : n->GetComponents<engine::Graphic>()) g->SetEnabled(enable);
  });
}

void MyUtility::PlayParticleSystem(engine::Node* tran, bool play) {
  if (!tran) return;
  ForTree(tran, true, [play](engine::Node* n) {
    for (engine::ParticleEmitter* p : n->GetComponents<engine::ParticleEmitter>())
      play ? p->Play() : p->Stop();
  });
}

// The first state with the name wins. The result points into animator->states, so it must not be
// kept beyond a change to that list or the life of the animator.
const engine::AnimatorState* MyUtility::GetAnimatorClip(const engine::Animator* animator,
                                                        std::string_view name) {
  if (!animator) return nullptr;
  for (const auto& state : animator->states)
    if (state.name == name) return &state;
  return nullptr;
}

void MyUtility::ChangeScale(engine::Node* trans, std::string_view name) {
  if (!trans) return;
  // Starts at the children, so trans keeps its own scale even when its name matches.
  for (engine::Node* ch : trans->children()) {
    ForTree(ch, true, [name](engine::Node* n) {
      if (n->name() == name && n->LocalScale().x != 1) n->SetLocalScale({1, 1, 1});
    });
  }
}

// Climbs from curTran to the ancestor directly below rootTran: for root/A/B, both B and A give A.
// The result is nullptr when curTran is null, is rootTran itself or lies outside it.
engine::Node* MyUtility::GetRootChildTran(engine::Node* rootTran, engine::Node* curTran) {
  for (engine::Node* n = curTran; n; n = n->parent())
    if (n->parent() == rootTran) return n;
  return nullptr;
}

std::string MyUtility::GetScenePath(engine::Node* selectChild) {
  if (!selectChild) return {};
  engine::Node* root = selectChild;
  while (!IsTop(root)) root = root->parent();
  // Only the topmost node's own flag counts; an inactive node further down does not stop the path
  // from being returned.
  if (!root->activeSelf()) {
    engine::Log::Error("root active false", root->name());
    return {};
  }
  return selectChild->Path();
}

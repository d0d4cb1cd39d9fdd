/*
 * Plays in two steps: ShowCopyButton reveals the button, then StartCopy clones the elephant and
 * slides the pair apart. copied_ closes both steps as soon as the copy starts, and the win hangs
 * on the slide of the original, not of the clone. ClickWatchVideo is a side path that leaves the
 * level's state alone.
 */
#include "levels/minigames/Game81.h"

#include "ads/ADManager.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "shell/UIHintMessage.h"

void Game81::Start() {
  if (engine::Node* btn = objBtnCopy.get()) btn->SetActive(false);
}

void Game81::ClickWatchVideo() {
  if (HasResult()) return;
  // The reply may come after the level is gone: it holds nothing of the level.
  ADManager::ShowRewardVideo("", 0, "",
                             [](int, const std::string&) { UIHintMessage::Show("看视频，我依旧孤单..", 2); });
}

void Game81::ShowCopyButton() {
  if (HasResult() || copied_) return;
  if (engine::Node* btn = objBtnCopy.get()) btn->SetActive(true);
}

void Game81::StartCopy() {
  if (HasResult() || copied_) return;
  engine::Node* elephant = objElephent.get();
  if (!elephant) return;
  // Set after the elephant is found, so a missing one does not use up the single copy, and before
  // the slide, so a second call within the 0.3 s makes no further clone.
  copied_ = true;
  if (engine::Node* btn = objBtnCopy.get()) btn->SetActive(false);
  engine::Node* copy = engine::Instantiate(elephant, elephant->parent());
  copy->SetName(elephant->name() + "Copy");
  // Both start from one spot, so the elephant seems to split in two.
  copy->SetWorldPosition(elephant->WorldPosition());
  // The two end nodes are read without a test and rely on CheckLevel's condition.
  engine::Tween::Move(copy, objElephentRight->WorldPosition(), 0.3f).SetOwner(this);
  engine::Tween::Move(elephant, objElephentLeft->WorldPosition(), 0.3f).SetOwner(this).OnComplete([this] {
    ShowWin(node(), 0.8f);
  });
}

bool Game81::CheckLevel(std::string& why) const {
  if (!objBtnCopy || !objElephent || !objElephentLeft || !objElephentRight) {
    why = "objBtnCopy, objElephent, objElephentLeft or objElephentRight is not set";
    return false;
  }
  // The binding is found by its text, so a rename of the method must change this string and the
  // registered name together.
  for (const engine::Button* b : node()->GetComponentsInChildren<engine::Button>(true))
    if (b->onClick.BindsMethod("ShowCopyButton")) return true;
  why = "no button is bound to ShowCopyButton";
  return false;
}

REGISTER_COMPONENT(Game81) {
  r.Base<GameBase>()
      .Field("objBtnCopy", &Game81::objBtnCopy)
      .Field("objElephent", &Game81::objElephent)
      .Field("objElephentLeft", &Game81::objElephentLeft)
      .Field("objElephentRight", &Game81::objElephentRight)
      .Method("ClickWatchVideo", &Game81::ClickWatchVideo)
      .Method("ShowCopyButton", &Game81::ShowCopyButton)
      .Method("StartCopy", &Game81::StartCopy);
}

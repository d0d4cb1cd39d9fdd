/*
 * Ends a level once and turns its moves into markers, vibration, a restart or the win panel. Three
 * flags make up the result: bWin, restarting_ and winClaimed_. The error calls stop at any of
 * them, while ShowWin stops only at the first two, so a claimed win can still be shown. Markers go
 * through the play panel and are skipped when there is none; the flags and timers work without it.
 */
#include "levels/GameBase.h"

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/registry.h"
#include "engine/services/device.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "levels/UIPanelGame.h"
#include "levels/UIPanelWin.h"
#include "levels/interaction/DragCom.h"
#include "shell/Events.h"
#include "shell/UserData.h"

namespace {

// Falls back from the given element to the level's own node, and to the origin when there is
// neither.
engine::Vec3 WorldPos(engine::Node* obj, const engine::Component* level) {
  engine::Node* at = obj ? obj : level->node();
  return at ? at->WorldPosition() : engine::Vec3{};
}

}  // namespace

void GameBase::SetLevelInfo(const LevelInfo& _levelInfo, int _curLevel) {
  levelInfo = _levelInfo;
  curLevel = _curLevel;
  if (engine::Text* q = textQuestion.get()) q->SetText(levelInfo.question);
}

void GameBase::OpenWinLater(engine::Node* obj, float delay) {
  // Set before the delay starts, so input during the wait already finds a result.
  bWin = true;
  if (UIPanelGame* panel = UIPanelGame::Instance.get()) panel->PlayOK(WorldPos(obj, this));
  // The win panel opens even if the level is replaced meanwhile: the call carries copies.
  engine::Tween::DelayedCall(delay, [info = levelInfo, level = curLevel] { UIPanelWin::Show(info, level); });
}

void GameBase::ShowWin(engine::Node* obj, float delay, bool) {
  // HasResult() would be wrong here: it also counts winClaimed_, and the ShowWin that follows
  // ClaimWin would then do nothing and leave the level stuck.
  if (bWin || restarting_) return;
  OpenWinLater(obj, delay);
}

// The qualified call bypasses a level's own override of ShowWin.
void GameBase::ShowWinDirect(engine::Node* obj, float delay) { GameBase::ShowWin(obj, delay); }

void GameBase::ShowError(engine::Node* obj) {
  if (HasResult()) return;
  if (UIPanelGame* panel = UIPanelGame::Instance.get()) panel->PlayError(WorldPos(obj, this));
  Vibrate();
}

void GameBase::ShowErrorMarker(engine::Node* obj) {
  if (HasResult()) return;
  if (UIPanelGame* panel = UIPanelGame::Instance.get()) panel->PlayError(WorldPos(obj, this));
}

void GameBase::ShowErrorAndRestart(engine::Node* obj, float delay) {
  if (HasResult()) return;
  // The error has to come before the latch: with restarting_ already set, ShowError would return
  // without marker or vibration.
  GameBase::ShowError(obj);
  restarting_ = true;
  if (delay <= 0)
    engine::EventBus::Publish(Events::RESTART_GAME);
  else
    After(delay, [] { engine::EventBus::Publish(Events::RESTART_GAME); });
}

void GameBase::ShowErrorAndRevert(DragCom* piece) {
  // Nothing is latched here, so the level stays playable and the piece can be dragged again.
  if (HasResult() || !piece) return;
  GameBase::ShowError(piece->node());
  piece->RevertPos();
}

void GameBase::ClickHideHint(engine::Node* obj) {
  if (obj) obj->SetActive(false);
}

engine::TweenHandle GameBase::After(float seconds, std::function<void()> fn) {
  // Passing this as the owner ties the timer to the level; OpenWinLater leaves the owner out so
  // that its call survives.
  return engine::Tween::DelayedCall(seconds, std::move(fn), this);
}

void GameBase::Vibrate() {
  // The Exists test lets levels run without an engine, where there is no device to ask.
  if (UserData::GetShock() && engine::Engine::Exists()) engine::Engine::Get().Get<engine::Device>().Vibrate();
}

std::vector<engine::Button*> GameBase::ButtonsBoundTo(std::string_view method) const {
  std::vector<engine::Button*> out;
  for (engine::Button* b : node()->GetComponentsInChildren<engine::Button>(true))
    if (b->onClick.BindsMethod(method)) out.push_back(b);
  return out;
}

bool GameBase::CheckButtonBound(std::string_view method, std::string& why) const {
  if (!ButtonsBoundTo(method).empty()) return true;
  why = "no button is bound to " + std::string(method);
  return false;
}

REGISTER_COMPONENT(GameBase) {
  r.Field("textQuestion", &GameBase::textQuestion)
      .Method("ShowError", &GameBase::ShowError)
      .Method("ClickHideHint", &GameBase::ClickHideHint);
}

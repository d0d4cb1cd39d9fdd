/*
 * Wins through a question box instead of a right answer: the tap shows the marker, and the box's
 * callback calls ShowWin whichever button was pressed.
 */
#include "levels/Gamerate.h"

#include "engine/core/registry.h"
#include "levels/UIPanelGame.h"
#include "shell/UIHintMessage.h"
#include "shell/UIMessage.h"

void Gamerate::Click100(engine::Node* obj) {
  // bWin stays false until the box is answered, so asked_ is what stops a second tap from opening
  // another box.
  if (HasResult() || asked_) return;
  asked_ = true;
  if (UIPanelGame* panel = UIPanelGame::Instance.get()) panel->PlayOK((obj ? obj : node())->WorldPosition());
  // The box can outlive the level, so the callback holds Refs and tests the level before using it.
  engine::Ref<Gamerate> self(this);
  engine::Ref<engine::Node> at(obj);
  UIMessage::ShowMiddle(
      "提示", "如果您喜欢请到市场给我们一个鼓励吧。",
      [self, at](int result) {
        if (result == UIMessage::OK) UIHintMessage::Show("正在去往应用市场...", 1);
        if (Gamerate* level = self.get()) level->ShowWin(at.get(), 0.5f, false);
      },
      true, 500, "确定", engine::TextAnchor::UpperCenter);
}

REGISTER_COMPONENT(Gamerate) {
  r.Base<GameBase>().Method("Click100", &Gamerate::Click100).Method("ClickError", &Gamerate::ClickError);
}

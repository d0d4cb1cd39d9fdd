/*
 * Polls the store's change count every frame and touches the text and circle only when the level
 * itself differs; the starting values of the two private fields make the first Update draw.
 */
#include "economy/panels/RedBagHint.h"

#include "economy/panels/RedbagHints.h"
#include "engine/core/registry.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

void RedBagHint::Update() {
  const uint64_t changes = UserData::ChangeCount();
  if (changes == seenChanges_) return;
  seenChanges_ = changes;
  const int level = UserData::GetCurrentLevel();
  if (level == shownLevel_) return;
  shownLevel_ = level;
  if (engine::Text* t = hintText.get()) t->SetText(RedbagProgressHint(level));
  // Level 13 fills 0.3 and level 20 empties the circle; the 10 must match kLevelsPerRedbag in
  // RedbagHints.cpp.
  if (engine::Image* i = imageCycle.get()) i->SetFillAmount(RedbagLevelsDone(level) / 10.0f);
}

void RedBagHint::ClickOpen() { UIManager::OpenUI("PanelRedbag", false); }

REGISTER_COMPONENT(RedBagHint) {
  r.Field("hintText", &RedBagHint::hintText)
      .Field("imageCycle", &RedBagHint::imageCycle)
      .Method("ClickOpen", &RedBagHint::ClickOpen);
}

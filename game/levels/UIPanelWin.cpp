/*
 * Handles a won level: Show opens the panel, hands it the level and its message, and moves the
 * player's counter on; ClickNextLevel later continues from the stored level. The counter advances
 * even if the panel can't be opened.
 */
#include "levels/UIPanelWin.h"

#include "ads/ADManager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "levels/UIPanelGame.h"
#include "shell/SoundBase.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

void UIPanelWin::Show(const LevelInfo& levelInfo, int curLevel) {
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->congratulate);
  engine::Node* panel = UIManager::OpenUI("PanelWin", false);
  UIPanelWin* win = panel ? panel->GetComponent<UIPanelWin>() : nullptr;
  if (!win) {
    engine::Log::Error("PanelWin missing:", std::to_string(curLevel));
  } else {
    win->mLevel = curLevel;
    win->SetLevelInfo(levelInfo);
  }
  // With the counter at 5, winning level 5 raises it to 6, winning 4 writes 5 again, and replaying
  // 3 leaves it alone, so it never drops.
  if (curLevel + 1 >= UserData::GetCurrentLevel()) UserData::SetCurrentLevel(curLevel + 1);
}

void UIPanelWin::SetLevelInfo(const LevelInfo& levelInfo) {
  if (engine::Text* t = textWinTalk.get()) t->SetText(levelInfo.messageWin);
}

// The two rules add up: 24 is even and divisible by 3, giving 2; 12 gives 1 and 25 gives 0.
int UIPanelWin::FullVideoCount(int levelWon) {
  int count = 0;
  if (levelWon > 50 || (levelWon > 20 && levelWon % 2 == 0)) ++count;
  if (levelWon > 10 && levelWon % 3 == 0) ++count;
  return count;
}

void UIPanelWin::ClickNextLevel() {
  const int won = mLevel;
  Close();
  UIPanelGame::Open(won + 1);
  for (int i = FullVideoCount(won); i > 0; --i) ADManager::ShowFullVideo();
}

REGISTER_COMPONENT(UIPanelWin) {
  r.Base<UIPanelBase>()
      .Field("textWinTalk", &UIPanelWin::textWinTalk)
      .Method("ClickNextLevel", &UIPanelWin::ClickNextLevel);
}

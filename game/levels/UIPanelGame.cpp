/*
 * Hosts the running mini-game: StartLevel removes the old copy, places a new one from the level's
 * template, hands it its texts and lets it check itself. A level that cannot be placed ends in
 * ShowMissing, which logs, tells the player and closes the panel. The panel also plays the right
 * and error markers, sells hints for energy and passes the level's texts on to the win panel.
 * Other code reaches it through Instance, which is set from Awake until OnDestroy.
 */
#include "levels/UIPanelGame.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "engine/tween/tween.h"
#include "levels/DataManager.h"
#include "levels/UIPanelWin.h"
#include "shell/Events.h"
#include "shell/SoundBG.h"
#include "shell/SoundBase.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"
#include "shell/UIMessage.h"
#include "shell/UserData.h"

engine::Ref<UIPanelGame> UIPanelGame::Instance;

namespace {

// The first mini-game on a node shown within the copy, also while the panel itself is hidden.
GameBase* FirstActiveGame(engine::Node* copy) {
  // Walks up from each mini-game by the nodes' own active flags and stops at the copy's parent, so
  // a hidden panel above does not matter. A template without a parent ends the walk at null.
  for (GameBase* game : copy->GetComponentsInChildren<GameBase>(true)) {
    bool shown = true;
    for (engine::Node* n = game->node(); shown && n && n != copy->parent(); n = n->parent())
      shown = n->activeSelf();
    if (shown) return game;
  }
  return nullptr;
}

}  // namespace

void UIPanelGame::Awake() {
  // Set here rather than at Start: a level placed by the same call that first opens the panel
  // already reaches the panel through the instance.
  Instance = this;
  // The handler captures `this`, so OnDestroy has to unsubscribe with the same event, owner and
  // name before the panel is gone.
  engine::EventBus::Subscribe(Events::RESTART_GAME, this, "OnRestartGame",
                              [this](const engine::EventData& e) { OnRestartGame(e); });
}

void UIPanelGame::Start() {
  Instance = this;
  CheckState();
}

void UIPanelGame::OnEnable() {
  if (SoundBG* music = SoundBG::Instance.get()) music->PlaySound(music->bgGame);
  HideMarkers();
}

void UIPanelGame::OnDisable() { HideMarkers(); }

void UIPanelGame::OnDestroy() {
  engine::EventBus::Unsubscribe(Events::RESTART_GAME, this, "OnRestartGame");
  // Cleared only while it still points here, so a panel that has taken over the instance keeps it.
  if (Instance.get() == this) Instance.reset();
}

void UIPanelGame::HideMarkers() {
  if (engine::Node* ok = objOK.get()) ok->SetActive(false);
  if (engine::Node* err = objError.get()) err->SetActive(false);
}

void UIPanelGame::Open(int level) {
  engine::Node* panel = UIManager::OpenUI("PanelGame", false);
  if (UIPanelGame* game = panel ? panel->GetComponent<UIPanelGame>() : nullptr)
    game->StartLevel(level);
  else
    engine::Log::Error("PanelGame missing:", std::to_string(level));
}

// Answers from the template and the texts alone, without opening the panel or placing a copy. Its
// tests mirror those in StartLevel and have to be kept in step with them.
bool UIPanelGame::CanOpen(int level, std::string& why) {
  DataManager& data = DataManager::Instance();
  const std::string name = data.GetLevelPrefabName(level);
  const engine::Node* prototype = engine::Templates::Load("Level/Game" + name);
  if (!prototype) {
    why = "no template Level/Game" + name;
    return false;
  }
  if (!data.GetLevel(level)) {
    why = "no texts for Level/Game" + name;
    return false;
  }
  // The load check reads only what the template sets, so the cached prototype answers it.
  const GameBase* game = FirstActiveGame(const_cast<engine::Node*>(prototype));
  if (game && !game->CheckLevel(why)) {
    why = "Level/Game" + name + " " + why;
    return false;
  }
  return true;
}

void UIPanelGame::StartLevel(int level) {
  // Dropped first, so that an early return below does not leave the panel pointing at the level
  // being removed.
  _gameBase.reset();
  if (engine::Node* content = transGameContent.get()) {
    // The loop runs over its own copy of the list, so changes to the content node's children
    // cannot disturb it.
    std::vector<engine::Node*> old = content->children();
    for (engine::Node* child : old) {
      // Hidden at once so the old level takes no more input or frames; freed at the frame's end, as
      // its own handler may be the caller (a restart sent from inside the level).
      child->SetActive(false);
      engine::Destroy(child);
    }
  }

  DataManager& data = DataManager::Instance();
  // Set before the checks, so a refused level leaves its number here too; curLevel alone does not
  // prove that a level is running.
  curLevel = level;
  curLevelInfo = data.GetLevel(level);
  if (engine::Text* t = textLevel.get()) t->SetText("No." + std::to_string(level));

  const std::string name = data.GetLevelPrefabName(level);
  const engine::Node* prototype = engine::Templates::Load("Level/Game" + name);
  if (!prototype) return ShowMissing("no template Level/Game" + name);
  if (!curLevelInfo) return ShowMissing("no texts for Level/Game" + name);

  engine::Node* content = transGameContent.get();
  engine::Node* copy = engine::Instantiate(prototype, content ? content : node());
  if (!copy) return ShowMissing("copy failed Level/Game" + name);
  copy->SetWorldPosition({0, 0, 0});
  copy->SetLocalPosition({0, 0, 0});
  // Counts copies placed, including one that fails its check below.
  ++levelStarts;

  GameBase* game = FirstActiveGame(copy);
  _gameBase = game;
  if (!game) {
    engine::Log::Error("level without GameBase:", "Level/Game" + name);
    return;
  }
  // The level has its texts before CheckLevel here, but CanOpen runs the same check on a template
  // without them, so that check must not depend on them.
  game->SetLevelInfo(*curLevelInfo, curLevel);
  std::string why;
  if (!game->CheckLevel(why)) {
    // Hidden as well as destroyed, so the rejected level does not act in the time before it is
    // freed.
    copy->SetActive(false);
    engine::Destroy(copy);
    _gameBase.reset();
    return ShowMissing("Level/Game" + name + " " + why);
  }
}

// The log gets the exact reason, while the player sees only the general message.
void UIPanelGame::ShowMissing(const std::string& why) {
  engine::Log::Error("level missing:", why);
  UIHintMessage::Show(kMissingLevel, 1);
  Close();
}

void UIPanelGame::ClickSkip() { UIHintMessage::Show("敬请期待", 1); }

void UIPanelGame::ClickHint() {
  // Without energy the shop opens instead, and nothing is charged or published.
  if (UserData::GetEnergy() <= 0) {
    UIManager::OpenUI("PanelShop", false);
    return;
  }
  UserData::RemoveEnergy(1);
  std::string hint = curLevelInfo ? curLevelInfo->getHintMessage() : std::string();
  if (!hint.empty())
    UIMessage::ShowMiddle("提示", hint, nullptr, false, 500, "确定", engine::TextAnchor::UpperCenter);
  // Published even when there is no hint text to show.
  engine::EventBus::Publish(Events::SHOW_HINT_MESSAGE, curLevel);
}

namespace {

// Shows `show` at `pos`, hides `other`, and hides both after `seconds`.
void PlayMarker(UIPanelGame* panel, engine::Node* show, engine::Node* other, engine::Vec3 pos,
                float seconds) {
  if (show) {
    show->SetWorldPosition(pos);
    show->SetActive(true);
  }
  if (other) other->SetActive(false);
  // The nodes may be gone when the delay ends, so the call holds handles and tests them instead of
  // keeping raw pointers.
  engine::Ref<engine::Node> a(show), b(other);
  engine::Tween::DelayedCall(
      seconds,
      [a, b] {
        if (engine::Node* n = a.get()) n->SetActive(false);
        if (engine::Node* n = b.get()) n->SetActive(false);
      },
      panel);
}

}  // namespace

void UIPanelGame::PlayOK(engine::Vec3 pos) {
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->right);
  PlayMarker(this, objOK.get(), objError.get(), pos, kOKTime);
}

void UIPanelGame::PlayError(engine::Vec3 pos) {
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->error);
  PlayMarker(this, objError.get(), objOK.get(), pos, kErrorTime);
}

// If the level has no texts, the win panel is still shown, with empty ones.
void UIPanelGame::ShowWin() { UIPanelWin::Show(curLevelInfo.value_or(LevelInfo{}), curLevel); }

REGISTER_COMPONENT(UIPanelGame) {
  r.Base<UIPanelBase>()
      .Field("objOK", &UIPanelGame::objOK)
      .Field("objError", &UIPanelGame::objError)
      .Field("transGameContent", &UIPanelGame::transGameContent)
      .Field("textLevel", &UIPanelGame::textLevel)
      .Method("StartLevel", &UIPanelGame::StartLevel)
      .Method("ClickReset", &UIPanelGame::ClickReset)
      .Method("ClickClose", &UIPanelGame::ClickClose)
      .Method("ClickSkip", &UIPanelGame::ClickSkip)
      .Method("ClickHint", &UIPanelGame::ClickHint)
      .Method("ShowWin", &UIPanelGame::ShowWin)
      .Method("RefreshUI", &UIPanelGame::RefreshUI);
}

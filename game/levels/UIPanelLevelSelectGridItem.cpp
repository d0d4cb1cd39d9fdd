/*
 * Draws a level cell by comparing its number with the player's current level, and opens the level
 * on a tap. CheckLevelState does the drawing, both on each showing and on LEVEL_CHANGED. ClickPlay
 * reads the lock badge that CheckLevelState left behind instead of comparing again, so the two
 * must stay in step.
 */
#include "levels/UIPanelLevelSelectGridItem.h"

#include <string>

#include "engine/core/event_bus.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "levels/UIPanelGame.h"
#include "shell/ColorUtil.h"
#include "shell/Events.h"
#include "shell/UIMessage.h"
#include "shell/UserData.h"

void UIPanelLevelSelectGridItem::Start() {
  engine::EventBus::Subscribe(Events::LEVEL_CHANGED, this, "CheckLevelState",
                              [this](const engine::EventData&) { CheckLevelState(); });
}

void UIPanelLevelSelectGridItem::OnEnable() {
  if (engine::Text* t = textLevel.get()) t->SetText(std::to_string(level));
  CheckLevelState();
}

void UIPanelLevelSelectGridItem::OnDestroy() {
  // The subscribed callback captures this cell, so the subscription must not outlive it; event,
  // owner and name match those given in Start.
  engine::EventBus::Unsubscribe(Events::LEVEL_CHANGED, this, "CheckLevelState");
}

void UIPanelLevelSelectGridItem::CheckLevelState() {
  // All three badges go off first, so whichever one was on before, just the chosen one is on
  // afterwards.
  for (const auto* badge : {&objStateLock, &objStateReady, &objStatePassed})
    if (engine::Node* n = badge->get()) n->SetActive(false);
  const int current = UserData::GetCurrentLevel();
  // The passed look is the default and the branches below replace it. With current level 5, cell 4
  // keeps the passed look, cell 5 becomes ready and cell 6 locked.
  const engine::Ref<engine::Node>* badge = &objStatePassed;
  const engine::SpriteRef* background = &spriteStateDone;
  engine::Color colour = ColorUtil::HexToColor("4CBF75FF");
  if (level == current) {
    badge = &objStateReady;
    background = &spriteStateUndo;
    colour = ColorUtil::HexToColor("FFD600FF");
  } else if (level > current) {
    badge = &objStateLock;
    background = &spriteStateUndo;
    colour = engine::Color{0.5f, 0.5f, 0.5f, 1};
  }
  if (engine::Node* n = badge->get()) n->SetActive(true);
  if (engine::Image* bg = imageBG.get()) {
    bg->SetSprite(*background);
    // The number is recoloured only along with a background; a cell without one keeps its text
    // colour.
    if (engine::Text* t = textLevel.get()) t->color = colour;
  }
}

void UIPanelLevelSelectGridItem::ClickPlay() {
  // A cell without a lock badge counts as unlocked, whatever its level.
  if (engine::Node* lock = objStateLock.get(); lock && lock->activeSelf()) {
    UIMessage::ShowMiddle("提示", "您还未解锁前面关卡", nullptr, false, 500, "确定",
                          engine::TextAnchor::UpperCenter);
    return;
  }
  UIPanelGame::Open(level);
}

REGISTER_COMPONENT(UIPanelLevelSelectGridItem) {
  r.Field("level", &UIPanelLevelSelectGridItem::level)
      .Field("textLevel", &UIPanelLevelSelectGridItem::textLevel)
      .Field("imageBG", &UIPanelLevelSelectGridItem::imageBG)
      .Field("objStateLock", &UIPanelLevelSelectGridItem::objStateLock)
      .Field("objStateReady", &UIPanelLevelSelectGridItem::objStateReady)
      .Field("objStatePassed", &UIPanelLevelSelectGridItem::objStatePassed)
      .Field("spriteStateDone", &UIPanelLevelSelectGridItem::spriteStateDone)
      .Field("spriteStateUndo", &UIPanelLevelSelectGridItem::spriteStateUndo)
      .Method("ClickPlay", &UIPanelLevelSelectGridItem::ClickPlay)
      .Method("CheckLevelState", &UIPanelLevelSelectGridItem::CheckLevelState);
}

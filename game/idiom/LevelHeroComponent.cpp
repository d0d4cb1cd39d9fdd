/*
 * Turns the player's current grade into a picture and a title. RefreshUI does all the drawing and
 * reads the grade afresh from DataManager, so the level event serves purely as a signal and its
 * data is ignored.
 */
#include "idiom/LevelHeroComponent.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/sprite.h"
#include "levels/DataManager.h"
#include "shell/Events.h"
#include "shell/UIManager.h"

void LevelHeroComponent::Start() {
  // Draws once by hand, since the event covers just the later changes.
  RefreshUI();
  engine::EventBus::Subscribe(Events::LEVEL_CHANGED, this, "RefreshUI",
                              [this](const engine::EventData&) { RefreshUI(); });
}

void LevelHeroComponent::OnDestroy() {
  engine::EventBus::Unsubscribe(Events::LEVEL_CHANGED, this, "RefreshUI");
}

void LevelHeroComponent::RefreshUI() {
  LevelGrade* grade = DataManager::Instance().GetCurrentLevelGrade();
  // Without a grade the badge keeps whatever picture and title it had.
  if (!grade) {
    engine::Log::Error("LevelHeroComponent no grade:", node()->Path());
    return;
  }
  std::string path = grade->GetSpriteLevelPath();
  if (!engine::Sprites::Exists(path)) path = LevelGrade::GetSpriteLevelPathDefault();
  if (engine::Image* image = imageHero.get()) {
    // Both sprites get the same path, so an earlier override cannot differ from the new picture.
    image->SetSprite(engine::SpriteRef{path});
    image->overrideSprite = engine::SpriteRef{path};
  }
  if (engine::Text* title = textTitle.get())
    title->SetText("Lv." + std::to_string(grade->GetGrade()) + " " + grade->GetName());
}

void LevelHeroComponent::ClickPanelLevelInfo() { UIManager::OpenUI("PanelGrade", false); }

REGISTER_COMPONENT(LevelHeroComponent) {
  r.Field("imageHero", &LevelHeroComponent::imageHero)
      .Field("textTitle", &LevelHeroComponent::textTitle)
      .Method("RefreshUI", &LevelHeroComponent::RefreshUI)
      .Method("ClickPanelLevelInfo", &LevelHeroComponent::ClickPanelLevelInfo);
}

/*
 * Fills one cell of the grade list in either its locked or its unlocked look. The cell's grade
 * number is compared with that of the player's current grade, taken from DataManager, so the
 * catalogue must be loaded first. Each branch switches one group off and the other on before
 * writing its own picture and texts.
 */
#include "levels/LevelGradeGridItem.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "levels/DataManager.h"

namespace {

// Both helpers skip an unset reference, so a template may leave out parts of the cell.
void Show(const engine::Ref<engine::Node>& n, bool shown) {
  if (engine::Node* p = n.get()) p->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& t, std::string text) {
  if (engine::Text* p = t.get()) p->SetText(std::move(text));
}

}  // namespace

void LevelGradeGridItem::SetLevelGrade(LevelGrade& levelGrade) {
  // Called before the copy below, so the picture is cached in the caller's grade and the copy
  // carries it too.
  engine::SpriteRef hero = levelGrade.LoadSprite();
  _levelGrade = levelGrade;
  const LevelGrade* player = DataManager::Instance().GetCurrentLevelGrade();
  // Without a grade the player counts as 0, which locks every cell with a positive grade number.
  const int playerGrade = player ? player->GetGrade() : 0;
  const int grade = levelGrade.GetGrade();
  // For a player at grade 3, cell 4 is locked, cell 3 is marked as current and cell 2 shows the
  // level that unlocked it.
  if (grade > playerGrade) {
    Show(objLock, true);
    Show(objUnlock, false);
    if (engine::Image* image = imageHeroLock.get()) image->SetSprite(hero);
    Write(textLevelMinLock, "完成<b>NO." + levelGrade.LevelMin + "</b>解锁");
    Show(objLockAni, true);
    return;
  }
  Show(objLock, false);
  Show(objUnlock, true);
  if (engine::Image* image = imageHeroUnlock.get()) image->SetSprite(hero);
  Write(textLevel, "Lv." + levelGrade.Grade);
  Write(textTitle, levelGrade.Name);
  const bool current = grade == playerGrade;
  // The current cell gets an empty text instead of no write, so a cell filled again does not keep
  // its old line.
  Write(textLevelMin, current ? std::string() : "完成<b>No." + levelGrade.LevelMin + "</b>");
  Show(objCurrentPosition, current);
}

REGISTER_COMPONENT(LevelGradeGridItem) {
  r.Field("objUnlock", &LevelGradeGridItem::objUnlock)
      .Field("imageHeroUnlock", &LevelGradeGridItem::imageHeroUnlock)
      .Field("textLevel", &LevelGradeGridItem::textLevel)
      .Field("textTitle", &LevelGradeGridItem::textTitle)
      .Field("textLevelMin", &LevelGradeGridItem::textLevelMin)
      .Field("objCurrentPosition", &LevelGradeGridItem::objCurrentPosition)
      .Field("objLock", &LevelGradeGridItem::objLock)
      .Field("imageHeroLock", &LevelGradeGridItem::imageHeroLock)
      .Field("textLevelMinLock", &LevelGradeGridItem::textLevelMinLock)
      .Field("objLockAni", &LevelGradeGridItem::objLockAni);
}

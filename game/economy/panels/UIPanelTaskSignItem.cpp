/*
 * Draws one day cell in one of three looks. SetState rejects unknown values, remembers the new
 * state and then sets the colours, the three marker parts and the background from it, so a cell
 * can go from one state to another without traces of the old look.
 */
#include "economy/panels/UIPanelTaskSignItem.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"

namespace {
// Takes the base Component so that images and the text share it, and switches the whole node; an
// unbound part is skipped.
void ShowPart(engine::Component* part, bool shown) {
  if (part) part->node()->SetActive(shown);
}
}  // namespace

void UIPanelTaskSignItem::SetState(int newState) {
  // Returns before `state` is assigned, so the field and the look stay in step.
  if (newState != STATE_LOCKED && newState != STATE_DONE && newState != STATE_READY) return;
  state = newState;
  const engine::Color yellow{1, 0.8f, 0.1f, 1};
  // Done and ready share the yellow; they are told apart by the marker parts and the background.
  const engine::Color frame = newState == STATE_LOCKED ? engine::Color{0, 0, 0, 1} : yellow;
  const engine::Color key = newState == STATE_LOCKED ? engine::Color{1, 1, 1, 1} : yellow;
  if (engine::Image* i = imageFrame.get()) i->color = frame;
  if (engine::Image* i = imageKey.get()) i->color = key;
  // The three tests exclude one another, so showing one part also hides the other two.
  ShowPart(imageLock.get(), newState == STATE_LOCKED);
  ShowPart(imageOK.get(), newState == STATE_DONE);
  ShowPart(textWaitGet.get(), newState == STATE_READY);
  if (engine::Image* bg = imageBG.get()) {
    bg->SetSprite(newState == STATE_DONE ? spriteDone : spriteUndo);
    bg->color = engine::Color{1, 1, 1, 1};
  }
}

REGISTER_COMPONENT(UIPanelTaskSignItem) {
  r.Field("imageLock", &UIPanelTaskSignItem::imageLock)
      .Field("imageOK", &UIPanelTaskSignItem::imageOK)
      .Field("textWaitGet", &UIPanelTaskSignItem::textWaitGet)
      .Field("imageKey", &UIPanelTaskSignItem::imageKey)
      .Field("imageFrame", &UIPanelTaskSignItem::imageFrame)
      .Field("imageBG", &UIPanelTaskSignItem::imageBG)
      .Field("spriteUndo", &UIPanelTaskSignItem::spriteUndo)
      .Field("spriteDone", &UIPanelTaskSignItem::spriteDone);
}

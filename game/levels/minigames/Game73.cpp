/*
 * Turns drags of one node into steps of another and judges the release by where that second node
 * stands. The start of a drag sets lastPointer_, which every drag step compares with the new
 * position and then replaces. isPrevious and isNext are set from outside through the Stay and Exit
 * methods, and OnPointerUp only reads them.
 */
#include "levels/minigames/Game73.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/screen.h"
#include "levels/UIPanelGame.h"
#include "levels/interaction/MyEventTrigger.h"

void Game73::Start() {
  MyEventTrigger* trigger = MyEventTrigger::Get(mouseObj.get());
  if (!trigger) return;
  trigger->AddListener(engine::PointerEventKind::BeginDrag, this, "Game73",
                       [this](engine::PointerEvent& e) { OnDragStart(e); });
  trigger->AddListener(engine::PointerEventKind::Drag, this, "Game73",
                       [this](engine::PointerEvent& e) { OnDragStep(e); });
  trigger->AddListener(engine::PointerEventKind::PointerUp, this, "Game73",
                       [this](engine::PointerEvent&) { OnPointerUp(); });
}

void Game73::OnDragStep(engine::PointerEvent& e) {
  if (HasResult() || !mouseObj || !arrowsObj) return;
  engine::Vec3 world;
  if (engine::ScreenPointToWorldPointInRectangle(node(), e.position, world))
    mouseObj->SetWorldPosition(world);
  const engine::Vec2 p = e.position;
  engine::Vec2 dir;
  // One axis per event, x before y: a move from (100, 50) to (101, 80) counts as right only.
  if (p.x > lastPointer_.x)
    dir = {1, 0};
  else if (p.x < lastPointer_.x)
    dir = {-1, 0};
  else if (p.y > lastPointer_.y)
    dir = {0, 1};
  else if (p.y < lastPointer_.y)
    dir = {0, -1};
  lastPointer_ = p;
  if (dir.x == 0 && dir.y == 0) return;
  // The length comes from the frame time, not from the distance dragged: moveSpeed 100 at 0.02 s
  // gives 2 units.
  const float step = moveSpeed * engine::Engine::Get().time().deltaTime;
  engine::Vec3 at = arrowsObj->LocalPosition();
  at.x += dir.x * step;
  at.y += dir.y * step;
  arrowsObj->SetLocalPosition(at);
}

void Game73::OnPointerUp() {
  if (HasResult()) return;
  // Tested first, so "previous" beats "next" if both flags are set. On level 1 it falls through to
  // the other two branches.
  if (isPrevious && curLevel > 1) {
    // Replaces this level: nothing of it may run after this line.
    UIPanelGame::Open(curLevel - 1);
  } else if (isNext) {
    ShowWin(node(), 0.8f);
  } else {
    ShowError(node());
  }
}

bool Game73::CheckLevel(std::string& why) const {
  if (!mouseObj || !arrowsObj) {
    why = "mouseObj or arrowsObj not set";
    return false;
  }
  // A release on "previous" would have no level to open.
  if (curLevel == 1) {
    why = "the level has no previous level";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game73) {
  r.Base<GameBase>()
      .Field("mouseObj", &Game73::mouseObj)
      .Field("arrowsObj", &Game73::arrowsObj)
      .Field("moveSpeed", &Game73::moveSpeed)
      .Method("PreviousStayLevel", &Game73::PreviousStayLevel)
      .Method("NextStayLevel", &Game73::NextStayLevel)
      .Method("PreviousExitLevel", &Game73::PreviousExitLevel)
      .Method("NextExitLevel", &Game73::NextExitLevel)
      .Method("OnPointerUp", &Game73::OnPointerUp);
}

// Steer the arrow sign: dragging the mouse moves the arrow on the screen the same way; letting go
// with it on "next" wins, on "previous" plays the level before, anywhere else is an error.
#pragma once

#include "engine/input/pointer_event.h"
#include "levels/GameBase.h"

class Game73 : public GameBase {
 public:
  engine::Ref<engine::Node> mouseObj;   ///< dragged by the finger
  engine::Ref<engine::Node> arrowsObj;  ///< the arrow sign (Game73Arrows and a 2D trigger)
  float moveSpeed = 1;                  ///< reference pixels per second of the arrow while the mouse moves
  bool isPrevious = false;              ///< the arrow is on "ImagePrevious"
  bool isNext = false;                  ///< the arrow is on "ImageNext"

  void Start() override;  ///< hands the mouse's drag and release to the level
  void PreviousStayLevel() { isPrevious = true; }
  void NextStayLevel() { isNext = true; }
  void PreviousExitLevel() { isPrevious = false; }
  void NextExitLevel() { isNext = false; }
  /// The finger lifted: previous level, the win after 0.8 s, or an error at the level's element.
  void OnPointerUp();
  bool CheckLevel(std::string& why) const override;

 private:
  void OnDragStart(engine::PointerEvent& e) { lastPointer_ = e.position; }
  void OnDragStep(engine::PointerEvent& e);
  engine::Vec2 lastPointer_;
};

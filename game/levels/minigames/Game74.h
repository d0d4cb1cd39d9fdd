// Give the bag to the man: dropped on him, he carries it and the two walk off together. A piece let
// go anywhere else is an error and slides back.
#pragma once

#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "levels/GameBase.h"

class Game74 : public GameBase {
 public:
  engine::Ref<engine::Node> womenObj;           ///< the woman
  engine::Ref<engine::Image> womenImg;          ///< her picture
  std::vector<engine::SpriteRef> womenSprites;  ///< her two walking frames
  engine::Ref<engine::Node> manObj;             ///< the man (a drop target)
  engine::Ref<engine::Node> manShowObj;         ///< the man carrying the bag (hidden at the start)
  engine::Ref<engine::Node> bagObj;             ///< the bag
  engine::Ref<engine::Node> endPos;             ///< where the two walk to
  float moveSpeed = 3;                          ///< seconds of the walk
  engine::Ref<engine::Node> currentObj;         ///< the piece last pressed
  bool hasWin = false;

  /// Her walking frame at world x: ceil(10 x) floor-modulo 2, so 0 or 1 also left of the centre.
  static int WalkFrame(float x);

  void Start() override;  ///< the man reports drops here
  /// A piece pressed: remembered with its place and drawing order, drawn on top, hits let through.
  void PointDown(engine::Node* obj);
  /// A piece let go: its drawing order and hits come back; 0.2 s later, unless won, an error at it
  /// and it slides back over 0.3 s.
  void OnPointUpline(engine::Node* obj);
  /// The elements are set, the man is a drop target and there are two walking frames.
  bool CheckLevel(std::string& why) const override;

 private:
  void OnDropOK(engine::PointerEvent& e);
  engine::Vec3 pressedAt_;  // world position of the piece at its press
  int pressedOrder_ = 0;    // its drawing-order index at the press
};

// Tilt while holding the box: tilted with the box held, the money slides out of it and the level is
// won; tilted without holding it, the box itself slides away, which is an error and starts over.
#pragma once

#include "engine/tween/tween_handle.h"
#include "levels/DeviceMotion.h"
#include "levels/GameBase.h"

class Game42 : public GameBase {
 public:
  static constexpr float kStartDelay = 1;  ///< seconds after a (re)start before a tilt counts
  static constexpr float kSlide = 0.5f;    ///< seconds of a slide to transTargetPos

  engine::Ref<engine::Node> objPaperBox;     ///< the box, pressed and held by the finger
  engine::Ref<engine::Node> objMoney;        ///< hidden in the box until it slides out
  engine::Ref<engine::Node> transStartPos;   ///< where both start
  engine::Ref<engine::Node> transTargetPos;  ///< where a slide ends
  bool bPressed = false;                     ///< the box is held
  bool bStartCheck = false;                  ///< tilts count (1 s after a start)
  engine::TweenHandle ltDescrMoney;          ///< the money's slide, while it runs
  engine::TweenHandle ltDescrPaperBox;       ///< the box's slide, while it runs

  void Start() override;   ///< the first reset
  void Update() override;  ///< a tilt starts one slide, unless one runs or the level has a result
  void OnPointDownPaperBox() { bPressed = true; }
  void OnPointUpPaperBox() { bPressed = false; }
  bool CheckLevel(std::string& why) const override;

 private:
  void ResetLevel();
  DeviceMotion motion_;
  engine::TweenHandle startCheck_;
};

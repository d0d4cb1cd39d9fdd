// Noodles, then water: the dry noodles go into the bowl first, then the hot water, then a tap on the
// covered bowl serves it. Water first is an error and goes back.
#pragma once

#include "engine/input/pointer_event.h"
#include "levels/GameBase.h"

class Game69 : public GameBase {
 public:
  engine::Ref<engine::Node> objNoodle;  ///< the draggable noodles ("ButtonNoodle")
  engine::Ref<engine::Node> objBow1;    ///< the empty bowl (a DropCom)
  engine::Ref<engine::Node> objBow2;    ///< the bowl with dry noodles
  engine::Ref<engine::Node> objBow3;    ///< the covered bowl
  engine::Ref<engine::Node> objBow4;    ///< the bowl served
  engine::Ref<engine::Node> objWater1;  ///< the draggable kettle ("ButtonWater1")
  engine::Ref<engine::Node> objWater2;  ///< the kettle pouring

  void Start() override;      ///< the empty bowl reports its drops here
  void OnDestroy() override;  ///< and stops doing so
  /// A drop elsewhere: before the noodles are in, the water goes back with an error.
  void OnDropBG();
  /// The water poured on the noodles: pouring for 1 s, then the covered bowl.
  void OndrogBow2();
  /// The covered bowl tapped: served, won after 0.8 s.
  void OnPressBow3();
  /// Every element is set, the empty bowl is a drop target and the water can go back.
  bool CheckLevel(std::string& why) const override;

 private:
  void OnDropBow1(engine::PointerEvent& e);
  void WaterBack();
};

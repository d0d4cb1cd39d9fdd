// Turn the phone over: upside down (acceleration along y above 0.9) the picture changes to the one
// that holds the answer, and tapping the answer there wins.
#pragma once

#include "levels/DeviceMotion.h"
#include "levels/GameBase.h"

class Game37_cn : public GameBase {
 public:
  engine::Ref<engine::Node> image;       ///< the picture shown at the start
  engine::Ref<engine::Node> successImg;  ///< hidden at the start; holds the answer

  void Start() override;               ///< hides successImg
  void Update() override;              ///< until won: upside down swaps image for successImg (once)
  void RightClick(engine::Node* obj);  ///< the answer: won at obj after 0.8 s
  bool CheckLevel(std::string& why) const override;

 private:
  DeviceMotion motion_;
};

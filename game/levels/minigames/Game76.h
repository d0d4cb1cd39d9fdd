// Orange three times, green five times: after the third green the light turns orange for 2 s, and
// a green press meanwhile is wrong. So: orange 3, green 3, wait for green, green 2 more.
#pragma once

#include "engine/core/asset_ref.h"
#include "engine/ui/image.h"
#include "levels/GameBase.h"
#include "levels/PendingCalls.h"

class Game76 : public GameBase {
 public:
  engine::Ref<engine::Image> imageGreen;           ///< the light
  engine::SpriteRef spriteGreen;                   ///< the light when green
  engine::SpriteRef spriteOrange;                  ///< the light when orange
  engine::Ref<engine::Text> textCountClickOrange;  ///< orange presses so far (empty at 0)
  engine::Ref<engine::Text> textCountClickGreen;   ///< green presses so far (empty at 0)
  int countOrange = 0;
  int countGreen = 0;
  bool bStateChange = false;  ///< the light shows orange

  void Start() override;
  void ClickOrange();
  void ClickGreen();
  /// Green light, counts 0 and empty labels; cancels a pending reset and the light's turning back.
  void ResetCounts();
  /// The light, both sprites and both labels are set.
  bool CheckLevel(std::string& why) const override;

 private:
  void ErrorAndResetLater();
  PendingCalls pending_;
};

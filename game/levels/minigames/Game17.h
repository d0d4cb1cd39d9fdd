// Keypad code: each digit key appends its name to the code shown (at most 15 characters); confirm
// opens the lock for "965" and wins, any other code is an error and clears the display.
#pragma once

#include "engine/core/asset_ref.h"
#include "engine/ui/image.h"
#include "levels/GameBase.h"

class Game17 : public GameBase {
 public:
  static constexpr const char* kCode = "965";

  engine::Ref<engine::Text> showText;        ///< the code entered
  engine::Ref<engine::Image> imageQuestion;  ///< the picture that changes when the code is right
  engine::SpriteRef sprite965;               ///< the picture for the right code

  /// Appends the key's name to the code.
  void NumberClick(engine::Node* obj);
  /// "965": the picture changes and the level is won at its element after 1.5 s; else an error
  /// there and the code is cleared.
  void ConfirmClick();
  /// Empties the code.
  void ClearClick();
  /// The display, the picture and its right sprite are set, and the keys 9, 6 and 5 are bound.
  bool CheckLevel(std::string& why) const override;
};

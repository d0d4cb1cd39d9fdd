// A character in the tray of the idiom crossword. A tap hides it and hands it to the board, which
// puts it into the selected cell; taking it back from the cell shows it again.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"

class WordAnswerItemCom : public engine::Component {
 public:
  static constexpr float kAnimDelay = 0.1f;  ///< both animations wait this long
  static constexpr float kAnimTime = 0.1f;   ///< and scale for this long
  static constexpr float kHiddenScale = 0.1f;
  static constexpr float kShownScale = 1.1f;

  engine::Ref<engine::Text> textNormal;  ///< the first label below the character

  /// Binds the label.
  void Awake() override;

  void SetWordNormal(const std::string& text);
  std::string GetText() const;
  /// The label gets `size` - 30 (at least 1).
  void updateFontSize(int size);

  /// Shows the character and swells it; a pending hide is dropped so it cannot undo the show.
  void Show();
  /// Shrinks the character, then hides it (scale back to 1); a pending show is dropped.
  void Hide();
  /// The shrink alone: the character stays shown.
  void PlayHideAnimation();
  /// After 0.1 s a 0.1 s swell to 1.1 and back.
  void PlayShowAnimation();
  /// True from a Hide until Show, and while hidden.
  bool IsHidingOrHidden() const;

  /// Tap: hides the character and sends "CLICK_ANSWER_GRID_ITEM". Ignored while it is hiding or
  /// hidden, so a double tap hands it over once.
  void ClickItem();

 private:
  void Restart(engine::TweenHandle tween);
  engine::TweenHandle pending_;
  bool hiding_ = false;
};

// The receiver of typed text: the one component (an input field) that has the keyboard focus.
#pragma once

#include <string_view>

namespace engine {

enum class KeyCode;

/// Implemented by a component that takes typed text once the input system gives it the focus.
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  /// Characters typed (UTF-8, possibly several, possibly Chinese from an input method).
  virtual void OnTextInput(std::string_view text) = 0;
  /// An editing key went down (Backspace, Delete, Return, ...).
  virtual void OnTextKey(KeyCode key) = 0;
  /// The focus went elsewhere: a press outside the element, or the focus was set to another.
  virtual void OnFocusLost() = 0;
};

}  // namespace engine

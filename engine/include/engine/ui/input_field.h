// A text input field: a value set from code or typed with the system's text input (so an input
// method can type Chinese) after a tap selects it; shown through a child Text, with a placeholder
// while empty. Content types filter what can be typed; the character limit counts characters.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/bound_event.h"
#include "engine/input/text_input_handler.h"
#include "engine/ui/enum_field.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// What an input field accepts.
enum class InputContentType {
  Standard,       ///< any text
  IntegerNumber,  ///< digits 0-9 only
  Phone,          ///< digits and + - * # and spaces
};

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
 public:
  std::string text;          ///< the value; change it with SetText so the display and listeners follow
  Ref<Text> textComponent;   ///< shows the value (its rich text is turned off)
  Ref<Graphic> placeholder;  ///< shown while the value is empty (its node is hidden otherwise)
  InputContentType contentType = InputContentType::Standard;  ///< what typing accepts
  int characterLimit = 0;     ///< most characters (not bytes) the value holds; 0 = no limit
  bool multiLine = false;     ///< Return types a line feed instead of ending the edit
  bool readOnly = false;      ///< selectable but not editable
  BoundEvent onValueChanged;  ///< the value changed (read it with `text`)
  BoundEvent onEndEdit;       ///< editing ended (Return in a single line, or the focus went)

  /// Sets the value (filtered by content type, line mode and limit); raises onValueChanged if it changed.
  void SetText(std::string value);
  /// Same without raising onValueChanged.
  void SetTextWithoutNotify(std::string value);
  /// The value.
  const std::string& GetText() const { return text; }
  /// Replaces the value by what typing `typed` into the empty field gives (automation, tests).
  void SetTextFromTyping(std::string_view typed);
  /// True when the text `c` (one character, UTF-8) may be typed at the end of `current`.
  bool Accepts(std::string_view current, char32_t c) const;
  /// Takes the keyboard focus; typing goes here until the focus goes elsewhere.
  void ActivateInputField();
  /// Gives the focus up (ends the edit).
  void DeactivateInputField();
  /// The field has the keyboard focus.
  bool isFocused() const { return focused_; }

  void OnPointerClick(PointerEvent& e) override;      ///< a tap selects the field for typing
  void OnTextInput(std::string_view typed) override;  ///< appends what is acceptable of the typed text
  void OnTextKey(KeyCode key) override;  ///< Backspace deletes a character; Return ends or breaks the line
  void OnFocusLost() override;           ///< ends the edit: raises onEndEdit

  void Awake() override;      ///< turns the display's rich text off and shows the value
  void OnDisable() override;  ///< ends an edit in progress
  void Update() override;     ///< keeps the display in step with `text`

 private:
  std::string Filter(std::string_view value, std::string_view start) const;
  void ApplyValue(std::string value, bool notify);
  void RefreshDisplay();

  bool focused_ = false;
  std::string shown_;  // what the display was last given
  bool shownOnce_ = false;
};

}  // namespace engine

BT_ENUM_FIELD(engine::InputContentType, "Standard", "IntegerNumber", "Phone");

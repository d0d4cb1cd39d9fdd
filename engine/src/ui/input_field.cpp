/*
 * Holds a line or block of text that the user edits or code sets. New text passes through Filter,
 * which asks Accepts about each character, and ApplyValue then stores it, refreshes the display
 * and raises onValueChanged if asked. Activation claims the input system's text focus, and losing
 * that focus ends in OnFocusLost, which raises onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/services/utf8.h"
#include "engine/ui/text.h"

namespace engine {

bool InputField::Accepts(std::string_view current, char32_t c) const {
  if (c == U'\r' || c == 0) return false;
  if (c == U'\n' && !multiLine) return false;
  // A limit of zero or less means no limit.
  if (characterLimit > 0 && utf8::Length(current) >= static_cast<size_t>(characterLimit)) return false;
  switch (contentType) {
    case InputContentType::IntegerNumber:
      return c >= U'0' && c <= U'9';
    case InputContentType::Phone:
      return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'*' || c == U'#' || c == U' ';
    default:
      return true;
  }
}

// Appends the acceptable characters of `value` to `start`, one at a time, as typing would.
std::string InputField::Filter(std::string_view value, std::string_view start) const {
  std::string out(start);
  for (char32_t c : utf8::Decode(value)) {
    // A refused character is skipped and the rest still count: "12a3" in an IntegerNumber field
    // gives "123". Testing against `out` makes the limit include what was kept so far.
    if (!Accepts(out, c)) continue;
    out += utf8::Encode(std::u32string(1, c));
  }
  return out;
}

void InputField::ApplyValue(std::string value, bool notify) {
  // An unchanged value raises no event, but the display is still brought up to date.
  if (value == text) return RefreshDisplay();
  text = std::move(value);
  // Comes before the event, so listeners find the display already showing the new text.
  RefreshDisplay();
  if (notify) onValueChanged.Invoke();
}

void InputField::SetText(std::string value) { ApplyValue(Filter(value, {}), true); }
void InputField::SetTextWithoutNotify(std::string value) { ApplyValue(Filter(value, {}), false); }
void InputField::SetTextFromTyping(std::string_view typed) { ApplyValue(Filter(typed, {}), true); }

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || !Engine::Exists()) return;
  focused_ = true;
  InputSystem::Get().SetTextFocus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // If the focus is already elsewhere or the engine is gone, clearing it would not reach this
  // field, so the else branch ends the edit directly.
  if (Engine::Exists() && InputSystem::Get().textFocus() == this)
    InputSystem::Get().SetTextFocus(nullptr);  // tells OnFocusLost
  else
    OnFocusLost();
}

void InputField::OnPointerClick(PointerEvent&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnTextInput(std::string_view typed) {
  if (!focused_ || readOnly) return;
  // Starting from the current text appends the typed characters at the end and counts the existing
  // ones towards the limit.
  ApplyValue(Filter(typed, text), true);
}

void InputField::OnTextKey(KeyCode key) {
  if (!focused_) return;
  switch (key) {
    case KeyCode::Backspace:
      if (!readOnly && !text.empty()) {
        // Decoding first removes a whole code point; cutting the last byte could leave broken
        // UTF-8.
        std::u32string cps = utf8::Decode(text);
        cps.pop_back();
        ApplyValue(utf8::Encode(cps), true);
      }
      break;
    case KeyCode::Return:
      if (multiLine && !readOnly)
        OnTextInput("\n");
      else
        DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::OnFocusLost() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again returns early and
  // onEndEdit is not raised twice.
  focused_ = false;
  onEndEdit.Invoke();
}

void InputField::Awake() {
  Selectable::Awake();
  if (Text* t = textComponent.get()) t->richText = false;  // typed '<' is a character, not a tag
  // The starting text obeys the same rules as typed text, but raises no event.
  text = Filter(text, {});
  RefreshDisplay();
}

void InputField::OnDisable() {
  // Disabling a focused field ends its edit, so onEndEdit is raised here too.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  // Catches code that writes `text` directly, without the setters; such a change is shown but
  // neither filtered nor announced.
  if (!shownOnce_ || text != shown_) RefreshDisplay();
}

void InputField::RefreshDisplay() {
  shown_ = text;
  shownOnce_ = true;
  if (Text* t = textComponent.get()) t->SetText(text);
  if (Graphic* p = placeholder.get()) {
    bool show = text.empty();
    if (p->node()->activeSelf() != show) p->node()->SetActive(show);
  }
}

REGISTER_COMPONENT(InputField) {
  r.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("multiLine", &InputField::multiLine)
      .Field("readOnly", &InputField::readOnly)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace engine

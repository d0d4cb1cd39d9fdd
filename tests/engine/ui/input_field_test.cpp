/*
 * Checks the text field from typed input to stored and shown text. The fixture builds a field with
 * a label and a placeholder, counts its change events and collects the text at the end of each
 * edit. Tests either hand text straight to the field, to try its filters, or tap it for focus,
 * queue text and keys on the input object and call Step to have them handled. Leaving focus, by
 * whatever route, should end the edit.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "engine/input/pointer_fixture.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

class InputFieldTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    Node* n = AddImage(canvas, "InputField", {100, 100, 400, 80})->node();
    Node* label = Place(n, "Text", {0, 0, 400, 80});
    Node* hint = Place(n, "Placeholder", {0, 0, 400, 80});
    hint->AddComponent<Text>()->SetText("请输入");
    n->SetActive(false);  // fields set before Awake, as a template does
    field = n->AddComponent<InputField>();
    field->textComponent = Ref<Text>(label->AddComponent<Text>());
    field->placeholder = Ref<Graphic>(hint->GetComponent<Text>());
    field->onValueChanged.AddListener([this] { ++changes; });
    field->onEndEdit.AddListener([this] { ends.push_back(field->text); });
    // Activation comes last, so the field wakes with its label, placeholder and listeners in
    // place.
    n->SetActive(true);
  }
  const std::string& Shown() { return field->textComponent->GetText(); }
  bool PlaceholderShown() { return field->placeholder->node()->activeSelf(); }

  InputField* field = nullptr;
  int changes = 0;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ContentTypeLimitAndLineModeFilterWhatIsTyped) {
  const struct {
    InputContentType type;
    int limit;
    bool multiLine;
    const char* typed;
    const char* expected;
  } cases[] = {
      {InputContentType::IntegerNumber, 0, false, "12a3-4 5", "12345"},
      {InputContentType::IntegerNumber, 0, false, "abc", ""},
      {InputContentType::Phone, 0, false, "+86 138-0013x", "+86 138-0013"},
      {InputContentType::Standard, 0, false, "脑洞 ok", "脑洞 ok"},
      {InputContentType::Standard, 3, false, "脑洞大挑战", "脑洞大"},  // characters, not bytes
      {InputContentType::Standard, 0, false, "a\nb\r", "ab"},
      {InputContentType::Standard, 0, true, "a\nb\r", "a\nb"},
  };
  for (const auto& c : cases) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->multiLine = c.multiLine;
    // Replaces the whole text, so one field serves all cases and nothing is left over from the one
    // before.
    field->SetTextFromTyping(c.typed);
    EXPECT_EQ(field->text, c.expected) << c.typed;
    EXPECT_EQ(Shown(), c.expected) << c.typed;
  }
  field->contentType = InputContentType::IntegerNumber;
  field->SetText("70773x");  // code goes through the same filter
  EXPECT_EQ(field->text, "70773");
}

TEST_F(InputFieldTest, TapSelectsThenTypingEditsAndTheEditEndsWhenTheFocusGoes) {
  EXPECT_TRUE(PlaceholderShown());
  input().TypeText("1");  // not selected yet: ignored
  engine().Step();
  EXPECT_EQ(field->text, "");
  Tap({200, 140});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(input().textFocus(), field);
  input().TypeText("你好");
  input().TypeText("a");
  engine().Step();
  EXPECT_EQ(field->text, "你好a");
  EXPECT_EQ(Shown(), "你好a");
  EXPECT_FALSE(PlaceholderShown());
  // One change for each TypeText call, not for each character: "你好" counts once.
  EXPECT_EQ(changes, 2);
  input().PressKey(KeyCode::Backspace);
  input().PressKey(KeyCode::Backspace);
  engine().Step();
  // The first Backspace removes "a" and the second "好", which takes three bytes in UTF-8.
  EXPECT_EQ(field->text, "你");  // one character per key, whatever its bytes
  EXPECT_TRUE(ends.empty());
  // The field covers x 100 to 500 and y 100 to 180, so this point is well outside it.
  Tap({600, 1000});  // a press elsewhere takes the focus away
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(input().textFocus(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"你"}));
  input().TypeText("x");
  engine().Step();
  EXPECT_EQ(field->text, "你");
}

TEST_F(InputFieldTest, ReturnEndsASingleLineAndBreaksAMultiLine) {
  Tap({200, 140});
  input().PressKey(KeyCode::Return);
  engine().Step();
  EXPECT_FALSE(field->isFocused());
  // An edit that changed nothing is still reported when it ends.
  EXPECT_EQ(ends.size(), 1u);
  field->multiLine = true;
  Tap({200, 140});
  input().TypeText("a");
  input().PressKey(KeyCode::Return);
  input().TypeText("b");
  // Text and keys queued before one Step are handled in the order they came, which puts the line
  // break between "a" and "b".
  engine().Step();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text, "a\nb");
  field->node()->SetActive(false);  // hiding the field ends the edit
  // Return added the first entry and hiding the field the second. The Return in multi-line mode
  // added none.
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(input().textFocus(), nullptr);
}

TEST_F(InputFieldTest, NotInteractableFieldCannotBeSelected) {
  // The tap lands inside the field, so only this setting keeps the focus away.
  field->SetInteractable(false);
  Tap({200, 140});
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine::testing

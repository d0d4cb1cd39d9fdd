/*
 * Runs the show and hide animations of a tray character and reports taps on it. Show, Hide and the
 * two Play methods all start their tween through Restart, which keeps one pending animation at a
 * time. The hiding_ flag marks a character as gone from the moment Hide is called, before its node
 * is switched off.
 */
#include "idiom/WordAnswerItemCom.h"

#include "engine/core/event_bus.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "idiom/WordQuestionItemCom.h"
#include "shell/Events.h"
#include "shell/SoundBase.h"

void WordAnswerItemCom::Awake() { textNormal = node()->GetComponentInChildren<engine::Text>(true); }

void WordAnswerItemCom::SetWordNormal(const std::string& text) {
  if (engine::Text* t = textNormal.get()) t->SetText(text);
}

std::string WordAnswerItemCom::GetText() const {
  engine::Text* t = textNormal.get();
  return t ? t->GetText() : std::string();
}

void WordAnswerItemCom::updateFontSize(int size) {
  if (engine::Text* t = textNormal.get()) t->fontSize = WordQuestionItemCom::LabelFontSize(size);
}

// The old tween is stopped before the scale is reset, or it could go on changing it. Without the
// reset, a shrink cut off at 0.4 would leave the character small.
void WordAnswerItemCom::Restart(engine::TweenHandle tween) {
  pending_.Kill();
  node()->SetLocalScale({1, 1, 1});
  pending_ = tween;
}

void WordAnswerItemCom::Show() {
  hiding_ = false;
  node()->SetActive(true);
  PlayShowAnimation();
}

void WordAnswerItemCom::PlayShowAnimation() {
  // Two yoyo loops are one trip out and one back, so the scale ends at 1 again.
  Restart(engine::Tween::Scale(node(), {kShownScale, kShownScale, 1}, kAnimTime)
              .SetDelay(kAnimDelay)
              .SetLoops(2, engine::LoopType::Yoyo)
              .SetOwner(this));
}

void WordAnswerItemCom::Hide() {
  // The node stays active for about 0.2 s more (0.1 s wait, 0.1 s shrink); the flag keeps taps out
  // during that time.
  hiding_ = true;
  engine::Ref<engine::Node> self(node());
  Restart(engine::Tween::Sequence()
              .AppendInterval(kAnimDelay)
              .Append(engine::Tween::Scale(node(), {kHiddenScale, kHiddenScale, 1}, kAnimTime))
              .AppendCallback([self] {
                if (engine::Node* n = self.get()) {
                  n->SetLocalScale({1, 1, 1});
                  n->SetActive(false);
                }
              })
              .SetOwner(this));
}

void WordAnswerItemCom::PlayHideAnimation() {
  engine::Ref<engine::Node> self(node());
  Restart(engine::Tween::Sequence()
              .AppendInterval(kAnimDelay)
              .Append(engine::Tween::Scale(node(), {kHiddenScale, kHiddenScale, 1}, kAnimTime))
              .AppendCallback([self] {
                if (engine::Node* n = self.get()) n->SetLocalScale({1, 1, 1});
              })
              .SetOwner(this));
}

bool WordAnswerItemCom::IsHidingOrHidden() const { return hiding_ || !node()->activeSelf(); }

void WordAnswerItemCom::ClickItem() {
  if (IsHidingOrHidden()) return;
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->common);
  // Hiding comes before the event, so a listener that answers by calling Show is not undone by a
  // later Hide.
  Hide();
  engine::EventBus::Publish(Events::CLICK_ANSWER_GRID_ITEM, {}, this);
}

REGISTER_COMPONENT(WordAnswerItemCom) { r.Method("ClickItem", &WordAnswerItemCom::ClickItem); }

/*
 * Shows the balances before a reward, flies the amount onto the score or cash text and closes
 * itself after kShowTime. Show stores the values and activates the node, OnEnable calls Play, and
 * Play schedules Finish, which hides the overlay and runs the caller's callback. The flag descr is
 * set for the length of a run and cleared by OnDisable; it keeps a Show during a run from starting
 * a second flight and timer.
 */
#include "economy/panels/UIPanelAddAnimation.h"

#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "shell/MyUtility.h"

engine::Ref<UIPanelAddAnimation> UIPanelAddAnimation::instance;

void UIPanelAddAnimation::Show(int score, int cash, int amount, bool bDouble, bool bCash,
                               std::function<void()> actionFinish) {
  if (!instance) {
    engine::Node* top = engine::FindNode("CanvasTop");
    engine::Node* overlay = top ? top->Find("PanelAddAnimation") : nullptr;
    instance = overlay ? overlay->GetComponent<UIPanelAddAnimation>() : nullptr;
  }
  UIPanelAddAnimation* self = instance.get();
  // Without the overlay nothing is shown and actionFinish is not called.
  if (!self) return;
  // The fields must be filled before the node is activated, because OnEnable plays from them.
  self->scoreAmount = score;
  self->cashAmount = cash;
  self->amount = amount;
  self->bDouble = bDouble;
  self->bCash = bCash;
  self->actionFinish = std::move(actionFinish);
  if (self->node()->activeSelf())
    self->Play();  // already shown: new texts, the running flight carries on
  else
    self->node()->SetActive(true);
}

void UIPanelAddAnimation::Awake() {
  // The home position has to be taken before a flight moves the text; Play puts the text back
  // there each time.
  if (engine::Text* t = amountText.get()) amountTextPosition = t->node()->LocalPosition();
}

void UIPanelAddAnimation::OnEnable() { Play(); }

void UIPanelAddAnimation::OnDisable() { descr = false; }

void UIPanelAddAnimation::Play() {
  if (engine::Text* t = cashText.get()) t->SetText(MyUtility::getMoneyString(cashAmount));
  if (engine::Text* t = scoreText.get()) t->SetText(MyUtility::getScoreString(scoreAmount));
  engine::Text* flying = amountText.get();
  if (flying) {
    flying->SetText(std::to_string(amount) + (bDouble ? "* 2" : ""));
    flying->node()->SetLocalPosition(amountTextPosition);
    flying->node()->SetActive(true);
  }
  if (descr) return;
  descr = true;
  engine::Text* target = bCash ? cashText.get() : scoreText.get();
  if (flying && target) {
    const bool toCash = bCash;
    // The balances exclude the reward until the text lands: score 100 with amount 50 doubled
    // becomes 200. The sum is made in 64 bits, so doubling a large int cannot overflow.
    const int64_t after =
        static_cast<int64_t>(toCash ? cashAmount : scoreAmount) + (bDouble ? 2LL : 1LL) * amount;
    engine::Ref<engine::Text> landing(target), amountRef(flying);
    engine::Tween::Move(flying->node(), target->node()->WorldPosition(), kFlightTime)
        .SetOwner(this)
        .OnComplete([landing, amountRef, toCash, after] {
          if (engine::Text* a = amountRef.get()) a->node()->SetActive(false);
          if (engine::Text* t = landing.get())
            t->SetText(toCash ? MyUtility::getMoneyString(after) : MyUtility::getScoreString(after));
        });
  }
  // Scheduled outside the flight's condition, so the overlay also closes when a text is missing
  // and nothing flies.
  engine::Tween::DelayedCall(
      kShowTime, [this] { Finish(); }, this);
}

void UIPanelAddAnimation::Finish() {
  // The callback is taken out and the overlay hidden before it runs. Hiding clears descr, so a
  // Show made from inside the callback starts a full new run and keeps its own actionFinish.
  std::function<void()> done = std::move(actionFinish);
  actionFinish = nullptr;
  node()->SetActive(false);
  if (done) done();
}

REGISTER_COMPONENT(UIPanelAddAnimation) {
  r.Field("scoreText", &UIPanelAddAnimation::scoreText)
      .Field("cashText", &UIPanelAddAnimation::cashText)
      .Field("amountText", &UIPanelAddAnimation::amountText);
}

/*
 * Turns a tilt into one of two slides, chosen by whether the box is held at that moment.
 * ResetLevel sets up each attempt and Update does nothing until its start delay has passed. The
 * money's slide ends in the win; the box's slide ends in an error and another ResetLevel. The
 * tween handles keep a second slide from starting while one runs.
 */
#include "levels/minigames/Game42.h"

#include "engine/core/registry.h"
#include "engine/tween/tween.h"

void Game42::Start() { ResetLevel(); }

void Game42::ResetLevel() {
  // A reset stops both slides, so neither lands on the fresh start; a win is never taken back.
  ltDescrMoney.Kill();
  ltDescrPaperBox.Kill();
  ltDescrMoney = {};
  ltDescrPaperBox = {};
  // A delay left from an earlier reset would otherwise switch the tilt check on too soon.
  startCheck_.Kill();
  // A finger that stays down through a reset no longer counts as holding; the box must be pressed
  // again.
  bPressed = false;
  bStartCheck = false;
  engine::Node* start = transStartPos.get();
  if (engine::Node* money = objMoney.get()) {
    money->SetActive(false);
    if (start) money->SetWorldPosition(start->WorldPosition());
  }
  if (engine::Node* box = objPaperBox.get()) {
    box->SetActive(true);
    if (start) box->SetWorldPosition(start->WorldPosition());
  }
  // The pause gives time to level the phone after a failed try; a phone still tilted when it ends
  // starts the next slide at once.
  startCheck_ = After(kStartDelay, [this] { bStartCheck = true; });
}

void Game42::Update() {
  if (!bStartCheck || HasResult()) return;
  motion_.Sample();
  if (!motion_.Tilted() || ltDescrMoney.IsRunning() || ltDescrPaperBox.IsRunning()) return;
  // CheckLevel guarantees the target, the money and the box, which are used here without a null
  // test.
  const engine::Vec3 target = transTargetPos->WorldPosition();
  // Read only when the slide starts: letting go of the box during the money's slide does not
  // change the outcome.
  if (bPressed) {
    objMoney->SetActive(true);
    ltDescrMoney = engine::Tween::Move(objMoney.get(), target, kSlide).SetOwner(this).OnComplete([this] {
      ltDescrMoney = {};
      ShowWin(node(), 0.8f);
    });
  } else {
    ltDescrPaperBox =
        engine::Tween::Move(objPaperBox.get(), target, kSlide).SetOwner(this).OnComplete([this] {
          ltDescrPaperBox = {};
          if (HasResult()) return;
          ShowError(node());
          ResetLevel();
        });
  }
}

bool Game42::CheckLevel(std::string& why) const {
  if (!objPaperBox || !objMoney || !transStartPos || !transTargetPos) {
    why = "objPaperBox, objMoney, transStartPos or transTargetPos not set";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game42) {
  r.Base<GameBase>()
      .Field("objPaperBox", &Game42::objPaperBox)
      .Field("objMoney", &Game42::objMoney)
      .Field("transStartPos", &Game42::transStartPos)
      .Field("transTargetPos", &Game42::transTargetPos)
      .Method("OnPointDownPaperBox", &Game42::OnPointDownPaperBox)
      .Method("OnPointUpPaperBox", &Game42::OnPointUpPaperBox);
}

/*
 * Runs the recipe as a chain of picture swaps, with the active bowl serving as the state. Noodles
 * dropped on objBow1 replace it with objBow2, OndrogBow2 pours the water and a second later shows
 * objBow3, and pressing that shows objBow4 and wins. Water offered before the noodles is an error
 * and goes back.
 */
#include "levels/minigames/Game69.h"

#include "engine/core/registry.h"
#include "levels/interaction/DragCom.h"
#include "levels/interaction/DropCom.h"
#include "levels/interaction/DropPieces.h"

namespace {

void Game69Show(const engine::Ref<engine::Node>& n, bool on) {
  if (engine::Node* node = n.get()) node->SetActive(on);
}

}  // namespace

void Game69::Start() {
  if (auto* drop = objBow1 ? objBow1->GetComponent<DropCom>() : nullptr)
    drop->SetAcitonDrop([this](engine::PointerEvent& e) { OnDropBow1(e); }, this);
}

void Game69::OnDestroy() {
  // The drop callback captures this, so it must not outlive the level.
  if (auto* drop = objBow1 ? objBow1->GetComponent<DropCom>() : nullptr) drop->ClearAcitonDrop();
}

void Game69::WaterBack() {
  if (auto* drag = objWater1 ? objWater1->GetComponent<DragCom>() : nullptr) drag->RevertPos();
}

void Game69::OnDropBow1(engine::PointerEvent& e) {
  if (HasResult()) return;
  engine::Node* piece = DroppedPiece(e);
  if (!piece) return;
  // Pieces are told apart by node name, so renaming either element in the template breaks this
  // step. A piece with another name is ignored.
  if (piece->name() == "ButtonWater1") {
    ShowError(node());
    WaterBack();
  } else if (piece->name() == "ButtonNoodle") {
    Game69Show(objNoodle, false);
    Game69Show(objBow1, false);
    Game69Show(objBow2, true);
  }
}

void Game69::OnDropBG() {
  // While the noodle bowl is shown, a drop elsewhere costs nothing: no error is raised and the
  // water is not sent back from here.
  if (HasResult() || (objBow2 && objBow2->activeSelf())) return;
  WaterBack();
  ShowError(node());
}

void Game69::OndrogBow2() {
  // An active objBow2 means the noodles are in; a pour before that is ignored.
  if (HasResult() || !objBow2 || !objBow2->activeSelf()) return;
  Game69Show(objWater2, true);
  Game69Show(objWater1, false);
  // The noodle bowl and the pouring kettle stay visible for this second, and the covered bowl,
  // whose press wins, appears only afterwards. The draggable kettle stays hidden.
  After(1.0f, [this] {
    Game69Show(objBow2, false);
    Game69Show(objWater2, false);
    Game69Show(objBow3, true);
  });
}

void Game69::OnPressBow3() {
  if (HasResult()) return;
  Game69Show(objBow4, true);
  Game69Show(objBow3, false);
  ShowWin(node(), 0.8f);
}

bool Game69::CheckLevel(std::string& why) const {
  for (const auto* ref : {&objNoodle, &objBow1, &objBow2, &objBow3, &objBow4, &objWater1, &objWater2})
    if (!*ref) {
      why = "a noodle, bowl or water element is not set";
      return false;
    }
  // Without the DropCom the noodles could never land, and without the DragCom the kettle could not
  // be sent back. The test follows the loop because it dereferences both elements.
  if (!objBow1->GetComponent<DropCom>() || !objWater1->GetComponent<DragCom>()) {
    why = "objBow1 needs a DropCom and objWater1 a DragCom";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game69) {
  r.Base<GameBase>()
      .Field("objNoodle", &Game69::objNoodle)
      .Field("objBow1", &Game69::objBow1)
      .Field("objBow2", &Game69::objBow2)
      .Field("objBow3", &Game69::objBow3)
      .Field("objBow4", &Game69::objBow4)
      .Field("objWater1", &Game69::objWater1)
      .Field("objWater2", &Game69::objWater2)
      .Method("OnDropBG", &Game69::OnDropBG)
      .Method("OndrogBow2", &Game69::OndrogBow2)
      .Method("OnPressBow3", &Game69::OnPressBow3);
}

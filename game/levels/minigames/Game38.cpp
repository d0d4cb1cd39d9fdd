/*
 * Plays a four-cell board from the set of cells held down. PressBtn collects names in listPressBtn
 * and wins as soon as they contain a full pair; UpPressBtn judges what is held at the first lift
 * and empties the list. A losing play leaves its marks up and schedules a clear through
 * pendingClear_, which the next press carries out early and a win drops. Once hasWin is set,
 * presses and lifts are ignored. The marking, reply and clearing helpers work on the board alone,
 * so a derived level can drive them from other input.
 */
#include "levels/minigames/Game38.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/ui/image.h"

namespace {

bool Game38Holds(const std::vector<std::string>& held, const char* name) {
  return std::find(held.begin(), held.end(), name) != held.end();
}

// Does nothing for a null cell or one without an image, so callers can pass the result of Cell
// unchecked.
void Game38SetMark(engine::Node* cell, const engine::SpriteRef& sprite, engine::Color color) {
  if (engine::Image* image = cell ? cell->GetComponent<engine::Image>() : nullptr) {
    image->SetSprite(sprite);
    image->color = color;
  }
}

void Game38Show(const engine::Ref<engine::Node>& n, bool on) {
  if (engine::Node* node = n.get()) node->SetActive(on);
}

}  // namespace

void Game38::Start() { HideLines(); }

engine::Node* Game38::Cell(const std::string& name) const {
  // Matches by node name, which is why CheckLevel insists on the exact four names.
  for (const engine::Ref<engine::Node>* ref : {&btn1, &btn3, &btn5, &btn8})
    if (engine::Node* n = ref->get(); n && n->name() == name) return n;
  return nullptr;
}

// Full white also undoes the 1/255 alpha left by ClearMark; without it a new mark would be almost
// invisible.
void Game38::MarkO(engine::Node* cell) { Game38SetMark(cell, spriteO, {1, 1, 1, 1}); }
void Game38::MarkX(engine::Node* cell) { Game38SetMark(cell, spriteX, {1, 1, 1, 1}); }
void Game38::ClearMark(engine::Node* cell) { Game38SetMark(cell, {}, {1, 1, 1, 1.0f / 255}); }

void Game38::HideLines() {
  for (const engine::Ref<engine::Node>* line : {&objErrorLine1, &objErrorLine2, &objOKLine1, &objOKLine2})
    Game38Show(*line, false);
}

void Game38::ShowErrorLine(int n) {
  HideLines();
  Game38Show(n == 1 ? objErrorLine1 : objErrorLine2, true);
}

void Game38::ClearAll(bool hideLines) {
  for (const engine::Ref<engine::Node>* cell : {&btn1, &btn3, &btn5, &btn8}) ClearMark(cell->get());
  if (hideLines) HideLines();
}

void Game38::ClearLater(bool hideLines) {
  // Kept in pendingClear_ so that a new play or a win can stop it before it wipes newer marks.
  pendingClear_.Add(After(1.0f, [this, hideLines] { ClearAll(hideLines); }));
}

// The clear is brought forward, not just dropped: marks and lines go now, even if the scheduled
// call would have left the lines.
void Game38::CancelPendingClear() {
  if (!pendingClear_.AnyRunning()) return;
  pendingClear_.CancelAll();
  ClearAll(true);
}

void Game38::ComputerReply(int n) {
  MarkX((n == 1 ? btn1 : btn8).get());
  ShowError(objAnswerPosition.get());
  ShowErrorLine(n);
  ClearLater(true);
}

// The X goes to a cell the player did not take: Button1 is answered on cell 8, while Button3,
// Button5 and Button8 are answered on cell 1.
void Game38::PlaySinglePress(const std::string& name) {
  MarkO(Cell(name));
  ComputerReply(name == "Button1" ? 2 : 1);
}

void Game38::CompleteLine(int line) {
  // The win stays on the board: a clear still pending from an earlier play must not wipe it.
  pendingClear_.CancelAll();
  // Set here so that the fingers lifting after the win are not judged as a losing play.
  hasWin = true;
  if (line == 1) {
    MarkO(btn1.get());
    MarkO(btn3.get());
    HideLines();
    Game38Show(objOKLine1, true);
  } else {
    MarkO(btn5.get());
    MarkO(btn8.get());
    Game38Show(objOKLine2, true);
  }
  ShowWin(objAnswerPosition.get(), 0.8f);
}

void Game38::PressBtn(engine::Node* btnObj) {
  if (HasResult() || hasWin || !btnObj) return;
  // A new play starts on a clean board.
  CancelPendingClear();
  // A name is stored once, since UpPressBtn chooses its case by the size of the list.
  if (!Game38Holds(listPressBtn, btnObj->name().c_str())) listPressBtn.push_back(btnObj->name());
  if (Game38Holds(listPressBtn, "Button1") && Game38Holds(listPressBtn, "Button3"))
    CompleteLine(1);
  else if (Game38Holds(listPressBtn, "Button5") && Game38Holds(listPressBtn, "Button8"))
    CompleteLine(2);
}

void Game38::UpPressBtn(engine::Node*) {
  if (HasResult() || hasWin) return;
  // Size 0 is the second finger of a pair lifting after the first already had the play judged; it
  // does nothing.
  if (listPressBtn.size() == 1) {
    PlaySinglePress(listPressBtn.front());
  } else if (listPressBtn.size() == 2) {
    // Winning pairs never get this far, which leaves 1+5, 1+8, 3+5 and 3+8.
    bool one = Game38Holds(listPressBtn, "Button1"), eight = Game38Holds(listPressBtn, "Button8");
    for (const std::string& name : listPressBtn) MarkO(Cell(name));
    // Both cells the computer could answer on are taken, so there is no X and no line, only the
    // error and a clear of the marks.
    if (one && eight) {
      ShowError(objAnswerPosition.get());
      ClearLater(false);
    } else if (!one) {
      // Cell 1 is free, as with 3+5 or 3+8, so the X goes there.
      ComputerReply(1);
    } else if (!eight) {
      // Only 1+5 is left: cell 1 is taken and cell 8 is free.
      ComputerReply(2);
    }
  }
  // A finger still down is forgotten as well and must press again to count.
  listPressBtn.clear();
}

bool Game38::CheckLevel(std::string& why) const {
  const char* names[] = {"Button1", "Button3", "Button5", "Button8"};
  const engine::Ref<engine::Node>* cells[] = {&btn1, &btn3, &btn5, &btn8};
  for (int i = 0; i < 4; ++i) {
    engine::Node* n = cells[i]->get();
    if (!n || n->name() != names[i] || !n->GetComponent<engine::Image>()) {
      why = std::string("cell ") + names[i] + " is missing, misnamed or has no image";
      return false;
    }
  }
  if (spriteX.empty() || spriteO.empty() || !objErrorLine1 || !objErrorLine2 || !objOKLine1 || !objOKLine2) {
    why = "a mark sprite or a line is not set";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game38) {
  r.Base<GameBase>()
      .Field("btn1", &Game38::btn1)
      .Field("btn3", &Game38::btn3)
      .Field("btn5", &Game38::btn5)
      .Field("btn8", &Game38::btn8)
      .Field("spriteX", &Game38::spriteX)
      .Field("spriteO", &Game38::spriteO)
      .Field("objErrorLine1", &Game38::objErrorLine1)
      .Field("objErrorLine2", &Game38::objErrorLine2)
      .Field("objOKLine1", &Game38::objOKLine1)
      .Field("objOKLine2", &Game38::objOKLine2)
      .Field("objAnswerPosition", &Game38::objAnswerPosition)
      .Method("PressBtn", &Game38::PressBtn)
      .Method("UpPressBtn", &Game38::UpPressBtn);
}

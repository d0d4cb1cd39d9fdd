// The booted game at the main menu with the privacy choice already made (so nothing covers the
// menu), with helpers to set the energy and read labels of a panel.
#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "shell/UserData.h"

class EnergyGameTest : public GameSceneTest {
 protected:
  /// Boots to the main menu on a store whose privacy choice was made for this version.
  void BootPastPrivacy() {
    Start();
    UserData::DisAgreePrivacy();
    engine_.reset();
    bootMark_ = engine::Log::Count();
    BootToMainMenu();
  }
  /// Adds or removes energy until the bar shows `energy`.
  static void SetEnergy(int energy) { UserData::AddEnergy(energy - UserData::GetEnergy()); }
  /// The text of the label at `path` in `panel`, "<none>" without one.
  std::string Label(const std::string& panel, const std::string& path) {
    engine::Node* p = Panel(panel);
    engine::Node* n = p ? p->Find(path) : nullptr;
    engine::Text* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
  /// The newest back-stack entry, null when the stack is empty.
  engine::Node* TopOfBackStack() {
    auto& stack = UIManager::Instance->backStack;
    return stack.empty() ? nullptr : stack.back().get();
  }

  size_t bootMark_ = 0;  ///< log mark taken just before the boot
};

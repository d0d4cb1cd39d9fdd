// The booted game for the hub panels: helpers to get past the privacy panel, read the toast and the
// dialog, and reach a panel's component.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"

class HubTest : public GameSceneTest {
 protected:
  /// Boots to the main menu and lets the privacy dialog finish its opening scale.
  void BootToPrivacy() {
    BootToMainMenu();
    ASSERT_NE(Panel("PanelPrivacy"), nullptr);
    Do("wait 0.4");
  }

  /// Boots to the main menu and agrees to the privacy terms with the tick.
  void BootPastPrivacy() {
    BootToPrivacy();
    Do("tap PanelPrivacy@ClickSelect");
    Do("tap PanelPrivacy@ClickAgree");
    Do("frames 1");
    ASSERT_EQ(Panel("PanelPrivacy"), nullptr);
  }

  /// The toast's text when it is shown, else "".
  std::string Toast() {
    engine::Node* toast = Top("PanelHintMessage");
    if (!toast || !toast->activeInHierarchy()) return "";
    return toast->Find("Msg")->GetComponent<engine::Text>()->GetText();
  }

  /// The component T of the panel `name` (null when missing).
  template <class T>
  T* Component(const std::string& name) {
    engine::Node* p = Panel(name);
    return p ? p->GetComponent<T>() : nullptr;
  }

  /// The text of a label node below `root`.
  static std::string TextAt(engine::Node* root, const std::string& path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "<missing " + path + ">";
  }
};

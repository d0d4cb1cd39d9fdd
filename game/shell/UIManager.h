// Panels by name: every screen is a direct child of one panel container and is shown by activating
// it. The manager opens panels by name, keeps the back stack of panels opened on top of others
// (which the back key unwinds), and creates panels from templates under "Prefabs/UI/".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

class UIManager : public engine::Component {
 public:
  static engine::Ref<UIManager> Instance;  ///< the manager, set when it is created

  engine::Ref<engine::Node> parentTrans;             ///< where panels made from templates are placed
  std::vector<engine::Ref<engine::Node>> backStack;  ///< panels opened on top, oldest first

  /// Becomes the instance.
  void Awake() override;
  /// Forgets the instance.
  void OnDestroy() override;

  /// Shows the container's child named `uiName` (all of them if several, returning the last); with
  /// `closeAll` every other child is hidden. Opened without `closeAll` (and not "PanelWin"), the
  /// panel goes on the back stack. Null when no child has that name.
  static engine::Node* OpenUI(std::string_view uiName, bool closeAll);
  /// Hides `panel` (logs "CloseUI:" and its name); the back stack is left as it is.
  static void CloseUI(engine::Node* panel);
  /// Creates a panel from the template "Prefabs/UI/" + `uiName` under `parentTrans`; it is not put on
  /// the back stack (`closeAll` has no effect). Null when the template does not load.
  static engine::Node* OpenUIPrefab(std::string_view uiName, bool closeAll);
  /// Puts a copy of the template "Prefabs/UI/" + `templateName` in place of the container's child
  /// `uiName`: same name, same drawing place, hidden (a flavour's own variant of a panel). The old
  /// child goes at the end of the frame. Null, and the old child kept, when the template does not load.
  static engine::Node* ReplacePanel(std::string_view uiName, std::string_view templateName);
  /// Hides the newest shown panel of the back stack, then drops every hidden entry. Returns the
  /// panel hidden, or null when none was shown.
  static engine::Node* CheckPressBack();
  /// True when the container has a child named `uiName`.
  static bool HasUIPanel(std::string_view uiName);
};

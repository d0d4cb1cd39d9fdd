// Modal dialogs under "CanvasTop" in three layouts: plain ("PanelMessage"), middle
// ("PanelMessageMiddle", height follows the message) and middle with two labels
// ("PanelMessageMiddleTwo"). A dialog reports OK or CANCEL to its callback once per showing; a
// request while the same dialog is shown is dropped. The banner ad shows while a dialog is shown.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIMessage : public engine::Component {
 public:
  /// Receives the result code.
  using Action = std::function<void(int)>;

  static constexpr int OK = 1;      ///< the confirm button
  static constexpr int CANCEL = 2;  ///< the cancel button, the back key, closing

  static engine::Ref<UIMessage> instance;           ///< the plain dialog, found on first use
  static engine::Ref<UIMessage> instanceMiddle;     ///< the middle dialog, found on first use
  static engine::Ref<UIMessage> instanceMiddleTwo;  ///< the two-label dialog, found on first use

  engine::Ref<engine::Text> textTitle;         ///< title
  engine::Ref<engine::Text> textMsg;           ///< message
  engine::Ref<engine::Text> textBtnOK;         ///< confirm label
  engine::Ref<engine::Text> textBtnCancel;     ///< cancel label
  engine::Ref<engine::Node> objCancel;         ///< the cancel button, shown or hidden per call
  engine::Ref<engine::Node> transViewHeight;   ///< the dialog body whose height is adapted
  engine::Ref<engine::Node> transTextContent;  ///< the message area
  Action _actionClick;                         ///< receives the result code; may be empty

  /// The plain dialog with the confirm label of the scene.
  static void Show(const std::string& title, const std::string& msg, Action action, bool bShowCancel);
  /// The middle dialog: confirm label `btnText`, body height = message height + 350. `viewHeight`
  /// has no effect on the layout.
  static void ShowMiddle(const std::string& title, const std::string& msg, Action action, bool bShowCancel,
                         int viewHeight, const std::string& btnText, engine::TextAnchor textAnchor);
  /// The two-label dialog: labels `btnText` and `btnCancelText`, body height = message height + 264.
  static void ShowMiddleTwo(const std::string& title, const std::string& msg, Action action, bool bShowCancel,
                            int viewHeight, const std::string& btnText, const std::string& btnCancelText,
                            engine::TextAnchor textAnchor);
  /// Hides every dialog found so far; no callback runs.
  static void Hide();
  /// Closes the first shown dialog (plain, middle, two-label) as its cancel button would; false when
  /// none is shown.
  static bool KeyPressBack();

  /// Confirm button: sound "common", callback with OK, hides the dialog.
  void ClickOk();
  /// Cancel button and back key: sound "close", callback with CANCEL, hides the dialog.
  void ClickClose();

  /// Shown: the banner ad is requested.
  void OnEnable() override;
  /// Hidden: the banner ad is hidden.
  void OnDisable() override;

 private:
  enum class Variant { Plain, Middle, MiddleTwo };
  static UIMessage* Find(Variant v);
  static void ShowVariant(Variant v, const std::string& title, const std::string& msg, Action action,
                          bool bShowCancel, const std::string* btnText, const std::string* btnCancelText,
                          engine::TextAnchor textAnchor);
  void Finish(int code, bool confirmed);
};

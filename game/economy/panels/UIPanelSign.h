// The daily sign-in panel ("PanelSign"): the account server's sign-in series. The state is asked
// for each time the panel is shown; the sign button stays locked until it is known, and while a
// sign-in is on its way, so one press sends one request.
#pragma once

#include <cstdint>
#include <optional>

#include "economy/api/AccountEntities.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class UIPanelSign : public engine::Component {
 public:
  engine::Ref<engine::Text> textSignDay;         ///< days in the series
  engine::Ref<engine::Text> textCoinReward;      ///< the reward text
  engine::Ref<engine::Button> btnSign;           ///< the sign button (label in a child text)
  engine::Ref<engine::Node> objHasSign;          ///< the "signed" mark
  std::optional<SignInfoEntity> signInfoEntity;  ///< the last state received (none yet: unknown)
  std::optional<TaskInfoEntity> taskInfoEntity;  ///< the last state of the sign-in task

  /// Locks the button, asks for the task and the sign-in state, shows the banner.
  void OnEnable() override;
  /// Hides the banner; replies still on their way are dropped.
  void OnDisable() override;

  /// Shows `signInfoEntity`.
  void Refresh();
  /// Signs in once, or "今日已签到，明日再来。" when that is not possible now.
  void ClickSign();
  /// Hides the panel.
  void ClickClose();

 private:
  void SetButton(bool pressable, const char* label);

  uint64_t showing_ = 0;  // replies of an earlier showing are dropped
  bool signing_ = false;  // a sign-in is on its way
};

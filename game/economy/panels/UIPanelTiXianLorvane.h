// The withdrawal panel of the Lorvane flavour ("PanelTiXian"): the cash balance and the account
// server's withdrawal tiers in three sections (new user, quick, normal), fetched each time the panel
// is shown and again after a sign-in. Choosing a tier and the withdraw button send nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "economy/api/WithDrawEntities.h"
#include "engine/core/component.h"
#include "engine/core/event_bus.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelTiXianLorvaneBtn;

class UIPanelTiXianLorvane : public UIPanelBase {
 public:
  QueryWithDrawEntity _queryWithDrawEntity;                   ///< the last options received
  engine::Ref<engine::Text> textMoney;                        ///< the cash balance
  engine::Ref<engine::Node> templateButton;                   ///< one tier button, kept hidden in the panel
  engine::Ref<engine::Node> rootNewWithDraw;                  ///< the new-user section
  engine::Ref<engine::Node> rootQuickWithDraw;                ///< the quick section
  engine::Ref<engine::Node> rootNormalWithDraw;               ///< the normal section
  engine::Ref<engine::Node> rootNewWithDrawContent;           ///< where the new-user button goes
  engine::Ref<engine::Node> rootQuickWithDrawContent;         ///< where the quick buttons go
  engine::Ref<engine::Node> rootNormalWithDrawContent;        ///< where the normal buttons go
  std::vector<engine::Ref<UIPanelTiXianLorvaneBtn>> listBtn;  ///< the buttons of the current data
  engine::Ref<engine::Node> textHintQuickWithDraw;            ///< template content
  engine::Ref<engine::Node> textHintLevel;                    ///< template content
  engine::Ref<engine::Node> selectedBtn;                      ///< template content
  engine::Ref<engine::Node> btnSignToday;                     ///< template content
  engine::Ref<engine::Node> btnPlayGame;                      ///< template content

  /// Listens for sign-ins and asks for the options.
  void OnEnable() override;
  /// Stops listening, removes the tier buttons and drops the replies still on their way.
  void OnDisable() override;

  /// Asks the server for the options; only the newest reply of this showing is shown.
  void RequestData();
  /// Rebuilds the sections and the balance from `_queryWithDrawEntity`.
  void Refresh();

  void ClickBack();            ///< hides the panel
  void ClickTiXianShuoMing();  ///< the rules text
  void ClickSign();            ///< the sign-in panel
  void ClickGoToGame();        ///< back to the menu and into the current level, energy allowing
  void ClickBtn(UIPanelTiXianLorvaneBtn* btn);  ///< a tier was pressed: no action
  void ClickTiXianMoney();                      ///< withdraw: no action

 private:
  void RemoveButtons();
  void Fill(engine::Node* section, engine::Node* content, const std::vector<WithDrawEntity>& tiers,
            bool quick);

  uint64_t requestSeq_ = 0;  // the reply that may still be shown
};

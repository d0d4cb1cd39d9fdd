/*
 * Rebuilds the withdrawal sections from the server's reply. Enabling the panel sends a query, an
 * accepted reply is stored in `_queryWithDrawEntity`, and Refresh then clones the template button
 * once per tier. `requestSeq_` ties a query to its reply: a new request or a hide raises it, so
 * replies with an older number are dropped. The clones live under the content nodes while
 * `listBtn` refers to them, so RemoveButtons clears both together.
 */
#include "economy/panels/UIPanelTiXianLorvane.h"

#include <string>

#include "analytics/TalkingDataAPI.h"
#include "economy/api/HttpConst.h"
#include "economy/panels/TiXianRules.h"
#include "economy/panels/UIPanelTiXianLorvaneBtn.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "shell/Events.h"
#include "shell/MyUtility.h"
#include "shell/UIManager.h"
#include "shell/UIPanelMain.h"
#include "shell/UserData.h"

namespace {
// The new-user tier the first-login reward promises; the server honours it once.
WithDrawEntity NewUserTier() {
  WithDrawEntity tier;
  tier.cashAmount = 30;
  tier.days = 0;
  tier.taskCode = "8001";
  return tier;
}
}  // namespace

void UIPanelTiXianLorvane::OnEnable() {
  // OnDisable passes the same event, owner and name to end this subscription, so change both
  // places together.
  engine::EventBus::Subscribe(Events::EVENT_SIGN_TODAY, this, "RequestData",
                              [this](const engine::EventData&) { RequestData(); });
  RequestData();
}

void UIPanelTiXianLorvane::OnDisable() {
  engine::EventBus::Unsubscribe(Events::EVENT_SIGN_TODAY, this, "RequestData");
  // Makes a query still in flight stale: if request 4 is pending, the counter becomes 5 and reply
  // 4 fails the comparison, even when the panel is shown again before it arrives.
  ++requestSeq_;
  RemoveButtons();
}

void UIPanelTiXianLorvane::RequestData() {
  // Each call takes a new number. A sign-in while request 1 is pending sends request 2, and then
  // only reply 2 passes, whichever arrives first.
  const uint64_t seq = ++requestSeq_;
  engine::Ref<UIPanelTiXianLorvane> self(this);
  HttpConst::QueryWithDraw(
      [self, seq](const std::string&, const QueryWithDrawEntity& data) {
        // The null test below has to come first, because the other two conditions read through
        // this pointer.
        UIPanelTiXianLorvane* panel = self.get();
        // A reply for a hidden panel, an earlier showing or an older request builds nothing.
        if (!panel || seq != panel->requestSeq_ || !panel->node()->activeInHierarchy()) {
          engine::Log::Debug("withdraw reply dropped:", std::to_string(seq));
          return;
        }
        // Stored before Refresh, which takes no argument and reads this member.
        panel->_queryWithDrawEntity = data;
        panel->Refresh();
      },
      node()->id());
}

void UIPanelTiXianLorvane::RemoveButtons() {
  for (engine::Node* root :
       {rootNewWithDrawContent.get(), rootQuickWithDrawContent.get(), rootNormalWithDrawContent.get()}) {
    MyUtility::DestroyActiveChilds(root);  // the hidden templates stay
  }
  // Emptied with the nodes it refers to, so the next Fill calls append to a list that holds
  // current buttons only.
  listBtn.clear();
}

// Shows or hides one section and adds a button per tier. A null section is tolerated; a null
// content node or template means no buttons are made.
void UIPanelTiXianLorvane::Fill(engine::Node* section, engine::Node* content,
                                const std::vector<WithDrawEntity>& tiers, bool quick) {
  // Set before the early return, so a section shown for earlier data is hidden again when its new
  // list is empty.
  if (section) section->SetActive(!tiers.empty());
  engine::Node* source = templateButton.get();
  if (tiers.empty() || !content || !source) return;
  for (const WithDrawEntity& tier : tiers) {
    engine::Node* copy = engine::Instantiate(source, content);
    auto* btn = copy ? copy->GetComponent<UIPanelTiXianLorvaneBtn>() : nullptr;
    // The same template serves every tier, so the loop ends at the first failure. The copy is
    // destroyed here because it was not activated yet, and RemoveButtons takes active children
    // only.
    if (!btn) {
      engine::Log::Error("UIPanelTiXianLorvane:", "templateButton without UIPanelTiXianLorvaneBtn");
      if (copy) engine::Destroy(copy);
      return;
    }
    // The tier must be in place before Init, which reads the amount from it.
    btn->_WithDrawEntity = tier;
    btn->bQuickWithDraw = quick;
    // Holds the panel as a plain pointer, so a button must not outlive the panel; OnDisable
    // removes the buttons.
    btn->action = [this](UIPanelTiXianLorvaneBtn* pressed) { ClickBtn(pressed); };
    btn->Init();
    listBtn.emplace_back(btn);
    // Activated last, when the amount and look are set. From here on RemoveButtons will find the
    // copy.
    copy->SetActive(true);
  }
}

void UIPanelTiXianLorvane::Refresh() {
  // Without this a second reply would add to the first: three quick tiers received twice would
  // show six buttons.
  RemoveButtons();
  const QueryWithDrawEntity& data = _queryWithDrawEntity;
  std::vector<WithDrawEntity> newUser;
  // The reply contributes only the flag; the tier itself is built locally. When the flag is false
  // the list stays empty and Fill hides the section.
  if (data.isNewUser) newUser.push_back(NewUserTier());
  Fill(rootNewWithDraw.get(), rootNewWithDrawContent.get(), newUser, false);
  Fill(rootQuickWithDraw.get(), rootQuickWithDrawContent.get(), data.quickWithdrawData, true);
  Fill(rootNormalWithDraw.get(), rootNormalWithDrawContent.get(), data.normalWithdrawData, false);
  if (engine::Text* t = textMoney.get()) t->SetText(MyUtility::getMoneyString(data.cashBalance));
}

void UIPanelTiXianLorvane::ClickBack() { Close(); }

void UIPanelTiXianLorvane::ClickTiXianShuoMing() {
  ShowTiXianRules();
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_TIXIAN_CLICK_HELP, 1);
}

// Opened stacked. When the sign-in event arrives while this panel is enabled, the tiers are
// fetched again.
void UIPanelTiXianLorvane::ClickSign() { UIManager::OpenUI("PanelSign", false); }

void UIPanelTiXianLorvane::ClickGoToGame() {
  // One point is enough to go on; at zero or below the player gets the energy panel and the menu
  // is not opened.
  if (UserData::GetEnergy() <= 0) {
    UIManager::OpenUI("PanelEnergyEmpty", false);
    return;
  }
  engine::Node* menu = UIManager::OpenUI("PanelMain", true);
  // Owned by the menu, which stays shown: this panel is hidden by now.
  engine::Tween::DelayedCall(
      0.5f,
      [] {
        // Looked up when the delay ends, not when it is set, so nothing starts if the menu's
        // instance has gone by then.
        if (UIPanelMain* main = UIPanelMain::Instance.get()) main->ClickStartGame();
      },
      menu);
}

void UIPanelTiXianLorvane::ClickBtn(UIPanelTiXianLorvaneBtn* btn) {
  engine::Log::Debug("withdraw tier pressed:", btn ? btn->_WithDrawEntity.taskCode : std::string());
}

void UIPanelTiXianLorvane::ClickTiXianMoney() {}

REGISTER_COMPONENT(UIPanelTiXianLorvane) {
  r.Base<UIPanelBase>()
      .Field("textMoney", &UIPanelTiXianLorvane::textMoney)
      .Field("templateButton", &UIPanelTiXianLorvane::templateButton)
      .Field("rootNewWithDraw", &UIPanelTiXianLorvane::rootNewWithDraw)
      .Field("rootQuickWithDraw", &UIPanelTiXianLorvane::rootQuickWithDraw)
      .Field("rootNormalWithDraw", &UIPanelTiXianLorvane::rootNormalWithDraw)
      .Field("rootNewWithDrawContent", &UIPanelTiXianLorvane::rootNewWithDrawContent)
      .Field("rootQuickWithDrawContent", &UIPanelTiXianLorvane::rootQuickWithDrawContent)
      .Field("rootNormalWithDrawContent", &UIPanelTiXianLorvane::rootNormalWithDrawContent)
      .Field("textHintQuickWithDraw", &UIPanelTiXianLorvane::textHintQuickWithDraw)
      .Field("textHintLevel", &UIPanelTiXianLorvane::textHintLevel)
      .Field("selectedBtn", &UIPanelTiXianLorvane::selectedBtn)
      .Field("btnSignToday", &UIPanelTiXianLorvane::btnSignToday)
      .Field("btnPlayGame", &UIPanelTiXianLorvane::btnPlayGame)
      .Method("ClickBack", &UIPanelTiXianLorvane::ClickBack)
      .Method("ClickTiXianShuoMing", &UIPanelTiXianLorvane::ClickTiXianShuoMing)
      .Method("ClickSign", &UIPanelTiXianLorvane::ClickSign)
      .Method("ClickGoToGame", &UIPanelTiXianLorvane::ClickGoToGame)
      .Method("ClickTiXianMoney", &UIPanelTiXianLorvane::ClickTiXianMoney);
}

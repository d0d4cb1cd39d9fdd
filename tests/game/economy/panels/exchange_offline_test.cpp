// The goods exchange of the flavours that keep points on the device, played through the screens:
// against the real operator server's goods-order service (the list, the address panel's checks, one
// order however often it is confirmed, the points lowered by the confirmed price, the orders list),
// and against a small stand-in service for what the real one does not do on request (refusals,
// failures, slow replies).
#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "economy/panels/ExchangeGoodRecordItemCom.h"
#include "economy/panels/UIPanelDuiHuanDetail.h"
#include "energy/ShopItemCom.h"
#include "engine/automation/readability_check.h"
#include "engine/core/log.h"
#include "engine/services/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "game/support/loopback_server.h"
#include "game/support/operator_server.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

namespace {

constexpr const char* kExchangeName = "张三丰";
constexpr const char* kExchangePhone = "13812345678";
constexpr const char* kExchangeAddress = "北京市海淀区中关村大街1号";

// Boots the offline game on a configuration of its own, with the exchange list one tap away.
class ExchangeOfflineFixture : public GameSceneTest {
 protected:
  void TearDown() override {
    driver_.reset();
    engine_.reset();
    GameSceneTest::TearDown();
  }

  // A returning player with `points` (and the address, when given) boots to the main menu.
  void BootWith(const std::string& configJson, int points, bool withAddress) {
    ShellTest::Start();
    UserData::AgreePrivacy();
    UserData::AddTotalScore(points);
    if (withAddress) {
      UserData::SetName(kExchangeName);
      UserData::SetPhone(kExchangePhone);
      UserData::SetAddress(kExchangeAddress);
    }
    engine_.reset();
    Boot(MakeAssets(configJson));
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
    Settle();
  }
  void Settle() {
    ASSERT_TRUE(StepUntil([this] { return engine_->Get<engine::HttpClient>().pending() == 0; }));
    Do("frames 2");
  }
  void OpenList() {
    Do("tap PanelMain@ClickDuiHuan");
    Do("wait 0.5");  // the panel slides in
    Settle();
  }
  // The shown rows under a list's content whose component matches `pick`.
  template <class Row, class Pick>
  std::vector<engine::Node*> Rows(const std::string& panel, Pick pick) {
    std::vector<engine::Node*> rows;
    for (engine::Node* child : Panel(panel)->Find("ScrollView/Viewport/Content")->children())
      if (auto* row = child->GetComponent<Row>();
          row && child->activeSelf() && !child->destroyPending() && pick(*row))
        rows.push_back(child);
    return rows;
  }
  std::vector<engine::Node*> GoodsRows() {
    return Rows<ShopItemCom>("PanelDuiHuan", [](const ShopItemCom& c) { return c.mShopItem.has_value(); });
  }
  // Taps a list row where a finger would: rows share their template's name, so they are aimed at
  // through the list's viewport.
  void TapRow(const std::string& panel, engine::Node* row) {
    const std::string viewport = panel + "/ScrollView/Viewport";
    engine::Vec2 at = engine::ScriptDriver::CenterOnScreen(row);
    engine::Vec2 from = engine::ScriptDriver::CenterOnScreen(driver_->FindTarget(viewport));
    Do("press " + viewport + " " + std::to_string(at.x - from.x) + " " + std::to_string(at.y - from.y));
    Do("release");
  }
  void OpenGood(int price) {
    for (engine::Node* row : GoodsRows())
      if (row->GetComponent<ShopItemCom>()->mShopItem->price == price) {
        TapRow("PanelDuiHuan", row);
        Do("wait 0.5");
        Settle();
        ASSERT_TRUE(Shown("PanelDuiHuanDetail"));
        return;
      }
    FAIL() << "no good of " << price << " points in the list";
  }
  std::string TextOf(const std::string& path) {
    engine::Node* n = driver_->FindTarget(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  int Requests(size_t mark, const std::string& path) {
    int n = 0;
    for (const std::string& line : engine::Log::Since(mark))
      if (line.find("request url:") != std::string::npos && line.find(path) != std::string::npos) ++n;
    return n;
  }
  // Confirms an order on the detail panel; `pressAgain` presses the order button again while the
  // order is on its way (the service must answer slowly for that).
  void ConfirmOrder(bool pressAgain) {
    Do("tap PanelDuiHuanDetail@ClickDuiHuan");
    Do("wait 0.3");
    Do("expect text PanelMessageMiddle/Body/Msg 确认提交");
    Do("tap PanelMessageMiddle@ClickOk");
    if (pressAgain) {
      Do("tap PanelDuiHuanDetail/BtnDuiHuan");  // busy until the outcome: no second confirmation
      Do("expect inactive PanelMessageMiddle");
      EXPECT_FALSE(OrderButton()->IsInteractable());
    }
    Settle();
  }
  engine::Button* OrderButton() {
    return Panel("PanelDuiHuanDetail")->Find("BtnDuiHuan")->GetComponent<engine::Button>();
  }
};

class ExchangeOfflineTest : public ExchangeOfflineFixture {
 protected:
  void SetUp() override {
    ExchangeOfflineFixture::SetUp();
    std::string error;
    ASSERT_TRUE(server_.Start(dataDir_ + "-opserver", &error)) << error;
  }
  // The orders the goods-order service keeps for this device.
  size_t ServerOrders() {
    httplib::Client client("127.0.0.1", server_.port());
    auto res = client.Get("/quindar/order/list?userId=" + UserData::GetUserID());
    if (!res || res->status != 200) return 0;
    auto body = nlohmann::json::parse(res->body, nullptr, false);
    return body.contains("data") ? body["data"].size() : 0;
  }
  InProcessOperatorServer server_;
};

TEST_F(ExchangeOfflineTest, OneOrderWithTheAddressLowersThePointsByTheConfirmedPrice) {
  constexpr int kPrice = 300;
  BootWith(server_.GameConfigJson(), 1000, false);
  const size_t start = engine::Log::Count();
  OpenList();
  ASSERT_FALSE(GoodsRows().empty());
  Do("expect text PanelDuiHuan/Score/Value 1,000");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "goods list";
  OpenGood(kPrice);
  Do("expect text PanelDuiHuanDetail/Info/Price/Value " + std::to_string(kPrice));
  Do("expect active PanelDuiHuanDetail/BtnDuiHuan");
  EXPECT_EQ(TextOf("PanelDuiHuanDetail/Address/Info"), "");

  // No address yet: the order asks for one.
  Do("tap PanelDuiHuanDetail@ClickDuiHuan");
  Do("expect text PanelHintMessage/Msg 请完善地址信息");
  Do("expect inactive PanelMessageMiddle");

  // The address panel checks its fields in order.
  Do("tap PanelDuiHuanDetail@ClickEditAddress");
  Do("wait 0.5");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "address panel";
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"", "请输入姓名"},
      {"type PanelAddress/Card/Name/Input " + std::string(kExchangeName), "请输入手机号"},
      {"type PanelAddress/Card/Phone/Input 12345", "请输入正确的手机号"},
      {"type PanelAddress/Card/Phone/Input " + std::string(kExchangePhone), "请输入收货人地址"},
  };
  for (const auto& [typing, hint] : steps) {
    if (!typing.empty()) Do(typing);
    Do("tap PanelAddress@ClickSave");
    Do("expect text PanelHintMessage/Msg " + hint);
    Do("expect active PanelAddress");
  }
  Do("type PanelAddress/Card/Detail/Input " + std::string(kExchangeAddress));
  Do("tap PanelAddress@ClickSave");
  Do("expect inactive PanelAddress");
  EXPECT_EQ(UserData::GetPhone(), kExchangePhone);
  Do("frames 1");
  EXPECT_EQ(TextOf("PanelDuiHuanDetail/Address/Info"), std::string("收货人:") + kExchangeName +
                                                           "\n手机号码:" + kExchangePhone +
                                                           "\n邮寄地址:" + kExchangeAddress);

  // The confirmation, cancelled: nothing is sent.
  size_t mark = engine::Log::Count();
  Do("tap PanelDuiHuanDetail@ClickDuiHuan");
  Do("wait 0.3");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "confirmation";
  Do("tap PanelMessageMiddle@ClickClose");
  Settle();
  EXPECT_EQ(Requests(mark, "/quindar/order/submit"), 0);

  // Confirmed: one order, the price taken once.
  mark = engine::Log::Count();
  ConfirmOrder(false);
  EXPECT_EQ(Requests(mark, "/quindar/order/submit"), 1);
  EXPECT_EQ(ServerOrders(), 1u);
  EXPECT_EQ(UserData::GetTotalScore(), 700);
  Do("expect store TOTAL_SCORE 700");
  EXPECT_EQ(TextOf("PanelMessageMiddle/Body/Msg"), "恭喜提交成功.\n可在兑换列表查询兑换进度");
  Do("tap PanelMessageMiddle@ClickOk");
  Do("expect active PanelDuiHuanDetail/BtnDuiHuan");  // 700 points buy it again

  // The orders list shows it, not yet shipped.
  Do("tap PanelDuiHuanDetail@ClickBack");
  Do("tap PanelDuiHuan@ClickGoodExchange");
  Do("wait 0.5");
  Settle();
  auto orders = Rows<ExchangeGoodRecordItemCom>("PanelDuiHuanResult", [](const auto&) { return true; });
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "orders";
  TapRow("PanelDuiHuanResult", orders[0]);
  Do("wait 0.5");
  Do("expect text PanelExchangeDetail/Order/Status/Value 未发货");
  Do("expect text PanelExchangeDetail/Info/Price/Value " + std::to_string(kPrice));
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "order detail";

  // The operator ships it: the list shown again says so.
  const int orderId = orders[0]->GetComponent<ExchangeGoodRecordItemCom>()->mExchangeRecord->id;
  std::string out;
  ASSERT_TRUE(server_.Operator({"ship-service-order", std::to_string(orderId)}, &out)) << out;
  Do("tap PanelExchangeDetail@ClickBack");
  Do("wait 0.5");
  Do("tap PanelDuiHuanResult@ClickHome");
  Do("wait 0.5");
  Do("tap PanelDuiHuan@ClickGoodExchange");
  Do("wait 0.5");
  Settle();
  orders = Rows<ExchangeGoodRecordItemCom>("PanelDuiHuanResult", [](const auto&) { return true; });
  ASSERT_EQ(orders.size(), 1u);
  TapRow("PanelDuiHuanResult", orders[0]);
  Do("wait 0.5");
  Do("expect text PanelExchangeDetail/Order/Status/Value 已发货");

  // Name, phone and address went to the service, never to the log.
  for (const std::string& line : engine::Log::Since(start))
    for (const char* secret : {kExchangeName, kExchangePhone, kExchangeAddress, "%E5%BC%A0"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// A goods-order service that answers as told: one good, and orders refused, failed or slow.
class ExchangeStandInTest : public ExchangeOfflineFixture {
 protected:
  void SetUp() override {
    ExchangeOfflineFixture::SetUp();
    auto& s = service_.server();
    s.Get("/quindar/goods/list", [this](const httplib::Request& req, httplib::Response& res) {
      service_.Record(req);
      if (slowList_) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content(R"({"flag":true,"code":0,"desc":"","data":[{"id":7,"name":"跳绳","price":300,)"
                      R"("summary":"计数跳绳","detail":"轻巧耐用。","priceExpress":0},)"
                      R"({"id":8,"name":"钥匙扣","price":100,"summary":"卡通钥匙扣","priceExpress":5}]})",
                      "application/json");
    });
    s.Get("/quindar/order/submit", [this](const httplib::Request& req, httplib::Response& res) {
      service_.Record(req);
      // Slow enough for the order button to be pressed again before the outcome.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      res.status = submitStatus_;
      res.set_content(submitBody_, "application/json");
    });
    service_.Start();
    config_ = R"({"release": true, "channelId": "desktop", "goodsOrderUrl": ")" + service_.Url("") + R"("})";
  }
  int Count(const std::string& path) {
    int n = 0;
    for (const auto& seen : service_.Requests()) n += seen.path == path;
    return n;
  }

  LoopbackServer service_;
  std::string config_;
  std::atomic<bool> slowList_ = false;
  std::atomic<int> submitStatus_ = 200;
  std::string submitBody_ = R"({"flag":true,"code":0,"desc":"提交成功"})";
};

TEST_F(ExchangeStandInTest, TheConfirmedGoodIsPaidOnceWhateverThePanelShowsByThen) {
  BootWith(config_, 1000, true);
  OpenList();
  OpenGood(300);
  ConfirmOrder(true);  // pressed again meanwhile: still one order
  EXPECT_EQ(Count("/quindar/order/submit"), 1);
  EXPECT_EQ(UserData::GetTotalScore(), 700);
  Do("expect store TOTAL_SCORE 700");
  Do("tap PanelMessageMiddle@ClickOk");

  // Confirmed, then another good opened while the order is on its way: the confirmed one is paid.
  Do("tap PanelDuiHuanDetail@ClickDuiHuan");
  Do("wait 0.3");
  Do("tap PanelMessageMiddle@ClickOk");
  Do("tap PanelDuiHuanDetail@ClickBack");
  OpenGood(100);
  Do("expect text PanelDuiHuanDetail/Info/Express/Value 5");
  Settle();
  EXPECT_EQ(Count("/quindar/order/submit"), 2);
  EXPECT_EQ(UserData::GetTotalScore(), 400);
  const auto& orders = service_.Requests();
  EXPECT_EQ(orders.back().params.find("productId")->second, "7");
  Do("tap PanelMessageMiddle@ClickOk");
  Do("expect active PanelDuiHuanDetail/BtnDuiHuan");  // 400 points still buy the 100 one

  // The points are checked again at the confirmation: gone meanwhile, nothing is sent.
  Do("tap PanelDuiHuanDetail@ClickDuiHuan");
  Do("wait 0.3");
  UserData::RemoveTotalScore(350);
  Do("tap PanelMessageMiddle@ClickOk");
  Do("expect text PanelHintMessage/Msg 金币不足，赶快答题");
  Settle();
  EXPECT_EQ(Count("/quindar/order/submit"), 2);
  EXPECT_EQ(UserData::GetTotalScore(), 50);
  Do("expect active PanelDuiHuanDetail/BtnCantDuiHuan");
}

TEST_F(ExchangeStandInTest, ARefusedOrFailedOrderChangesNothing) {
  BootWith(config_, 1000, true);
  OpenList();
  OpenGood(300);
  struct Case {
    const char* what;
    int status;
    const char* body;
  };
  for (const Case& c :
       {Case{"refused", 200, R"({"flag":false,"code":3,"desc":"库存不足"})"},
        Case{"flag without code 0", 200, R"({"flag":true,"code":1,"desc":""})"},
        Case{"server error", 500, R"({"message":"busy"})"}, Case{"not JSON", 200, "<html>"}}) {
    SCOPED_TRACE(c.what);
    submitStatus_ = c.status;
    submitBody_ = c.body;
    const int before = Count("/quindar/order/submit");
    ConfirmOrder(true);
    EXPECT_EQ(Count("/quindar/order/submit"), before + 1);
    EXPECT_EQ(UserData::GetTotalScore(), 1000);
    Do("expect inactive PanelMessageMiddle");
    EXPECT_TRUE(OrderButton()->IsInteractable());
  }
  // No service at all: the same.
  service_.Stop();
  ConfirmOrder(false);
  Do("expect inactive PanelMessageMiddle");
  EXPECT_EQ(UserData::GetTotalScore(), 1000);
  Do("expect active PanelDuiHuanDetail/BtnDuiHuan");
}

TEST_F(ExchangeStandInTest, AListArrivingAfterThePanelWasLeftBuildsNothingAndIsAskedForAgain) {
  BootWith(config_, 1000, false);
  slowList_ = true;
  const size_t mark = engine::Log::Count();
  Do("tap PanelMain@ClickDuiHuan");
  Do("key back");
  Settle();
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "goods list reply dropped:"));
  EXPECT_TRUE(GoodsRows().empty());
  slowList_ = false;
  OpenList();
  EXPECT_EQ(Count("/quindar/goods/list"), 2);
  EXPECT_EQ(GoodsRows().size(), 2u);
  // Once built, the list stays: a later showing asks for nothing.
  Do("key back");
  Do("wait 0.5");
  OpenList();
  EXPECT_EQ(Count("/quindar/goods/list"), 2);
  EXPECT_EQ(GoodsRows().size(), 2u);
}

TEST_F(ExchangeStandInTest, AServiceOutsideHttpsOrLoopbackIsNotAsked) {
  // The order would carry the name, phone and address in the clear.
  BootWith(R"({"release": true, "channelId": "desktop", "goodsOrderUrl": "http://192.0.2.10:8090"})", 1000,
           true);
  const size_t mark = engine::Log::Count();
  OpenList();
  EXPECT_TRUE(
      engine::Log::ContainsSince(mark, "Config refused: goodsOrderUrl needs https or a loopback address"));
  EXPECT_FALSE(engine::Log::ContainsSince(mark, "request url:"));
  EXPECT_TRUE(GoodsRows().empty());
}

TEST_F(ExchangeStandInTest, LeavingTheAddressPanelAsksOnlyWhenSomethingIsTyped) {
  BootWith(config_, 0, false);
  OpenList();
  OpenGood(300);
  Do("tap PanelDuiHuanDetail@ClickEditAddress");
  Do("wait 0.5");
  Do("tap PanelAddress@ClickBack");  // all empty: closes without a question
  Do("expect inactive PanelAddress");
  Do("expect inactive PanelMessageMiddle");
  Do("tap PanelDuiHuanDetail@ClickEditAddress");
  Do("wait 0.5");
  Do("type PanelAddress/Card/Name/Input 李");
  Do("tap PanelAddress@ClickBack");
  Do("wait 0.3");
  Do("expect text PanelMessageMiddle/Body/Msg 放弃修改用户信息?");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "leave question";
  Do("tap PanelMessageMiddle@ClickOk");
  Do("expect inactive PanelAddress");
  EXPECT_EQ(UserData::GetName(), "");  // nothing was saved
}

}  // namespace

#endif  // BT_OPERATOR_SERVER_SETTINGS

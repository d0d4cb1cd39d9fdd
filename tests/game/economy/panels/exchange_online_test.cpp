// The goods exchange of the Lorvane flavour against the real operator server (in-process on a
// loopback port, its catalogue in two pages), played through the screens after a sign-in that
// pays 1000 points: the pages and their "more" row, the 800-point good, the order (cancelled, then
// confirmed once), the points the server leaves, the orders list, and a restart.
#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/DesktopAdStage.h"
#include "economy/net/AsyncImageDownload.h"
#include "economy/panels/TransGoodItemCom.h"
#include "economy/panels/UIPanelDuiHuanOnline.h"
#include "energy/ShopItemCom.h"
#include "engine/automation/readability_check.h"
#include "engine/core/log.h"
#include "engine/services/http_client.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/support/lorvane_scene_fixture.h"
#include "platform/DesktopHostBridge.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

namespace {

class ExchangeOnlineTest : public LorvaneSceneTest {
 protected:
  void SetUp() override {
    LorvaneSceneTest::SetUp();
    BootToMainMenu();
  }

  // Logs in, takes the first-login red packet and signs in for today's 1000 points.
  void LogInAndSignIn() {
    DesktopAdStage::next.outcome = DesktopAdStage::Outcome::NoAnswer;  // no video covers the screens
    AgreeAndLogInFromPrivacy();
    Do("wait 0.4");
    Do("tap PanelCashReward@ClickGetCash");
    Settle();
    Do("wait 0.4");
    Do("tap PanelCashReward@ClickClose");
    Do("wait 0.4");
    Do("tap PanelMain@ClickSign");
    Do("wait 0.5");
    Settle();
    Do("tap PanelSign@ClickSign");
    Settle();
    Do("key back");
    Do("wait 0.5");
    ASSERT_EQ(UserData::GetTotalScore(), 1000);
  }
  int Requests(size_t mark, const std::string& path) {
    int n = 0;
    for (const std::string& line : engine::Log::Since(mark))
      if (line.find("request url:") != std::string::npos && line.find(path) != std::string::npos) ++n;
    return n;
  }
  template <class Row>
  std::vector<engine::Node*> Rows(const std::string& panel) {
    std::vector<engine::Node*> rows;
    for (engine::Node* child : Panel(panel)->Find("ScrollView/Viewport/Content")->children())
      if (child->GetComponent<Row>() && child->activeSelf() && !child->destroyPending())
        rows.push_back(child);
    return rows;
  }
  UIPanelDuiHuanOnline* List() { return Panel("PanelDuiHuan")->GetComponent<UIPanelDuiHuanOnline>(); }
  // Drags the list, as a finger does, until `row` lies inside the list's viewport (panel sizes are
  // reference pixels: the canvas is not scaled in tests).
  void ScrollTo(const std::string& panel, engine::Node* row) {
    const std::string list = panel + "/ScrollView/Viewport";
    engine::Node* viewport = driver_->FindTarget(list);
    for (int i = 0; i < 8; ++i) {
      float dy =
          engine::ScriptDriver::CenterOnScreen(row).y - engine::ScriptDriver::CenterOnScreen(viewport).y;
      if (std::abs(dy) + row->Size().y / 2 <= viewport->Size().y / 2 + 1) return;
      Do(dy < 0 ? "drag " + panel + "/ScrollView " + panel + "/Header 0.4"
                : "drag " + panel + "/ScrollView " + panel + "/BtnHome 0.4");
      Do("wait 1.5");  // the list glides to a stop
    }
    FAIL() << "the row never came into view";
  }
  // Taps a row where a finger would: rows share their template's name, so they are aimed at through
  // the viewport.
  void TapRow(const std::string& panel, engine::Node* row) {
    ScrollTo(panel, row);
    const std::string viewport = panel + "/ScrollView/Viewport";
    engine::Vec2 at = engine::ScriptDriver::CenterOnScreen(row);
    engine::Vec2 from = engine::ScriptDriver::CenterOnScreen(driver_->FindTarget(viewport));
    Do("press " + viewport + " " + std::to_string(at.x - from.x) + " " + std::to_string(at.y - from.y));
    Do("release");
  }
  void OpenOrders() {
    Do("tap PanelDuiHuan@ClickGoodExchange");
    Do("wait 0.5");
    Settle();
  }
};

TEST_F(ExchangeOnlineTest, PagesOrderPointsAndOrdersAfterASignIn) {
  const size_t start = engine::Log::Count();
  LogInAndSignIn();
  Do("tap PanelMain@ClickDuiHuan");
  Do("wait 0.5");
  Settle();
  Do("expect text PanelDuiHuan/Score/Value 1,000");
  ASSERT_EQ(Rows<ShopItemCom>("PanelDuiHuan").size(), 4u);
  ASSERT_NE(List()->objItemMore.get(), nullptr);  // after the page's last good
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "first page";

  // "More" brings the second page; pressed twice in one frame, it asks once.
  ScrollTo("PanelDuiHuan", List()->objItemMore.get());
  size_t mark = engine::Log::Count();
  List()->ClickViewMore();
  List()->ClickViewMore();
  Settle();
  EXPECT_EQ(Requests(mark, "/good/query_good/"), 1);
  ASSERT_EQ(Rows<ShopItemCom>("PanelDuiHuan").size(), 7u);  // one good is off sale
  ASSERT_NE(List()->objItemMore.get(), nullptr);
  // The last page: "没有更多了", and no request.
  mark = engine::Log::Count();
  TapRow("PanelDuiHuan", List()->objItemMore.get());
  Do("expect text PanelHintMessage/Msg 没有更多了");
  Settle();
  EXPECT_EQ(Requests(mark, "/good/query_good/"), 0);
  EXPECT_EQ(List()->objItemMore.get(), nullptr);

  // No orders yet.
  OpenOrders();
  Do("expect active PanelDuiHuanResult/Hint");
  Do("expect text PanelHintMessage/Msg 暂无兑换记录");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "no orders";
  Do("tap PanelDuiHuanResult@ClickHome");
  Do("wait 0.5");

  // The 800-point good, postage 0.
  engine::Node* cup = Rows<ShopItemCom>("PanelDuiHuan").front();
  ASSERT_EQ(cup->GetComponent<ShopItemCom>()->mGoodEntity->price, 800);
  TapRow("PanelDuiHuan", cup);
  Do("wait 0.5");
  Settle();
  Do("expect text PanelDuiHuanDetail/Info/Express/Value 运费0元");
  // Its picture came from the server once and is kept in the picture cache.
  const std::string picture = cup->GetComponent<ShopItemCom>()->mGoodEntity->posterBig;
  ASSERT_TRUE(StepUntil([this] { return AsyncImageDownload::GetInstance()->downloading() == 0; }));
  Do("frames 2");
  EXPECT_TRUE(std::filesystem::is_regular_file(AsyncImageDownload::GetInstance()->CachePath(picture)))
      << picture;
  EXPECT_EQ(
      Panel("PanelDuiHuanDetail")->Find("Cover/Picture")->GetComponent<engine::Image>()->sprite.path,
      "ImageCache/" +
          std::filesystem::path(AsyncImageDownload::GetInstance()->CachePath(picture)).filename().string());
  Do("expect text PanelDuiHuanDetail/Info/Price/Value 800");
  Do("expect active PanelDuiHuanDetail/BtnDuiHuan");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "detail";
  Do("tap PanelDuiHuanDetail@ClickDuiHuanOnline");
  Do("expect text PanelHintMessage/Msg 请完善地址信息");

  Do("tap PanelDuiHuanDetail@ClickEditAddress");
  Do("wait 0.5");
  Do("type PanelAddress/Card/Name/Input 王小明");
  Do("type PanelAddress/Card/Phone/Input 13900001111");
  Do("type PanelAddress/Card/Detail/Input 上海市浦东新区世纪大道100号");
  Do("tap PanelAddress@ClickSave");
  Do("expect inactive PanelAddress");

  // Cancelled: nothing is sent. Confirmed: one order, and the server's balance comes back.
  mark = engine::Log::Count();
  Do("tap PanelDuiHuanDetail@ClickDuiHuanOnline");
  Do("wait 0.3");
  Do("expect text PanelMessageMiddle/Body/Msg 确认提交");
  Do("tap PanelMessageMiddle@ClickClose");
  Settle();
  EXPECT_EQ(Requests(mark, "/trans/add_good_trans/"), 0);
  Do("tap PanelDuiHuanDetail@ClickDuiHuanOnline");
  Do("wait 0.3");
  Do("tap PanelMessageMiddle@ClickOk");
  Settle();
  EXPECT_EQ(Requests(mark, "/trans/add_good_trans/"), 1);
  EXPECT_EQ(UserData::GetTotalScore(), 200);
  EXPECT_EQ(Top("PanelMessageMiddle/Body/Msg")->GetComponent<engine::Text>()->GetText(),
            "恭喜提交成功.\n可在兑换列表查询兑换进度");
  Do("tap PanelMessageMiddle@ClickOk");
  Do("expect active PanelDuiHuanDetail/BtnCantDuiHuan");  // 200 points do not buy it again

  // The orders list: the one order, not shipped yet.
  Do("tap PanelDuiHuanDetail@ClickBack");
  OpenOrders();
  auto orders = Rows<TransGoodItemCom>("PanelDuiHuanResult");
  ASSERT_EQ(orders.size(), 1u);
  Do("expect inactive PanelDuiHuanResult/Hint");
  TapRow("PanelDuiHuanResult", orders[0]);
  Do("wait 0.5");
  Do("expect text PanelExchangeDetail/Order/Status/Value 未发货");
  Do("expect text PanelExchangeDetail/Info/Price/Value 800");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "order detail";

  // The operator ships it: the list shown again says so.
  std::string out;
  ASSERT_TRUE(server_.Operator(
      {"ship-order", orders[0]->GetComponent<TransGoodItemCom>()->mGoodTransEntity->id}, &out))
      << out;
  Do("tap PanelExchangeDetail@ClickBack");
  Do("wait 0.5");
  Do("tap PanelDuiHuanResult@ClickHome");
  Do("wait 0.5");
  OpenOrders();
  orders = Rows<TransGoodItemCom>("PanelDuiHuanResult");
  ASSERT_EQ(orders.size(), 1u);
  TapRow("PanelDuiHuanResult", orders[0]);
  Do("wait 0.5");
  Do("expect text PanelExchangeDetail/Order/Status/Value 已发货");

  // Shown and hidden again before its reply arrives: the reply builds nothing.
  Do("tap PanelExchangeDetail@ClickBack");
  Do("wait 0.5");
  Do("tap PanelDuiHuanResult@ClickHome");
  Do("wait 0.5");
  mark = engine::Log::Count();
  UIManager::OpenUI("PanelDuiHuanResult", false);
  UIManager::CloseUI(Panel("PanelDuiHuanResult"));
  Settle();
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "order list reply dropped:"));
  EXPECT_TRUE(Rows<TransGoodItemCom>("PanelDuiHuanResult").empty());

  // Name, phone and address went to the server, never to the log.
  for (const std::string& line : engine::Log::Since(start))
    for (const char* secret : {"王小明", "13900001111", "世纪大道"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;

  // A restart keeps the points the server left.
  driver_.reset();
  engine_.reset();
  UserInfoEntity::Instance.reset();
  BootToMainMenu();
  EXPECT_EQ(UserData::GetTotalScore(), 200);
  Do("tap PanelMain@ClickDuiHuan");
  Do("wait 0.5");
  Settle();
  Do("expect text PanelDuiHuan/Score/Value 200");
}

// The two scripts of tools/operator-server/scripts/ that show the exchange, with the operator's
// shipping between them, as the README runs them (every screenshot checked for readability).
TEST_F(ExchangeOnlineTest, TheScriptsPlayTheExchangeInTwoRuns) {
  const std::string scripts = std::string(BT_SOURCE_DIR) + "/tools/operator-server/scripts/";
  driver_->screenshotDir = dataDir_ + "-shots";
  ASSERT_TRUE(driver_->RunFile(scripts + "lorvane-exchange-first-run.txt")) << driver_->error();
  std::string out;
  ASSERT_TRUE(server_.Operator({"ship-order", "1"}, &out)) << out;
  driver_.reset();
  engine_.reset();
  UserInfoEntity::Instance.reset();
  Boot(assets_);
  driver_->screenshotDir = dataDir_ + "-shots";
  ASSERT_TRUE(driver_->RunFile(scripts + "lorvane-exchange-second-run.txt")) << driver_->error();
  EXPECT_EQ(driver_->screenshots().size(), 1u);
  std::error_code ec;
  std::filesystem::remove_all(dataDir_ + "-shots", ec);
}

}  // namespace

#endif  // BT_OPERATOR_SERVER_SETTINGS

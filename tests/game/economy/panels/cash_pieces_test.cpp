// The device-kept flavour's cash pieces on the booted game: the withdrawal panel, the red-packet
// badge, panel and banner, and the rules of the coin effects and the counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/panels/GoldAddAni1.h"
#include "economy/panels/GoldAddAni2.h"
#include "economy/panels/MoneyCom.h"
#include "economy/panels/RedbagHints.h"
#include "economy/panels/UIBannerRedbagHint.h"
#include "economy/panels/UIPanelGongZhongHao.h"
#include "economy/panels/UIPanelTiXian.h"
#include "engine/automation/readability_check.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/services/sound.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "platform/HostBridge.h"
#include "shell/UserData.h"

namespace {

// The texts depend on the level modulo 10. Level 23 gives progress 3/10 with 7 levels to go, and
// level 9 gives 9/10 with 1 to go. At a remainder of 0, as with level 20, the hint says that this
// very level pays out instead of counting 10 more.
TEST(RedbagHintTexts, CountTheLevelsToTheNextRedPacket) {
  struct Case {
    int level;
    const char* panel;
    const char* banner;
    const char* progress;
  };
  const Case cases[] = {
      {20, "<color=yellow>玩完这关奖励现金红包</color>", "<color=yellow>玩完这关奖励现金红包</color>",
       "<color=yellow>现金</color> 0/10"},
      {23, "还有7关可领取现金", "再玩<color=yellow>7关</color>奖励现金红包",
       "<color=yellow>现金</color> 3/10"},
      {9, "还有1关可领取现金", "再玩<color=yellow>1关</color>奖励现金红包",
       "<color=yellow>现金</color> 9/10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RedbagPanelHint(c.level), c.panel) << c.level;
    EXPECT_EQ(RedbagBannerHint(c.level), c.banner) << c.level;
    EXPECT_EQ(RedbagProgressHint(c.level), c.progress) << c.level;
  }
}

TEST(CoinFlightRules, ArcBendsAtMostFiftyAndCountsTakeTheDistanceEitherWay) {
  struct Case {
    float targetX, midX;
  };
  // The flight starts at x = 0. A target more than 50 away bends the arc at 50 on its own side, so
  // 60 gives 50 and not 30; a nearer one uses half the distance, so 40 gives 20 and -20 gives -10.
  for (const Case c : {Case{300, 50}, Case{60, 50}, Case{40, 20}, Case{-20, -10}, Case{-400, -50}}) {
    engine::Vec3 m = GoldAddAni2::MidPoint({0, 10, 0}, {c.targetX, -200, 0});
    EXPECT_FLOAT_EQ(m.x, c.midX) << c.targetX;
    EXPECT_FLOAT_EQ(m.y, 110);
  }
  // The speed is the time per unit, multiplied by the absolute distance: 0.01 * |100 - 0| = 1
  // second.
  EXPECT_FLOAT_EQ(MoneyCom::CountDuration(0.01f, 0, 100), 1.0f);  // 0.00元 to 1.00元
  EXPECT_FLOAT_EQ(MoneyCom::CountDuration(0.01f, 100, 0), 1.0f);  // counting down as long
}

class CashPiecesTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Consent has to be in place before the boot, so that the boot can run straight through to the
    // main menu.
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
  }
};

TEST_F(CashPiecesTest, OfflineWithdrawalShowsLocalCashAndOnlyEncourages) {
  // Cash is kept in hundredths of a yuan, so 1234 is shown as 12.34元.
  UserData::AddTotalCash(1234);
  Do("tap PanelMain@ClickTiXian");
  Do("wait 0.5");
  ASSERT_NE(Panel("PanelTiXian")->GetComponent<UIPanelTiXian>(), nullptr);
  Do("expect text PanelTiXian/Balance/Money 12.34元");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "offline withdrawal";
  auto* panel = Panel("PanelTiXian")->GetComponent<UIPanelTiXian>();
  // The first tile is selected when the panel opens. Tapping another must switch this one off, so
  // that just one amount looks chosen.
  EXPECT_EQ(panel->imageMoneyArray[0]->sprite.path, "Sprite/Cash/tile_on");
  Do("tap PanelTiXian/Tiles/Tile2");
  EXPECT_EQ(panel->imageMoneyArray[0]->sprite.path, "Sprite/Cash/tile_off");
  EXPECT_EQ(panel->imageMoneyArray[2]->sprite.path, "Sprite/Cash/tile_on");
  Do("tap PanelTiXian@ClickWeChat");
  // Choosing WeChat dims the other payment icon to 0.4 and leaves the chosen one at full
  // brightness.
  EXPECT_FLOAT_EQ(panel->imageAliPayIcon->color.r, 0.4f);
  EXPECT_FLOAT_EQ(panel->imageWeChatIcon->color.r, 1.0f);
  EXPECT_NEAR(panel->textAliPay->color.a, 0.627451f, 1e-6);
  Do("tap PanelTiXian@ClickTiXianMoney");
  // Offline, the withdraw button leads to no payout, only to a message urging the player to answer
  // questions and earn cash.
  Do("expect text PanelHintMessage/Msg 赶快去答题赚现金");
}

TEST_F(CashPiecesTest, RedPacketBadgePanelAndBanner) {
  UserData::SetCurrentLevel(23);
  // One frame lets the badge pick up the new level before its text and ring are read. Level 23
  // fills the ring to 3/10.
  Do("frames 1");
  Do("expect text PanelMain/RedBag/Progress <color=yellow>现金</color> 3/10");
  EXPECT_FLOAT_EQ(Panel("PanelMain")->Find("RedBag/Ring")->GetComponent<engine::Image>()->fillAmount, 0.3f);
  Do("tap PanelMain@ClickOpen");
  Do("wait 0.4");
  Do("expect text PanelRedbag/Body/Hint 还有7关可领取现金");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "red packet";
  Do("tap PanelRedbag@ClickClose");
  Do("frames 1");
  EXPECT_FALSE(Shown("PanelRedbag"));

  // No energy: the start button opens the energy-empty panel with the 10-second banner.
  UserData::RemoveEnergy(UserData::GetEnergy());
  Do("tap PanelMain@ClickStartGame");
  Do("frames 2");
  Do("expect active PanelEnergyEmpty/RedbagBanner");
  Do("expect text PanelEnergyEmpty/RedbagBanner/Hint 再玩<color=yellow>7关</color>奖励现金红包");
  Do("expect text PanelEnergyEmpty/RedbagBanner/Seconds 10秒");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "banner";
  Do("wait 3.5");
  // About 6.5 seconds remain and the label shows 7, so the countdown rounds up.
  Do("expect text PanelEnergyEmpty/RedbagBanner/Seconds 7秒");
  // Started again while it runs: back to 10 seconds.
  UIBannerRedbagHint::CheckShowRedbagHint(Panel("PanelEnergyEmpty"));
  Do("frames 1");
  Do("expect text PanelEnergyEmpty/RedbagBanner/Seconds 10秒");
  // Had the restart not reset the timer, the banner would be gone by now. It is still up after 9.5
  // seconds and gone 0.6 later, just past the full 10.
  Do("wait 9.5");
  Do("expect active PanelEnergyEmpty/RedbagBanner");
  Do("wait 0.6");
  Do("expect inactive PanelEnergyEmpty/RedbagBanner");
}

TEST_F(CashPiecesTest, StraightCoinFlightCallsBackOnceAndRemovesItself) {
  engine::Node* layer = engine::FindNode("CanvasEffect");
  ASSERT_NE(layer, nullptr);
  engine::Node* target = engine::Node::Create("Target", layer);
  target->SetLocalPosition({200, 300, 0});
  engine::Node* effect = engine::Node::Create("Coins", layer);
  // The children of the effect node are the coins that fly.
  for (int i = 0; i < 3; ++i) engine::Node::Create("Coin", effect);
  auto* coins = effect->AddComponent<GoldAddAni1>();
  coins->transTarget = target;
  int calls = 0;
  coins->action = [&calls] { ++calls; };
  // The effect destroys itself, so the raw pointer is good only until the flight ends. The Ref
  // turns null at that point and can be checked afterwards.
  engine::Ref<engine::Node> effectRef(effect);
  Do("frames 2");
  EXPECT_FALSE(effect->child(2)->activeSelf());  // the last coin waits its turn
  Do("wait 0.55");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(effectRef.get(), nullptr);
}

}  // namespace

namespace {

// The README's cash tour of the device-kept flavour, played as a player would on a fresh folder.
class CashTourTest : public GameSceneTest {};

TEST_F(CashTourTest, TaskRedPacketAndBannerPlayWithTheirScreenshots) {
  // Set before the boot so that the whole tour, start-up included, sees the same moment. The clock
  // is shared, so it is released at the end for the tests that follow.
  engine::WallClock::SetFixed(1709629200);
  Boot();
  driver_->screenshotDir = dataDir_ + "/shots";
  EXPECT_TRUE(driver_->RunFile(std::string(BT_SOURCE_DIR) + "/tests/game/economy/panels/cash_tour.txt"))
      << driver_->error();
  // The count ties this test to the script: adding or removing a screenshot there means changing
  // the number here.
  EXPECT_EQ(driver_->screenshots().size(), 4u);
  engine::WallClock::Release();
}

}  // namespace

namespace {

TEST_F(CashPiecesTest, CounterCountsEitherWayInItsTimeAndArcCoinsEachSoundAndReport) {
  engine::Node* layer = engine::FindNode("CanvasEffect");
  ASSERT_NE(layer, nullptr);
  engine::Node* counter = engine::Node::Create("Counter", layer);
  auto* text = counter->AddComponent<engine::Text>();
  auto* money = counter->AddComponent<MoneyCom>();
  money->textMoney = text;
  money->bCash = true;
  // At 0.01 seconds per unit, the 100 units below take one second. The count is therefore still
  // running after 0.5 seconds and finished after 1.05.
  money->speed = 0.01f;
  money->RefreshUI(0);
  int ended = 0;
  money->SetTargetCount(
      100, [&ended] { ++ended; }, false);
  Do("wait 0.5");
  EXPECT_EQ(ended, 0);
  Do("wait 0.55");
  EXPECT_EQ(text->text, "1.00元");
  // The end callback has run once; the second count brings the total to 2, so neither count may
  // report twice.
  EXPECT_EQ(ended, 1);
  money->SetTargetCount(
      0, [&ended] { ++ended; }, false);  // counting down takes as long
  Do("wait 0.5");
  EXPECT_EQ(ended, 1);
  EXPECT_NE(text->text, "0.00元");
  Do("wait 0.55");
  EXPECT_EQ(text->text, "0.00元");
  EXPECT_EQ(ended, 2);

  // Arc flight: every coin sets off with the coin sound and reports its landing; the effect goes.
  engine::Node* start = engine::Node::Create("Start", layer);
  engine::Node* bag = engine::Node::Create("Bag", layer);
  bag->SetLocalPosition({300, -200, 0});
  engine::Node* effect = engine::Node::Create("Arc", layer);
  for (int i = 0; i < 3; ++i) engine::Node::Create("Coin", effect);
  auto* arc = effect->AddComponent<GoldAddAni2>();
  arc->transStart = start;
  arc->transTarget = bag;
  int landed = 0, done = 0;
  arc->actionOneGoldCompelete = [&landed] { ++landed; };
  // Stores how many coins had landed when the final callback ran. It would be less than 3 if that
  // callback came before the last coin's report.
  arc->action = [&done, &landed] { done = landed; };
  engine::Ref<engine::Node> effectRef(effect);
  // Marked before the flight, so that only sounds played from here on are counted.
  const size_t mark = engine_->Get<engine::SoundSystem>().Mark();
  Do("wait 0.65");
  EXPECT_EQ(landed, 3);
  EXPECT_EQ(done, 3);  // after the last coin's report
  EXPECT_EQ(effectRef.get(), nullptr);
  int coins = 0;
  for (const auto& p : engine_->Get<engine::SoundSystem>().PlayedSince(mark)) coins += p.name == "coin";
  EXPECT_EQ(coins, 3);
}

TEST_F(CashPiecesTest, FollowingTheOfficialAccountCopiesOpensWeChatAndRemembersIt) {
  engine::Node* panel = engine::Node::Create("GongZhongHao", engine::FindNode("CanvasTop"));
  auto* name = engine::Node::Create("Name", panel)->AddComponent<engine::Text>();
  name->text = "脑洞大挑战";
  auto* gzh = panel->AddComponent<UIPanelGongZhongHao>();
  gzh->textContent = name;
  // Drops the calls made during the boot, so that those found below come from the click alone.
  host_.ClearCalls();
  gzh->ClickAttention();
  ASSERT_EQ(host_.CallsOf(hostclass::kUtilSystem, "copyText").size(), 1u);
  EXPECT_EQ(host_.CallsOf(hostclass::kUtilSystem, "copyText")[0].args,
            std::vector<std::string>{"脑洞大挑战"});
  bool opened = false;
  // Looks through the arguments of every host call, so the test depends on the event being sent
  // and not on which host method carries it.
  for (const HostCall& call : host_.calls())
    for (const std::string& arg : call.args) opened |= arg == "EVENT_WX_APP_OPEN";
  EXPECT_TRUE(opened);
  EXPECT_TRUE(UserData::HasAttentionGzh());
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

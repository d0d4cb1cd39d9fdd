// The settings panel (switches, pages, host calls, the WeChat profile copy) and the four-page guide,
// on the booted game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/image.h"
#include "game/hub/hub_fixture.h"
#include "shell/ColorUtil.h"
#include "shell/Events.h"
#include "shell/UIPanelGuide.h"
#include "shell/UIPanelSettings.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

namespace {

// Drives the booted game with scripted taps and compares what the panels show with what was
// stored, what the host was called with and what the device opened. Both fixtures boot past the
// privacy step; one then leaves the settings panel open for its tests, the other stays on the main
// menu so that the guide is opened by the test. Waits between taps let slides and toasts run
// before the next check. Profile answers take another route: they are published on the event bus
// and read back from the user record.
class SettingsPanelTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    BootPastPrivacy();
    Do("tap PanelMain@ClickSettings");
    Do("wait 0.5");
  }
  // The path must exist below the panel, because the node found is used without a null check.
  bool On(const std::string& path) { return Panel("PanelSettings")->Find(path)->activeSelf(); }
};

TEST_F(SettingsPanelTest, SwitchesStoreTheChoiceAndShowTheirPicture) {
  struct Case {
    const char* row;
    bool (*read)();
  };
  // Each row pairs a node name with the getter of its stored value, so one loop covers all three.
  // For RowSound the prefix becomes Card/RowSound/Switch/, and the picture and button names are
  // appended to it.
  const Case cases[] = {
      {"RowSound", UserData::GetSound}, {"RowMusic", UserData::GetMusic}, {"RowShock", UserData::GetShock}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string sw = std::string("Card/") + c.row + "/Switch/";
    EXPECT_TRUE(c.read());
    EXPECT_TRUE(On(sw + "On"));
    EXPECT_FALSE(On(sw + "Off"));
    Do("tap PanelSettings/" + sw + "BtnOff");
    EXPECT_FALSE(c.read());
    EXPECT_FALSE(On(sw + "On"));
    EXPECT_TRUE(On(sw + "Off"));
    Do("tap PanelSettings/" + sw + "BtnOff");  // pressing the same side again changes nothing
    EXPECT_FALSE(c.read());
    Do("tap PanelSettings/" + sw + "BtnOn");
    EXPECT_TRUE(c.read());
    EXPECT_TRUE(On(sw + "On"));
  }
  // A stored choice is what the panel shows when it is made again.
  UserData::SetMusic(false);
  // The value was changed without a tap, so it takes Refresh to bring the picture in line. The
  // loop left music on, which means the Off picture can only come from reading the store again.
  Component<UIPanelSettings>("PanelSettings")->Refresh();
  EXPECT_TRUE(On("Card/RowMusic/Switch/Off"));
}

TEST_F(SettingsPanelTest, ButtonsReachTheirPagesHostAndToasts) {
  Do("tap PanelSettings@ClickRate");
  EXPECT_EQ(Toast(), "敬请期待");
  // The next tap expects the same text, so without this pause its check could be met by the first
  // toast still showing.
  Do("wait 1.1");
  Do("tap PanelSettings@ClickFanKui");  // no feedback page outside Mirthwell Velbrook
  EXPECT_EQ(Toast(), "敬请期待");

  Do("tap PanelSettings@ClickShare");
  auto shares = host_.CallsOf("com.tarnwick.utils.UtilSystem", "share");
  // Stops the test here if the call was not made, since the next line indexes the list.
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].args, std::vector<std::string>{"快来一起玩"});
  EXPECT_EQ(AnalyticsCount("EVENT_UI_MAIN_CLICK_START_CMGAME"), 1);

  Do("tap PanelSettings@ClickLoginWeiXin");
  auto asks = host_.CallsOf("com.nativecall.Event", "SendEvent");
  ASSERT_EQ(asks.size(), 1u);
  // The request is an event name followed by a JSON object, here an empty one. The answer arrives
  // later under the event of the same name, which the profile test publishes itself.
  EXPECT_EQ(asks[0].args, (std::vector<std::string>{"EVENT_WX_LOGIN_INFO", "{}"}));

  auto& device = engine_->Get<engine::Device>();
  // This flavour shows its agreement in the browser and its privacy page in the host's web view.
  Do("tap PanelSettings@ClickTerms");
  Do("tap PanelSettings@ClickPrivacy");
  // Counted after both taps, so a single URL also shows that the privacy page did not go to the
  // browser.
  ASSERT_EQ(device.openedUrls().size(), 1u);
  EXPECT_NE(device.openedUrls()[0].find("agreement"), std::string::npos);
  auto pages = host_.CallsOf("com.tarnwick.utils.UtilSystem", "startWebView");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].args[0].find("privacy"), std::string::npos);

  Do("tap PanelSettings@ClickUserSupport");
  ASSERT_EQ(device.openedUrls().size(), 2u);
  EXPECT_EQ(device.openedUrls()[1].rfind("https://", 0), 0u);
  Do("wait 0.6");
  EXPECT_FALSE(Shown("PanelSettings"));  // it closed with its slide-out
}

TEST_F(SettingsPanelTest, BannerShowsOnlyWhileShown) {
  EXPECT_TRUE(BannerShown());
  Do("tap PanelSettings@ClickClose");
  Do("wait 0.6");
  EXPECT_FALSE(BannerShown());
  Do("tap PanelMain@ClickSettings");
  // Checked without a wait: the banner has to be back once the tap is handled, not after the
  // slide-in.
  EXPECT_TRUE(BannerShown());
}

TEST_F(SettingsPanelTest, ProfileAnswerIsCopiedIntoTheSavedRecord) {
  struct Case {
    const char* name;
    const char* userIdBefore;
    const char* answer;
    const char* openId;    // expected afterwards
    const char* userId;    // expected afterwards
    const char* nickName;  // expected afterwards
  };
  // An empty userId takes over the openid, so "" becomes o1, while an existing 42 stays although
  // openId changes to o2. The last two answers leave the record as it was: one does not parse, and
  // the other lacks an openid, so even its nickname is dropped.
  const Case cases[] = {
      {"first profile", "",
       R"({"EVENT_ID":"EVENT_WX_LOGIN_INFO","openid":"o1","nickname":"小明","headimgurl":"https://h/1.png"})",
       "o1", "o1", "小明"},
      {"server account kept", "42", R"({"openid":"o2","nickname":"小红","headimgurl":""})", "o2", "42",
       "小红"},
      {"not json", "42", "{oops", "old", "42", "旧名"},
      {"no openid", "42", R"({"nickname":"空"})", "old", "42", "旧名"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfoEntity before;
    before.userId = c.userIdBefore;
    before.openId = "old";
    before.nickName = "旧名";
    // Written anew for each case, so that no case starts from the result of the one before.
    before.SaveToLocal();
    // The record is read straight after this call with no frame in between, so the answer has to
    // be handled inside Publish.
    engine::EventBus::Publish(Events::EVENT_WX_LOGIN_INFO, std::string(c.answer));
    const UserInfoEntity* user = UserInfoEntity::GetInstance();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->openId, c.openId);
    EXPECT_EQ(user->userId, c.userId);
    EXPECT_EQ(user->nickName, c.nickName);
    EXPECT_EQ(UserData::GetStoredUserId(), c.userId);
  }
  // The last case began with a record that had no picture address and its answer was refused, so
  // the address from the first case must not reappear.
  EXPECT_EQ(UserInfoEntity::GetInstance()->headUrl, "");
}

// Leaves the guide closed in SetUp, because the first check asks whether it is still due before it
// has been opened.
class GuidePanelTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    BootPastPrivacy();
  }
  UIPanelGuide* Guide() { return Component<UIPanelGuide>("PanelGuide"); }
  // The page shown, checked across tips and dots: -1 when they disagree.
  int PageShown() {
    UIPanelGuide* g = Guide();
    int shown = -1;
    // The question tip decides whether page k counts as shown; the answer tip must agree and the
    // dot must have the matching red, green and blue, with alpha left out. A second shown page
    // gives -1, and so does none at all, since shown then keeps its starting value.
    for (size_t k = 0; k < 4; ++k) {
      bool q = g->rootQuestionTips->child(k)->activeSelf();
      bool a = g->rootAnswerTips->child(k)->activeSelf();
      engine::Color dot = g->rootDot->child(k)->GetComponent<engine::Image>()->color;
      engine::Color want = ColorUtil::HexToColor(q ? "F8A77BFF" : "D9D9D9FF");
      if (q != a || dot.r != want.r || dot.g != want.g || dot.b != want.b) return -1;
      if (q) {
        if (shown != -1) return -1;
        shown = static_cast<int>(k);
      }
    }
    return shown;
  }
};

TEST_F(GuidePanelTest, PagesWrapBothWaysAndEveryShowingStartsAtTheFirst) {
  EXPECT_TRUE(UIPanelGuide::CheckShowGuide());
  Do("tap PanelMain@ClickGuide");
  Do("wait 0.4");
  EXPECT_EQ(PageShown(), 0);
  Do("tap PanelGuide@ClickLeft");
  EXPECT_EQ(PageShown(), 3);
  Do("tap PanelGuide@ClickRight");
  EXPECT_EQ(PageShown(), 0);
  for (int i = 1; i <= 3; ++i) {
    Do("tap PanelGuide@ClickRight");
    EXPECT_EQ(PageShown(), i);
  }
  Do("tap PanelGuide@ClickRight");
  EXPECT_EQ(PageShown(), 0);
  // Leaves the guide on page 1, so that finding page 0 after reopening proves a reset and not an
  // index that never moved.
  Do("tap PanelGuide@ClickRight");

  Do("key back");  // closing by the back stack does not count as seen
  Do("frames 1");
  EXPECT_FALSE(Shown("PanelGuide"));
  EXPECT_TRUE(UIPanelGuide::CheckShowGuide());
  Do("tap PanelMain@ClickGuide");
  Do("wait 0.4");
  EXPECT_EQ(PageShown(), 0);
  EXPECT_EQ(Guide()->curIndex, 0);

  Do("tap PanelGuide@ClickClose");
  EXPECT_FALSE(Shown("PanelGuide"));
  // The default of 0 makes a missing key fail here, so the close button must really have stored
  // the mark.
  EXPECT_EQ(engine_->Get<engine::KeyValueStore>().GetInt("GUIDE_SHOW", 0), 1);
  EXPECT_FALSE(UIPanelGuide::CheckShowGuide());
}

}  // namespace

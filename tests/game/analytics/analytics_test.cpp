// The analytics facades in the booted game: nothing is written before the player agrees to this
// version's privacy policy, every main-menu button's event is written once afterwards, an update asks
// again before anything is sent, a refusal stops the services, and nothing in the file names the
// device or the services' keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analytics/MTAAPI.h"
#include "analytics/TalkingDataAPI.h"
#include "analytics/UmengAPI.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "game/hub/hub_fixture.h"
#include "shell/UserData.h"

namespace {

// Boots the whole game and works it through Do commands, as a player would, then reads back the
// event lines that were written.
class AnalyticsTest : public HubTest {
 protected:
  // Taps a main-menu button and goes back to the menu.
  void Press(const std::string& handler) {
    Do("tap PanelMain@" + handler);
    Do("wait 0.7");
    // One back key closes one page, so a button that opened several needs several. The limit of
    // three keeps a page that won't close from looping forever.
    for (int i = 0; i < 3 && !UIManager::Instance->backStack.empty(); ++i) {
      Do("key back");
      Do("wait 0.6");
    }
    Do("wait 1.1");  // a toast goes
  }
};

TEST_F(AnalyticsTest, NothingBeforeConsentThenEveryMainMenuButtonOnce) {
  BootToPrivacy();
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");  // its event comes before any agreement
  // Frames run before the check, so an event written with a delay would be seen as well.
  Do("frames 2");
  EXPECT_TRUE(AnalyticsLines().empty());
  EXPECT_FALSE(TalkingDataAPI::instance->hasInited);
  EXPECT_EQ(MTAAPI::instance->GetCustomProperty("IAD_DEFAULT", "fallback"), "fallback");

  // Taken before the agreement, because the search below must cover the moment the services start.
  size_t mark = engine::Log::Count();
  Do("tap PanelPrivacy@ClickSelect");
  Do("tap PanelPrivacy@ClickAgree");
  Do("frames 1");
  EXPECT_TRUE(TalkingDataAPI::instance->hasInited);
  EXPECT_TRUE(MTAAPI::instance->bInited);
  EXPECT_FALSE(MTAAPI::instance->debugOutput());  // a release build keeps the SDKs quiet
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "TD Inited"));

  // The event names can't be derived from the handlers: ClickGrade reports UPGRADE and
  // ClickSettings reports SETTING. A new button needs its own row.
  const char* buttons[][2] = {
      {"ClickDuiHuan", "EVENT_UI_MAIN_CLICK_DUIHUAN"},
      {"ClickTiXian", "EVENT_UI_MAIN_CLICK_TIXIAN"},
      {"ClickSettings", "EVENT_UI_MAIN_CLICK_SETTING"},
      {"ClickGrade", "EVENT_UI_MAIN_CLICK_UPGRADE"},
      {"ClickSign", "EVENT_UI_MAIN_CLICK_SIGN"},
      {"ClickTodayBaoXiang", "EVENT_UI_MAIN_CLICK_BAOXIANG"},
      {"ClickStartCMGame", "EVENT_UI_MAIN_CLICK_START_CMGAME"},
      {"ClickStartLetoGame", "EVENT_UI_MAIN_CLICK_START_LETOGAME"},
      {"ClickStartGame", "EVENT_UI_MAIN_CLICK_STARTGAME"},
  };
  for (const auto& [handler, eventId] : buttons) {
    SCOPED_TRACE(handler);
    Press(handler);
    EXPECT_EQ(AnalyticsCount(eventId), 1);
  }
  // Nine buttons, nine lines: neither the pages they open nor the way back to the menu adds an
  // event.
  EXPECT_EQ(AnalyticsLines().size(), std::size(buttons));
  // Nothing that names the device or the services.
  const std::string deviceId = engine_->Get<engine::Device>().uniqueId();
  for (const std::string& line : AnalyticsLines()) {
    for (const char* secret : {"6ED9B50AEC405673D8E38E83D7CBA976", "ACE5E087CB6", "b5b0874ac260be6a395e5674"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
  }
  const auto file = std::filesystem::path(dataDir_) / "analytics.jsonl";
  // Masking with perms::all leaves the nine read, write and execute bits, which must be exactly
  // owner read and write (0600).
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AnalyticsTest, AnOldVersionsConsentStartsNothingUntilThePlayerAgreesAgain) {
  // The second argument is the running version, and the agreement saved next belongs to it.
  Start("", "0.9.0");
  UserData::AgreePrivacy();  // agreed to the old version
  // The first engine is destroyed before the next boot; the old agreement reaches that boot only
  // through what was saved.
  engine_.reset();
  BootToPrivacy();  // the update asks again
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  Do("frames 2");
  EXPECT_FALSE(TalkingDataAPI::instance->hasInited);
  EXPECT_FALSE(MTAAPI::instance->bInited);
  EXPECT_TRUE(AnalyticsLines().empty());
  Do("tap PanelPrivacy@ClickSelect");
  // ClickSelect has to come before ClickAgree, as in every test here that agrees through the
  // panel.
  Do("tap PanelPrivacy@ClickAgree");
  Do("frames 1");
  Press("ClickSettings");
  EXPECT_EQ(AnalyticsCount("EVENT_UI_MAIN_CLICK_SETTING"), 1);
}

TEST_F(AnalyticsTest, ARefusalDropsEveryLaterEventAndInitStartsOnce) {
  AgreePrivacyBeforeBoot();
  // Taken before the boot, so that the start made by the game and the one requested by hand are
  // counted together.
  size_t mark = engine::Log::Count();
  BootToMainMenu();
  Do("frames 1");
  TalkingDataAPI::instance->Init();  // a second start does nothing
  auto lines = engine::Log::Since(mark);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("TD Inited") != std::string::npos; }),
            1);
  Press("ClickSettings");
  EXPECT_EQ(AnalyticsLines().size(), 1u);
  UserData::DisAgreePrivacy();
  Press("ClickSettings");
  // Calling the facades directly shows that they drop events themselves, whatever the button's
  // handler does.
  TalkingDataAPI::getInstance()->SendEvent("EVENT_UI_MAIN_CLICK_SIGN", "text");
  MTAAPI::getInstance()->SendEvent("EVENT_UI_MAIN_CLICK_SIGN", 1);
  EXPECT_EQ(AnalyticsLines().size(), 1u);
}

TEST_F(AnalyticsTest, EachFacadeWritesItsOwnShapeAndUmengWaitsForConsentToo) {
  BootToPrivacy();
  // The test adds this component itself and needs a frame afterwards for it to start.
  engine::Node* umengNode = engine::Node::Create("UmengAPI");
  UmengAPI* umeng = umengNode->AddComponent<UmengAPI>();
  Do("frames 1");
  // Sent before the agreement. The three lines expected at the end show that it is dropped and not
  // kept for later.
  umeng->SendEvent("EVENT_UI_MAIN_CLICK_SIGN", 1);
  EXPECT_TRUE(AnalyticsLines().empty());
  Do("tap PanelPrivacy@ClickSelect");
  Do("tap PanelPrivacy@ClickAgree");
  Do("frames 1");
  umeng->SendEvent("EVENT_UI_MAIN_CLICK_SIGN", 1);
  TalkingDataAPI::getInstance()->SendEvent("EVENT_UI_MAIN_CLICK_SIGN", "text");
  MTAAPI::getInstance()->SendEvent("EVENT_UI_MAIN_CLICK_SIGN", 2);
  auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 3u);
  // Lines appear in the order of the sends, and numbers are written as texts: 1 becomes "1".
  EXPECT_NE(
      lines[0].find(R"("event":"EVENT_UI_MAIN_CLICK_SIGN","params":{"valueInt":"1"},"service":"Umeng")"),
      std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"("params":{"valueStr":"text"},"service":"TalkingData")"), std::string::npos)
      << lines[1];
  // MTA uses the event's own name as the parameter key, where the other two use valueInt or
  // valueStr.
  EXPECT_NE(lines[2].find(R"("params":{"EVENT_UI_MAIN_CLICK_SIGN":"2"},"service":"MTA")"), std::string::npos)
      << lines[2];
}

}  // namespace

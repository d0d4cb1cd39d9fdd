// What the host sends back: JSON results posted from any thread reach the event bus at the start of
// the next frame, only for the answers the game asks for; listener notices are only logged.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "game/support/shell_fixture.h"
#include "platform/HostInbox.h"
#include "shell/Events.h"

namespace {

class HostResultTest : public ShellTest {
 protected:
  // Counts every publication of the events a host result could name.
  void WatchAll() {
    for (const char* name : Events::All()) {
      std::string n = name;
      engine::EventBus::Subscribe(n, nullptr, "host-result-test", [this, n](const engine::EventData& e) {
        ++raised_;
        last_ = n + " " + e.Text();
      });
    }
  }
  int raised_ = 0;
  std::string last_;
};

TEST_F(HostResultTest, OnlyTheAnswersTheGameAsksForAreRaised) {
  WatchAll();
  struct Case {
    std::string result;
    const char* raises;  // the event, or null
    const char* log;
  };
  const Case cases[] = {
      {R"({"EVENT_ID":"EVENT_ID_REWARD_GDT"})", "EVENT_ID_REWARD_GDT",
       "AndroidNativeCallback: EVENT_ID_REWARD_GDT"},
      {R"({"EVENT_ID":"EVENT_ID_REWARD_JOOMOB","extra":1})", "EVENT_ID_REWARD_JOOMOB",
       "AndroidNativeCallback:"},
      {R"({"EVENT_ID":"EVENT_ID_REWARD_MD"})", "EVENT_ID_REWARD_MD", "AndroidNativeCallback:"},
      {R"({"EVENT_ID":"EVENT_WX_LOGIN_INFO","openid":"o-secret"})", "EVENT_WX_LOGIN_INFO",
       "AndroidNativeCallback: EVENT_WX_LOGIN_INFO {openid}"},
      {"not json {", nullptr, "host result is not JSON:"},
      {"", nullptr, "host result is not JSON:"},
      {R"(["EVENT_ID","EVENT_ID_REWARD_GDT"])", nullptr, "host result is not JSON:"},
      {R"({"code":"x"})", nullptr, "host result without EVENT_ID:"},
      {R"({"EVENT_ID":7})", nullptr, "host result without EVENT_ID:"},
      {R"({"EVENT_ID":null})", nullptr, "host result without EVENT_ID:"},
      {R"({"EVENT_ID":"AGREE_PRIVACY"})", nullptr, "host result dropped: AGREE_PRIVACY"},
      {R"({"EVENT_ID":"RESTART_GAME"})", nullptr, "host result dropped: RESTART_GAME"},
      {R"({"EVENT_ID":"EVENT_NOBODY_KNOWS"})", nullptr, "host result dropped: EVENT_NOBODY_KNOWS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    raised_ = 0;
    size_t mark = engine::Log::Count();
    HostInbox::PostResult(c.result);
    EXPECT_EQ(raised_, 0);  // nothing before the next frame
    engine_->Step();
    EXPECT_EQ(raised_, c.raises ? 1 : 0);
    if (c.raises) {
      EXPECT_EQ(last_, std::string(c.raises) + " " + c.result);
    }
    EXPECT_TRUE(engine::Log::ContainsSince(mark, c.log));
    for (const std::string& line : engine::Log::Since(mark))
      EXPECT_EQ(line.find("o-secret"), std::string::npos);
  }
}

TEST_F(HostResultTest, ResultsAndNoticesFromOtherThreadsArriveOnceInOrder) {
  WatchAll();
  size_t mark = engine::Log::Count();
  std::thread sdk([] {
    HostInbox::PostNotice("onRVAdShow");
    HostInbox::PostResult(R"({"EVENT_ID":"EVENT_ID_REWARD_MD"})");
    HostInbox::PostNotice("onRVAdClose");
    HostInbox::PostNotice("somethingElse");
  });
  sdk.join();
  engine_->Step();
  engine_->Step();
  EXPECT_EQ(raised_, 1);
  auto lines = engine::Log::Since(mark);
  auto at = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at("onRVAdShow"), at("AndroidNativeCallback: EVENT_ID_REWARD_MD"));
  EXPECT_LT(at("AndroidNativeCallback: EVENT_ID_REWARD_MD"), at("onRVAdClose"));
  EXPECT_GE(at("onRVAdShow"), 0);
  EXPECT_GE(at("host notice dropped: somethingElse"), 0);
}

}  // namespace

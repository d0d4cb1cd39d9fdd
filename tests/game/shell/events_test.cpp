// The event catalogue and the requests it hands to the host's platform side.
#include "shell/Events.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "platform/DesktopHostBridge.h"
#include "platform/RecordingHostBridge.h"

namespace {

TEST(EventsTest, EveryNameHoldsItself) {
  const auto& all = Events::All();
  // Adding or removing an event means updating this number.
  EXPECT_EQ(all.size(), 66u);
  // The set drops duplicates, so equal sizes prove that no two events share a name.
  std::set<std::string> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size());
  EXPECT_STREQ(Events::INIT_OK, "INIT_OK");
  // The spelling is part of the contract, because the text itself is what gets compared.
  EXPECT_STREQ(Events::BRUSH_MOVEING, "BRUSH_MOVEING");
  EXPECT_STREQ(Events::EVENT_ID, "EVENT_ID");
  EXPECT_EQ(all.front(), std::string("INIT_OK"));
  EXPECT_EQ(all.back(), std::string("RESTART_GAME"));
}

TEST(EventsTest, SendEventCallsTheHostWithIdThenJson) {
  RecordingHostBridge host;
  // Declared after the host, so it is destroyed first and never outlives the bridge it refers to.
  ScopedHostBridge scope(host);
  host.SetResult("com.nativecall.Event", "SendEvent", "answer");
  EXPECT_EQ(Events::SendEvent(Events::EVENT_WX_LOGIN_INFO, "{}"), "answer");
  EXPECT_EQ(Events::SendEvent(Events::EVENT_WX_LOGIN, R"({"state":"123456"})"), "answer");
  ASSERT_EQ(host.calls().size(), 2u);
  // The event id comes first and the JSON second, passed on as plain text.
  EXPECT_EQ(host.calls()[0], (HostCall{"com.nativecall.Event", "SendEvent", {"EVENT_WX_LOGIN_INFO", "{}"}}));
  EXPECT_EQ(host.calls()[1].args[1], R"({"state":"123456"})");
}

TEST(EventsTest, SendEventWithoutThePlatformClassReturnsNothing) {
  RecordingHostBridge host;
  ScopedHostBridge scope(host);
  host.RemoveClass("com.nativecall.Event");
  EXPECT_EQ(Events::SendEvent(Events::EVENT_WX_APP_OPEN, "{}"), "");
  // With the class removed, the attempt is not even recorded, and the caller just gets an empty
  // string.
  EXPECT_TRUE(host.calls().empty());
}

TEST(EventsTest, DesktopHostLogsEveryCallOnOneLine) {
  // The desktop host is in use when nothing else is installed.
  auto& desktop = static_cast<DesktopHostBridge&>(HostBridge::Current());
  // Calls recorded earlier on this bridge would upset the count of 2 at the end.
  desktop.ClearCalls();
  size_t mark = engine::Log::Count();
  EXPECT_EQ(Events::SendEvent("EVENT_WX_APP_OPEN", "{\"a\": \"b c\"}"), "");
  // The number reaches the host as text, so 3 is logged as "3".
  desktop.SetFutureType(3);
  // Quotes inside an argument are escaped in the log, so {"a": "b c"} stays one readable element
  // of the list.
  EXPECT_TRUE(engine::Log::ContainsSince(
      mark, R"(host: com.nativecall.Event SendEvent ["EVENT_WX_APP_OPEN","{\"a\": \"b c\"}"])"));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, R"(host: com.tarnwick.future.FutureManager type= ["3"])"));
  EXPECT_EQ(desktop.calls().size(), 2u);
}

}  // namespace

/*
 * Exercises the event bus through its static calls: who receives an event, in what order, and what
 * happens when listeners come and go. The handlers append strings to a vector local to the test,
 * which is compared as a whole at the end. The last test uses no engine and checks how a payload
 * reads as text.
 */
#include "engine/core/event_bus.h"

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "support/engine_fixture.h"

using namespace engine;

using Bus = EngineTest;

TEST_F(Bus, DeliversInOrderOnceAndDropsGoneOwners) {
  std::vector<std::string> got;
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  EXPECT_TRUE(EventBus::Subscribe(
      "E", a, "h", [&](const EventData& e) { got.push_back("a:" + std::any_cast<std::string>(e.data)); }));
  // Refused because event, owner and handler name all repeat; b may still use "h" below.
  EXPECT_FALSE(EventBus::Subscribe("E", a, "h", [&](const EventData&) { got.push_back("dup"); }));
  EventBus::Subscribe("E", b, "h", [&](const EventData&) { got.push_back("b"); });
  EventBus::Publish("E", std::string("x"));
  DestroyImmediate(b);
  EventBus::Publish("E", std::string("y"));
  EXPECT_EQ(got, (std::vector<std::string>{"a:x", "b", "a:y"}));
  EXPECT_EQ(EventBus::ListenerCount("E"), 1u);
}

TEST_F(Bus, SubscribeAndUnsubscribeDuringDelivery) {
  std::vector<std::string> got;
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  EventBus::Subscribe("E", a, "h", [&](const EventData&) {
    got.push_back("a");
    EventBus::Unsubscribe("E", b, "h");  // b was in the snapshot but is gone now
    EventBus::Subscribe("E", a, "late", [&](const EventData&) { got.push_back("late"); });
  });
  EventBus::Subscribe("E", b, "h", [&](const EventData&) { got.push_back("b"); });
  // The first publish gives only "a", as "late" joins too late for it. In the second, subscribing
  // "late" again adds no second delivery.
  EventBus::Publish("E");
  EventBus::Publish("E");
  EXPECT_EQ(got, (std::vector<std::string>{"a", "a", "late"}));
}

TEST(EventData, TextPayloadsReadAsTextOthersAsEmpty) {
  EXPECT_EQ((EventData{"E", std::string("{\"a\":1}"), {}}.Text()), "{\"a\":1}");
  EXPECT_EQ((EventData{"E", static_cast<const char*>("json"), {}}.Text()), "json");
  EXPECT_EQ((EventData{"E", 7, {}}.Text()), "");
  EXPECT_EQ((EventData{"E", {}, {}}.Text()), "");
}

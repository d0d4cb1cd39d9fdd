// The IP location lookup: on its own against a loopback server for the replies and settings, and in
// the booted game, where it asks only once the player has agreed on the privacy panel.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "economy/net/LocCom.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/hub/hub_fixture.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"
#include "shell/Config.h"
#include "shell/UserData.h"

namespace {

// Three different texts, so a request shows which key was drawn and the log can be searched for
// each of them.
const char* const kLocKeys[] = {"AkFirst0000000000000000000000001", "AkSecond000000000000000000000002",
                                "AkThird0000000000000000000000003"};

// The place is spelled differently in the outer address, and the district appears only in
// address_detail, so the expected values can come only from that inner object.
const std::string kLocFound = R"({"address":"CN|广东|深圳|None|None|100|90","status":0,
  "content":{"address":"广东省深圳市","address_detail":{"province":"广东省","city":"深圳市",
  "district":"南山区","street":"","street_number":"","city_code":340}}})";

// The location service on loopback, answering every query with `reply` (status 200).
class LocServer {
 public:
  // The handler runs on a server thread while the test thread may call Reply, hence the lock
  // around reply_ and status_. The server is started last, when the route is in place.
  LocServer() {
    server_.server().Get("/location/ip", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      std::lock_guard lock(mutex_);
      res.status = status_;
      res.set_content(reply_, "application/json");
    });
    server_.Start();
  }
  // Body and status change under one lock, so a request cannot get the new body with the old
  // status. Requests already answered are not affected.
  void Reply(std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(body);
    status_ = status;
  }
  // The address without a path: the component adds /location/ip itself.
  std::string Base() const { return server_.Url(""); }
  std::vector<LoopbackServer::Seen> Requests() { return server_.Requests(); }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  std::string reply_ = kLocFound;
  int status_ = 200;
};

/// The settings of the lookup as a Config document.
std::string LocConfig(const std::string& url, bool withKeys = true) {
  // The keys are named locKey1 to locKey3, so index 0 fills locKey1. Without keys the entries are
  // still present but blank, which has to count as having no key.
  nlohmann::json j = {{"locUrl", url}};
  for (int i = 0; i < 3; ++i) j["locKey" + std::to_string(i + 1)] = withKeys ? kLocKeys[i] : "";
  return j.dump();
}

class LocComTest : public ShellTest {
 protected:
  /// Places the component, lets it start and waits for its request to end.
  void RunLookup() {
    // Config and consent must be set before this call, since the step below starts the component
    // and it decides there whether to ask. A failed ASSERT leaves this helper only; the calling
    // test goes on.
    engine::Node::Create("LocCom")->AddComponent<LocCom>();
    engine().Step();
    ASSERT_TRUE(PumpIdle());
  }
  // Searches for all three keys and not just the one drawn, so it holds whichever key the random
  // service picked.
  static void ExpectNoKeyLogged(size_t mark) {
    for (const std::string& line : engine::Log::Since(mark))
      for (const char* key : kLocKeys) EXPECT_EQ(line.find(key), std::string::npos) << line;
  }
  // Lives as long as the test, while Start may boot the game several times inside it. Requests
  // therefore add up, and the loops compare with a count taken beforehand.
  LocServer server_;
};

TEST_F(LocComTest, AfterConsentStoresTheCityProvinceAndDistrict) {
  Config::Load(LocConfig(server_.Base()));
  UserData::AgreePrivacy();
  size_t mark = engine::Log::Count();
  RunLookup();
  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/location/ip");
  // The parameters are looked up with count first, because find on a missing name gives an end
  // iterator that must not be dereferenced.
  std::string key = seen[0].params.count("ak") ? seen[0].params.find("ak")->second : "";
  EXPECT_TRUE(key == kLocKeys[0] || key == kLocKeys[1] || key == kLocKeys[2]) << key;
  EXPECT_EQ(UserData::GetLocProvince(), "广东省");
  EXPECT_EQ(UserData::GetLocCity(), "深圳市");
  EXPECT_EQ(UserData::GetLocDistrict(), "南山区");
  // The logged address ends at the path; the query that carries the key is left out.
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "location lookup: " + server_.Base() + "/location/ip"));
  ExpectNoKeyLogged(mark);
}

TEST_F(LocComTest, TheKeyIsDrawnFromTheSeededRandomService) {
  Config::Load(LocConfig(server_.Base()));
  std::set<std::string> used;
  std::string firstOfSeed7;
  // Seed 7 comes twice to compare two runs of the same seed. The eleven different seeds are fixed,
  // so whether they reach all three keys does not vary from run to run.
  for (uint32_t seed : {7u, 7u, 1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u, 10u, 11u}) {
    // Boots again with the given seed; the configuration and the consent are then set before the
    // lookup starts.
    Start("", "", seed);
    Config::Load(LocConfig(server_.Base()));
    UserData::AgreePrivacy();
    size_t before = server_.Requests().size();
    RunLookup();
    auto seen = server_.Requests();
    ASSERT_EQ(seen.size(), before + 1);
    std::string key = seen.back().params.find("ak")->second;
    // The first pass with seed 7 stores its key, the second one compares against it.
    if (seed == 7 && firstOfSeed7.empty()) {
      firstOfSeed7 = key;
    } else if (seed == 7) {
      EXPECT_EQ(key, firstOfSeed7);  // replayable
    }
    used.insert(key);
  }
  EXPECT_EQ(used.size(), 3u);  // every configured key gets its turn
}

TEST_F(LocComTest, ARefusedOrUnreadableReplyChangesNothing) {
  struct Case {
    std::string body;
    int status;
  };
  // A refusal by the service, a city of the wrong JSON type, broken JSON, an empty body, and a
  // good body under status 500. The last one shows that the status counts even when the body could
  // be read.
  const Case cases[] = {
      {R"({"status":1,"message":"APP不存在"})", 200},
      {R"({"status":0,"content":{"address_detail":{"city":["not","a","text"]}}})", 200},
      {"{not json", 200},
      {"", 200},
      {kLocFound, 500},
  };
  for (const Case& c : cases) {
    Start();
    Config::Load(LocConfig(server_.Base()));
    UserData::AgreePrivacy();
    // Starts from a known place that differs from the one in the reply, so both overwriting it and
    // clearing it would be noticed.
    UserData::SetLocation("浙江省", "杭州市", "西湖区");
    server_.Reply(c.body, c.status);
    size_t mark = engine::Log::Count();
    size_t before = server_.Requests().size();
    RunLookup();
    // The request was really sent, so the unchanged place is due to the reply and not to a lookup
    // that stayed off.
    EXPECT_EQ(server_.Requests().size(), before + 1) << c.body;
    EXPECT_EQ(UserData::GetLocCity(), "杭州市") << c.body;
    EXPECT_EQ(UserData::GetLocProvince(), "浙江省") << c.body;
    EXPECT_EQ(UserData::GetLocDistrict(), "西湖区") << c.body;
    ExpectNoKeyLogged(mark);
  }
}

TEST_F(LocComTest, NoRequestWithoutConsentAnAllowedAddressOrAKey) {
  // An empty log text means that no particular line is expected. Plain http is accepted for the
  // loopback server but refused for another host, and ftp is refused even on loopback.
  struct Case {
    std::string config;
    bool agreed;
    std::string log;
  };
  // The data folder is the same for every case: the one without consent comes first.
  const Case cases[] = {
      {LocConfig(server_.Base()), false, ""},
      {LocConfig("NONE"), true, "location lookup off: no address"},
      {"{}", true, "location lookup off: no address"},
      {LocConfig("http://map.example.com"), true, "location lookup off: address not https"},
      {LocConfig("ftp://127.0.0.1"), true, "location lookup off: address not https"},
      {LocConfig(server_.Base(), false), true, "location lookup off: no key"},
  };
  for (const Case& c : cases) {
    Start();
    Config::Load(c.config);
    // The consent is kept in the data folder and outlasts the next Start, so a case without it
    // cannot follow one that gave it.
    if (c.agreed) UserData::AgreePrivacy();
    size_t mark = engine::Log::Count();
    RunLookup();
    EXPECT_TRUE(server_.Requests().empty()) << c.config;
    if (!c.log.empty()) {
      EXPECT_TRUE(engine::Log::ContainsSince(mark, c.log)) << c.config;
    }
    EXPECT_EQ(UserData::GetLocCity(), "") << c.config;
    ExpectNoKeyLogged(mark);
  }
}

TEST_F(LocComTest, AGoneComponentStoresNothingAndLogsNoKey) {
  Config::Load(LocConfig(server_.Base()));
  UserData::AgreePrivacy();
  size_t mark = engine::Log::Count();
  engine::Node* node = engine::Node::Create("LocCom");
  node->AddComponent<LocCom>();
  engine().Step();
  // One frame has started the request, and the component goes before its reply is handled. The
  // server still sees the request; only the answer is dropped.
  engine::DestroyImmediate(node);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(UserData::GetLocCity(), "");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "owner gone"));
  ExpectNoKeyLogged(mark);
}

// The booted game: the scene's lookup waits for the privacy panel's answer.
class LocComGameTest : public HubTest {
 protected:
  void BootWithLocService() {
    std::ifstream in(std::string(BT_SOURCE_DIR) + "/assets/Config.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json config = nlohmann::json::parse(text.str());
    // Replaces just the lookup's address and keys in the shipped configuration, so the rest of the
    // game boots with its usual settings.
    config.update(nlohmann::json::parse(LocConfig(server_.Base())));
    Boot(MakeAssets(config.dump()));
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
    ASSERT_NE(Panel("PanelPrivacy"), nullptr);
    Do("wait 0.4");
  }
  LocServer server_;
};

TEST_F(LocComGameTest, AsksOnlyOnceThePlayerAgrees) {
  // Taken before the boot, so the lines written while the game starts are searched for keys as
  // well.
  size_t mark = engine::Log::Count();
  BootWithLocService();
  // Gives a lookup that does not wait for the answer time to reach the server, so the empty record
  // below means something.
  Do("wait 1");
  EXPECT_TRUE(server_.Requests().empty());
  Do("tap PanelPrivacy@ClickSelect");
  Do("tap PanelPrivacy@ClickAgree");
  // The reply arrives some frames after the tap, so the test steps until the city is stored.
  ASSERT_TRUE(StepUntil([this] { return !UserData::GetLocCity().empty(); }));
  EXPECT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(UserData::GetLocProvince(), "广东省");
  EXPECT_EQ(UserData::GetLocDistrict(), "南山区");
  for (const std::string& line : engine::Log::Since(mark))
    for (const char* key : kLocKeys) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(LocComGameTest, ARefusalSendsNothing) {
  BootWithLocService();
  Do("tap PanelPrivacy@ClickDisAgree");
  // That nothing is sent can only be seen by letting time pass; a check right after the tap would
  // prove little.
  Do("wait 2");
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(UserData::GetLocCity(), "");
}

}  // namespace

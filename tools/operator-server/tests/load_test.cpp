// Many clients at once: concurrent signed credits all applied, idle and slow connections that do not
// keep anyone else waiting, and a clean refusal beyond the connection cap.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <latch>
#include <thread>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

class LoadTest : public ServerTest {
 protected:
  // Opens `count` connections that never send a byte; closed when the test ends.
  void HoldIdleConnections(int count) {
    for (int i = 0; i < count; ++i) {
      int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      ASSERT_GE(fd, 0);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_port = htons(static_cast<uint16_t>(port_));
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
      idle_.push_back(fd);
    }
  }
  void TearDown() override {
    for (int fd : idle_) ::close(fd);
    ServerTest::TearDown();
  }

  // One signed call whose client gives up after a second.
  Reply QuickCall(const std::string& path, const Fields& fields, const Session& s) {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(1);
    client.set_read_timeout(1);
    client.set_write_timeout(1);
    httplib::Params params;
    std::map<std::string, std::string> signedFields;
    for (const auto& [name, value] : fields) {
      params.emplace(name, value);
      signedFields.emplace(name, value);
    }
    if (!signedFields.empty()) params.emplace("sign", SignFields(signedFields, kTestSalt));
    auto res = client.Post(path, {{"userId", s.userId}, {"token", s.token}}, params);
    Reply reply;
    if (!res) return reply;
    reply.status = res->status;
    reply.text = res->body;
    reply.body = nlohmann::json::parse(res->body, nullptr, false);
    return reply;
  }

  std::vector<int> idle_;
};

TEST_F(LoadTest, ConcurrentSignedCreditsAreAllApplied) {
  constexpr int kRequests = 200;
  Session s = Login("alice");
  std::vector<Reply> replies(kRequests);
  std::latch go(kRequests);
  std::vector<std::thread> threads;
  for (int i = 0; i < kRequests; ++i) {
    threads.emplace_back([&, i] {
      go.arrive_and_wait();
      replies[i] = SignedPost(port_, "/v1/balance/add_balance_trans/",
                              {{"taskCode", "6010"}, {"pointSum", "7"}, {"cashAmount", "3"}}, &s);
    });
  }
  for (auto& t : threads) t.join();

  std::set<int> pointsSeen;
  for (int i = 0; i < kRequests; ++i) {
    ASSERT_EQ(replies[i].status, 200) << "request " << i;
    ASSERT_EQ(replies[i].body["code"], 200) << "request " << i << ": " << replies[i].text;
    pointsSeen.insert(replies[i].body["data"]["pointBalance"].get<int>());
  }
  // Each credit saw its own balance: the updates were applied one after another.
  EXPECT_EQ(pointsSeen.size(), size_t{kRequests});
  EXPECT_EQ(*pointsSeen.rbegin(), 7 * kRequests);

  auto balance = SignedPost(port_, "/v1/balance/query_balance/", {}, &s).body["data"];
  EXPECT_EQ(balance["pointBalance"], 7 * kRequests);
  EXPECT_EQ(balance["cashBalance"], 3 * kRequests);
  auto cash = SignedPost(port_, "/v1/balance/query_cash_trans/", {{"startIndex", "1"}}, &s).body["data"];
  EXPECT_EQ(cash["recordSum"], kRequests);
}

TEST_F(LoadTest, IdleConnectionsKeepNobodyWaiting) {
  Session s = Login("alice");
  HoldIdleConnections(200);
  // 1,000 signed calls from a few clients while the idle ones stay open; a client that got no
  // answer within a second counts as a failure.
  constexpr int kClients = 8, kPerClient = 125;
  std::atomic<int> answered{0};
  std::vector<std::string> failures(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      for (int i = 0; i < kPerClient; ++i) {
        Reply r = i % 5 == 0 ? QuickCall("/v1/balance/add_balance_trans/",
                                         {{"taskCode", "6020"}, {"pointSum", "0"}, {"cashAmount", "0"}}, s)
                             : QuickCall("/v1/balance/query_balance/", {}, s);
        if (r.status == 200 && r.body.is_object() && r.body.contains("code")) {
          ++answered;
        } else if (failures[c].empty()) {
          failures[c] = "call " + std::to_string(i) + " status " + std::to_string(r.status);
        }
      }
    });
  }
  for (auto& t : clients) t.join();
  for (const auto& f : failures) EXPECT_EQ(f, "");
  EXPECT_EQ(answered.load(), kClients * kPerClient);
}

TEST_F(LoadTest, ConnectionsBeyondTheCapGetACleanRefusal) {
  settings_.maxConnections = 4;
  settings_.idleSeconds = 30;  // the held connections must outlast a slow machine's retries
  Restart();
  Session s = Login("alice");
  HoldIdleConnections(4);
  // Once the server has taken the four held connections (on a loaded machine that takes a moment),
  // one more is refused. If the login's connection was still being served when they came, one of
  // them was refused instead and a worker is free now: a call is answered, and one more held
  // connection fills the cap.
  Reply refused;
  int extraHeld = 0;
  for (int i = 0; i < 250 && refused.status != 503; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    refused = QuickCall("/v1/balance/query_balance/", {}, s);
    if (refused.status == 200 && extraHeld < 4) {
      HoldIdleConnections(1);
      ++extraHeld;
    }
  }
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.body["code"], 503) << refused.text;
  EXPECT_EQ(refused.body["content"], "服务器繁忙");
  // Once the idle ones go, the server answers again.
  for (int fd : idle_) ::close(fd);
  idle_.clear();
  Reply answered;
  for (int i = 0; i < 250 && answered.status != 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answered = QuickCall("/v1/balance/query_balance/", {}, s);
  }
  EXPECT_EQ(answered.status, 200);
  EXPECT_EQ(answered.body["code"], 200);
}

}  // namespace
}  // namespace opserver::testing

// 200 signed credits at once for one player: every one answered 200, none lost.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

class LoadTest : public ServerTest {};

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

}  // namespace
}  // namespace opserver::testing

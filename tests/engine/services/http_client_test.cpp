#include "engine/services/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// stop() before the accept loop runs would be lost and leave the server thread running.
void WaitRunning(httplib::Server& server) {
  for (int i = 0; i < 2000 && !server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(server.is_running());
}

struct Result {
  bool done = false;
  std::string error;
  HttpResponse response;
};

HttpCallback Into(Result& r) {
  return [&r](const std::string& error, const HttpResponse& response) {
    r.done = true;
    r.error = error;
    r.response = response;
  };
}

// A real server on loopback; handlers record what they were sent.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      Remember(req);
      res.set_header("X-Reply", "yes");
      res.set_content("hello", "text/plain");
    });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      Remember(req);
      res.set_content(R"({"code":200})", "application/json");
    });
    server_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "image/png");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"message":"busy"})", "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      cv_.wait_for(lock, std::chrono::seconds(3), [this] { return stopping_; });
      res.set_content("late", "text/plain");
    });
    // Answers only once three requests are inside at the same time (or gives up after 3 s).
    server_.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++inside_;
      maxInside_ = std::max(maxInside_, inside_);
      cv_.notify_all();
      cv_.wait_for(lock, std::chrono::seconds(3), [this] { return maxInside_ >= 3 || stopping_; });
      --inside_;
      res.set_content(std::to_string(maxInside_), "text/plain");
    });
    server_.Get("/to-echo",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/secret");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection keeps the server from stopping
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    WaitRunning(server_);
  }

  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }

  void Remember(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    last_ = req;
  }
  httplib::Request Last() {
    std::lock_guard lock(mutex_);
    return last_;
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Polls like the main loop would until every result is in (bounded: the test fails, never hangs).
  static void Await(HttpClient& client, const std::vector<Result*>& results) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto allDone = [&] {
      return std::all_of(results.begin(), results.end(), [](Result* r) { return r->done; });
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline) client.Poll(20);
    ASSERT_TRUE(allDone());
  }

  HttpClient client_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stopping_ = false;
  int inside_ = 0, maxInside_ = 0;
  httplib::Request last_;
};

TEST_F(HttpClientTest, QueryIsPercentEncodedAndArrivesWhole) {
  Result r;
  client_.Get(Url("/echo"), {{"address", "北京市 1号&x=y#?"}, {"random", "1700000000"}, {"safe", "-._~"}},
              Into(r));
  Await(client_, {&r});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.response.status, 200);
  EXPECT_EQ(r.response.reason, "OK");
  EXPECT_EQ(r.response.body, "hello");
  ASSERT_NE(r.response.Header("x-reply"), nullptr);
  EXPECT_EQ(*r.response.Header("x-reply"), "yes");
  httplib::Request seen = Last();
  EXPECT_EQ(seen.get_param_value("address"), "北京市 1号&x=y#?");
  EXPECT_EQ(seen.get_param_value("random"), "1700000000");
  EXPECT_EQ(
      seen.target,
      "/echo?address=%E5%8C%97%E4%BA%AC%E5%B8%82%201%E5%8F%B7%26x%3Dy%23%3F&random=1700000000&safe=-._~");
}

TEST_F(HttpClientTest, FormPostCarriesFieldsInOrderAndHeaders) {
  Result r;
  client_.PostForm(
      Url("/echo"), {{"taskCode", "6010"}, {"pointSum", "5"}, {"note", "a b+c"}, {"sign", "abc"}},
      {{"deviceId", "dev-1"}, {"Accept", "application/json;charset=utf-8"}, {"token", ""}}, Into(r));
  Await(client_, {&r});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.response.body, R"({"code":200})");
  httplib::Request seen = Last();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.body, "taskCode=6010&pointSum=5&note=a%20b%2Bc&sign=abc");
  EXPECT_EQ(seen.get_param_value("note"), "a b+c");
  EXPECT_EQ(seen.get_header_value("deviceId"), "dev-1");
  EXPECT_EQ(seen.get_header_value("Accept"), "application/json;charset=utf-8");
  EXPECT_FALSE(seen.has_header("token"));  // an empty value is not sent
  EXPECT_FALSE(seen.has_header("Expect"));
}

TEST_F(HttpClientTest, JsonPostAndBinaryBody) {
  Result post, picture;
  client_.PostJson(Url("/echo"), R"({"rank":3})", {{"X-Trace", "t1"}}, Into(post));
  client_.Get(Url("/picture"), {}, Into(picture));
  Await(client_, {&post, &picture});
  ASSERT_EQ(post.error, "");
  httplib::Request seen = Last();
  EXPECT_EQ(seen.body, R"({"rank":3})");
  EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(seen.get_header_value("X-Trace"), "t1");
  ASSERT_EQ(picture.error, "");
  EXPECT_EQ(picture.response.body, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  EXPECT_EQ(*picture.response.Header("Content-Type"), "image/png");
}

TEST_F(HttpClientTest, ErrorStatusIsAResponseNotATransportError) {
  Result missing, busy;
  client_.Get(Url("/missing"), {}, Into(missing));
  client_.Get(Url("/busy"), {}, Into(busy));
  Await(client_, {&missing, &busy});
  EXPECT_EQ(missing.error, "");
  EXPECT_EQ(missing.response.status, 404);
  EXPECT_EQ(missing.response.reason, "Not Found");
  EXPECT_EQ(busy.error, "");
  EXPECT_EQ(busy.response.status, 500);
  EXPECT_EQ(busy.response.reason, "Internal Server Error");
  EXPECT_EQ(busy.response.body, R"({"message":"busy"})");
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnce) {
  Result a, b, c;
  client_.Get(Url("/together"), {}, Into(a));
  client_.Get(Url("/together"), {}, Into(b));
  client_.Get(Url("/together"), {}, Into(c));
  EXPECT_EQ(client_.pending(), 3u);
  Await(client_, {&a, &b, &c});
  for (Result* r : {&a, &b, &c}) EXPECT_EQ(r->response.body, "3");
  EXPECT_EQ(client_.pending(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToWebAddresses) {
  Result ok, ftp, file;
  client_.Get(Url("/to-echo"), {}, Into(ok));
  client_.Get(Url("/to-ftp"), {}, Into(ftp));
  client_.Get(Url("/to-file"), {}, Into(file));
  Await(client_, {&ok, &ftp, &file});
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.response.body, "hello");
  EXPECT_EQ(ok.response.url, Url("/echo"));
  for (Result* r : {&ftp, &file}) {
    EXPECT_NE(r->error.find("address refused"), std::string::npos) << r->error;
    EXPECT_EQ(r->response.failure, HttpFailure::Refused);
    EXPECT_EQ(r->response.status, 0);
  }
}

TEST_F(HttpClientTest, ASecretFollowsNoRedirect) {
  // A second server on another port stands for the address a redirect would hand the token to.
  httplib::Server other;
  int otherHits = 0;
  std::mutex otherMutex;
  other.Post("/steal", [&](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(otherMutex);
    ++otherHits;
    res.set_content("stolen", "text/plain");
  });
  other.set_keep_alive_max_count(1);
  const int otherPort = other.bind_to_any_port("127.0.0.1");
  std::thread otherThread([&] { other.listen_after_bind(); });
  WaitRunning(other);
  const std::string target = "http://127.0.0.1:" + std::to_string(otherPort) + "/steal";
  server_.Post("/moved",
               [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target, 307); });

  HttpRequest signedCall;
  signedCall.method = "POST";
  signedCall.url = Url("/moved");
  signedCall.headers = {{"token", "secret-token"}};
  signedCall.carriesSecret = true;
  signedCall.maxRedirects = 5;  // ignored for a request with a secret
  HttpRequest plain = signedCall;
  plain.carriesSecret = false;
  plain.headers.clear();
  Result withSecret, withoutSecret;
  client_.Send(signedCall, Into(withSecret));
  client_.Send(plain, Into(withoutSecret));
  Await(client_, {&withSecret, &withoutSecret});
  EXPECT_EQ(withSecret.error, "");
  EXPECT_EQ(withSecret.response.status, 307);  // delivered as it is, not followed
  EXPECT_EQ(withoutSecret.response.body, "stolen");
  other.stop();
  otherThread.join();
  EXPECT_EQ(otherHits, 1);  // only the request without a secret got there
}

TEST_F(HttpClientTest, ASecretTravelsOnlyOverHttpsOrToLoopback) {
  struct Case {
    const char* url;
    bool privateChannel;
  };
  for (const Case& c :
       {Case{"https://api.example.com/v1", true}, Case{"HTTPS://api.example.com/v1", true},
        Case{"http://127.0.0.1:8090/v1", true}, Case{"http://127.1.2.3/v1", true},
        Case{"http://localhost:8090/v1", true}, Case{"http://[::1]:8090/v1", true},
        Case{"http://api.example.com/v1", false}, Case{"http://10.0.0.7/v1", false},
        Case{"http://127.0.0.1@api.example.com/v1", false}, Case{"http://127.0.0.1.example.com/v1", false},
        Case{"http://localhost.example/v1", false}, Case{"http://127.0.0.256/v1", false},
        Case{"ftp://127.0.0.1/v1", false}, Case{"/v1/user/login/", false}, Case{"", false}}) {
    EXPECT_EQ(HttpClient::IsPrivateChannel(c.url), c.privateChannel) << c.url;
  }
  // Refused before anything is sent: the address is not even looked up.
  HttpRequest r;
  r.method = "POST";
  r.url = "http://api.example.invalid/v1/user/login/";
  r.carriesSecret = true;
  Result refused;
  client_.Send(r, Into(refused));
  Await(client_, {&refused});
  EXPECT_EQ(refused.response.failure, HttpFailure::Refused);
  EXPECT_NE(refused.error.find("only over https or to a loopback address"), std::string::npos)
      << refused.error;
}

TEST_F(HttpClientTest, NonWebAddressesAreRefusedOnTheMainLoop) {
  for (const char* url :
       {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1/echo", ""}) {
    Result r;
    client_.Get(url, {}, Into(r));
    EXPECT_FALSE(r.done) << "delivered from inside the call: " << url;
    Await(client_, {&r});
    EXPECT_EQ(r.response.failure, HttpFailure::Refused) << url;
    EXPECT_NE(r.error.find("address refused"), std::string::npos) << url;
  }
}

TEST_F(HttpClientTest, HeaderInjectionIsRefused) {
  Result r;
  client_.PostForm(Url("/echo"), {}, {{"token", "x\r\nX-Admin: 1"}}, Into(r));
  Await(client_, {&r});
  EXPECT_EQ(r.response.failure, HttpFailure::Refused);
  EXPECT_NE(r.error.find("header refused: token"), std::string::npos);
}

TEST_F(HttpClientTest, ConnectionRefusedIsAConnectError) {
  // A port that was just free: nothing listens there.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  Result r;
  client_.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", {}, Into(r));
  Await(client_, {&r});
  EXPECT_EQ(r.response.failure, HttpFailure::ConnectFailed);
  EXPECT_NE(r.error.find("connection failed"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, TransferTimeoutIsToldApart) {
  HttpRequest req;
  req.url = Url("/slow");
  req.timeoutMs = 300;
  Result r;
  client_.Send(req, Into(r));
  Await(client_, {&r});
  EXPECT_EQ(r.response.failure, HttpFailure::TransferTimeout);
  EXPECT_EQ(r.error.rfind("transfer timed out", 0), 0u) << r.error;
}

// A listener with a full accept queue drops further connection attempts, so connecting never ends.
TEST_F(HttpClientTest, ConnectTimeoutIsToldApart) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    int f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(f, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(f);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  req.connectTimeoutMs = 300;
  Result r;
  client_.Send(req, Into(r));
  Await(client_, {&r});
  for (int f : fillers) close(f);
  close(listener);
  EXPECT_EQ(r.response.failure, HttpFailure::ConnectTimeout);
  EXPECT_EQ(r.error.rfind("connect timed out", 0), 0u) << r.error;
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  Result slow, fast;
  HttpRequestId id = client_.Get(Url("/slow"), {}, Into(slow));
  client_.Get(Url("/echo"), {}, Into(fast));
  client_.Cancel(id);
  Await(client_, {&fast});
  EXPECT_FALSE(slow.done);
  EXPECT_EQ(client_.pending(), 0u);
}

TEST(HttpClientEncoding, PercentEncodeKeepsOnlyUnreserved) {
  EXPECT_EQ(HttpClient::PercentEncode("azAZ09-._~"), "azAZ09-._~");
  EXPECT_EQ(HttpClient::PercentEncode(" &=#?+/%"), "%20%26%3D%23%3F%2B%2F%25");
  EXPECT_EQ(HttpClient::PercentEncode("值"), "%E5%80%BC");
  EXPECT_EQ(HttpClient::EncodeFields({{"a", "1"}, {"b c", ""}}), "a=1&b%20c=");
  EXPECT_EQ(HttpClient::EncodeFields({}), "");
}

// Through the engine: results arrive during Step, and a result whose owner is gone is dropped.
class HttpEngineTest : public EngineTest {};

TEST_F(HttpEngineTest, ResultsArriveOnTheMainLoopAndRespectTheirOwner) {
  httplib::Server server;
  server.Get("/",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  server.set_keep_alive_max_count(1);
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  WaitRunning(server);
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";

  HttpClient& client = engine().Get<HttpClient>();
  auto owner = std::make_unique<Object>();
  auto gone = std::make_unique<Object>();
  Result kept, dropped;
  client.Get(url, {}, Into(kept), owner->id());
  client.Get(url, {}, Into(dropped), gone->id());
  gone.reset();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (client.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    engine().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  server.stop();
  t.join();
  EXPECT_TRUE(kept.done);
  EXPECT_EQ(kept.response.body, "x");
  EXPECT_FALSE(dropped.done);
}

TEST_F(HttpClientTest, ScriptTimeWaitsForTheNetworkWhileRequestsAreInFlight) {
  // Scripted frames take no real time; a script talking to a local server still sees its replies.
  EngineDef def;
  def.headless = true;
  def.manualClock = true;
  Engine engine(def);
  ScriptDriver driver(engine);
  Result r;
  engine.Get<HttpClient>().Get(Url("/echo"), {{"q", "1"}}, Into(r));
  ASSERT_TRUE(driver.Run("wait 0.5")) << driver.error();
  EXPECT_TRUE(r.done);
  EXPECT_TRUE(r.error.empty()) << r.error;
}

}  // namespace
}  // namespace engine

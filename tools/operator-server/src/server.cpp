#include "server.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "account_routes.h"
#include "context.h"
#include "goods_routes.h"
#include "log.h"
#include "reply.h"
#include "switch_routes.h"

namespace opserver {

// The library listens with a tiny backlog; a burst of clients (the load test, a game retrying) needs more.
class HttpServer : public httplib::Server {
 public:
  void WidenBacklog() { ::listen(svr_sock_, 512); }
};

namespace {

constexpr const char* kHost = "127.0.0.1";

// Set on the thread that serves a connection beyond the cap: its requests get a clean refusal.
thread_local bool tOverCapacity = false;

// One thread per open connection, started when needed, up to the cap: an idle or slow client holds
// only its own thread (until the idle time-out closes it), never the others' turn. Connections beyond
// the cap are answered "busy" on a few short-lived threads of their own; beyond those, accepting
// waits (the kernel's backlog holds the rest).
class ConnectionPool : public httplib::TaskQueue {
 public:
  ConnectionPool(size_t maxConnections, size_t maxRefusing)
      : maxConnections_(maxConnections), maxRefusing_(maxRefusing) {}
  ~ConnectionPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::unique_lock lock(mutex_);
    if (!HasRoom()) {
      changed_.wait(lock, [this] { return HasRoom() || refusing_ < maxRefusing_ || stopping_; });
      if (!HasRoom() && !stopping_) {
        ++refusing_;
        std::thread([this, fn = std::move(fn)] {
          tOverCapacity = true;
          fn();
          std::lock_guard done(mutex_);
          --refusing_;
          changed_.notify_all();
        }).detach();
        return;
      }
    }
    jobs_.push_back(std::move(fn));
    if (idle_ >= jobs_.size())
      wake_.notify_one();
    else
      workers_.emplace_back([this] { Work(); });
  }

  void shutdown() override {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    changed_.notify_all();
    changed_.wait(lock, [this] { return refusing_ == 0; });
    std::vector<std::thread> workers = std::move(workers_);
    lock.unlock();
    for (auto& t : workers) t.join();
  }

 private:
  // A waiting worker not yet claimed by a queued connection, or room for one more worker.
  bool HasRoom() const { return idle_ > jobs_.size() || workers_.size() < maxConnections_; }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      while (jobs_.empty() && !stopping_) {
        ++idle_;
        changed_.notify_all();
        wake_.wait(lock);
        --idle_;
      }
      if (jobs_.empty()) return;  // stopping, nothing left to serve
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const size_t maxConnections_, maxRefusing_;
  std::mutex mutex_;
  std::condition_variable wake_, changed_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  size_t idle_ = 0, refusing_ = 0;
  bool stopping_ = false;
};

// Creates `dir` as 0700 and tightens it if it exists wider: the database holds token hashes,
// phone numbers and delivery addresses.
bool MakePrivateFolder(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || ::chmod(dir.c_str(), 0700) != 0) {
    if (error) *error = "cannot create data folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

// The database and its journal files are the owner's only (SQLite gives the journals its rights).
bool MakePrivateFile(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
  if (fd >= 0) ::close(fd);
  for (const char* journal : {"-wal", "-shm"}) ::chmod((path + journal).c_str(), 0600);
  if (!ok && error) *error = "cannot create " + path;
  return ok;
}

void AddFallbacks(httplib::Server& server, Context& ctx) {
  server.set_error_handler([&ctx](const httplib::Request& req, httplib::Response& res) {
    // Account paths still answer in the envelope, so a client sees what went wrong.
    if (req.path.rfind("/v1/", 0) != 0 || !res.body.empty()) return;
    bool unknown = res.status == 404 || res.status == 405;
    LogError(unknown ? "unknown path:" : "bad request path:",
             req.path + " status: " + std::to_string(res.status));
    SendEnvelope(res, res.status, unknown ? "接口不存在" : "请求格式错误", ctx.settings.salt);
  });
  server.set_pre_routing_handler([&ctx](const httplib::Request&, httplib::Response& res) {
    if (!tOverCapacity) return httplib::Server::HandlerResponse::Unhandled;
    LogError("refused connection:", "over " + std::to_string(ctx.settings.maxConnections));
    res.status = 503;
    res.set_header("Connection", "close");
    SendEnvelope(res, 503, "服务器繁忙", ctx.settings.salt);
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_exception_handler(
      [&ctx](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        LogError("handler failed path:", req.path);
        res.status = 200;
        SendEnvelope(res, 500, "服务器繁忙", ctx.settings.salt);
      });
}

}  // namespace

OperatorServer::OperatorServer(Settings settings, std::string dataDir, Clock clock)
    : ctx_(std::make_unique<Context>()),
      http_(std::make_unique<HttpServer>()),
      shippedPictures_(OPSERVER_SHIPPED_PICTURES) {
  ctx_->settings = std::move(settings);
  ctx_->dataDir = std::move(dataDir);
  ctx_->clock = std::move(clock);
}

OperatorServer::~OperatorServer() { Stop(); }

bool OperatorServer::Start(int port, std::string* error) {
  namespace fs = std::filesystem;
  const std::string db = (fs::path(ctx_->dataDir) / "operator.db").string();
  if (!MakePrivateFolder(ctx_->dataDir, error) ||
      !MakePrivateFolder((fs::path(ctx_->dataDir) / "pictures").string(), error) ||
      !MakePrivateFile(db, error))
    return false;
  if (!ctx_->store.Open(db, error)) return false;
  if (!ctx_->store.SeedGoods(ctx_->settings.goods, ctx_->Now())) {
    if (error) *error = "cannot write the goods catalogue";
    return false;
  }

  HttpServer& http = *http_;
  const size_t maxConnections = static_cast<size_t>(ctx_->settings.maxConnections);
  http.new_task_queue = [maxConnections] { return new ConnectionPool(maxConnections, 16); };
  // Bounded waits per connection: silent before a request, slow while sending one, slow to read.
  const time_t idle = ctx_->settings.idleSeconds;
  http.set_keep_alive_timeout(idle);
  http.set_read_timeout(idle, 0);
  http.set_write_timeout(idle, 0);
  http.set_payload_max_length(64 * 1024);
  // The library's default also sets SO_REUSEPORT, which would let a second server share the port.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  AddAccountRoutes(http, *ctx_);
  AddGoodsRoutes(http, *ctx_);
  AddGoodsOrderServiceRoutes(http, *ctx_);
  AddSwitchRoutes(http, *ctx_);
  AddFallbacks(http, *ctx_);
  http.set_mount_point("/pictures", (fs::path(ctx_->dataDir) / "pictures").string());
  if (!shippedPictures_.empty() && !http.set_mount_point("/pictures", shippedPictures_)) {
    if (error) *error = "cannot serve pictures from " + shippedPictures_;
    return false;
  }
  // The game tells a picture's kind from its bytes, but a browser needs the type.
  http.set_file_extension_and_mimetype_mapping("svg", "image/svg+xml");

  int bound = port == 0 ? http.bind_to_any_port(kHost) : (http.bind_to_port(kHost, port) ? port : -1);
  if (bound <= 0) {
    if (error) *error = "cannot bind " + std::string(kHost) + ":" + std::to_string(port);
    return false;
  }
  http.WidenBacklog();
  port_ = bound;
  ctx_->base = "http://" + std::string(kHost) + ":" + std::to_string(bound);
  finished_ = false;
  thread_ = std::thread([this, &http] {
    http.listen_after_bind();
    finished_ = true;
  });
  WaitUntilServing();
  return true;
}

void OperatorServer::WaitUntilServing() {
  // stop() only acts on a running server, so neither Start nor Stop returns before the loop runs.
  while (!http_->is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void OperatorServer::Stop() {
  if (!thread_.joinable()) return;
  WaitUntilServing();
  http_->stop();
  thread_.join();
}

}  // namespace opserver

#include "server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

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

void AddFallbacks(httplib::Server& server, Context& ctx) {
  server.set_error_handler([&ctx](const httplib::Request& req, httplib::Response& res) {
    // Account paths still answer in the envelope, so a client sees what went wrong.
    if (req.path.rfind("/v1/", 0) != 0 || !res.body.empty()) return;
    bool unknown = res.status == 404 || res.status == 405;
    LogError(unknown ? "unknown path:" : "bad request path:",
             req.path + " status: " + std::to_string(res.status));
    SendEnvelope(res, res.status, unknown ? "接口不存在" : "请求格式错误", ctx.settings.salt);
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
    : ctx_(std::make_unique<Context>()), http_(std::make_unique<HttpServer>()) {
  ctx_->settings = std::move(settings);
  ctx_->dataDir = std::move(dataDir);
  ctx_->clock = std::move(clock);
}

OperatorServer::~OperatorServer() { Stop(); }

bool OperatorServer::Start(int port, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(ctx_->dataDir) / "pictures", ec);
  if (ec) {
    if (error) *error = "cannot create data folder " + ctx_->dataDir + ": " + ec.message();
    return false;
  }
  if (!ctx_->store.Open((fs::path(ctx_->dataDir) / "operator.db").string(), error)) return false;
  if (!ctx_->store.SeedGoods(ctx_->settings.goods, ctx_->Now())) {
    if (error) *error = "cannot write the goods catalogue";
    return false;
  }

  HttpServer& http = *http_;
  size_t workers = std::max(8u, std::thread::hardware_concurrency());
  http.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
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

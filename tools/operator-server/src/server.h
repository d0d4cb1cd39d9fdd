// The whole stand-in: account server, goods-order service and switch-config server on one loopback port.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "clock.h"
#include "settings.h"

namespace opserver {

struct Context;
class HttpServer;

/// Serves every route on 127.0.0.1, one thread per open connection up to the settings' cap.
class OperatorServer {
 public:
  /// Prepares a server with its settings, data folder and clock; nothing runs until Start.
  OperatorServer(Settings settings, std::string dataDir, Clock clock = SystemNow);
  ~OperatorServer();
  OperatorServer(const OperatorServer&) = delete;
  OperatorServer& operator=(const OperatorServer&) = delete;

  /// Serves the pictures of `dir` under "/pictures/" (by default the shipped catalogue's) after those
  /// of the data folder's "pictures" (a file there replaces a shipped one of the same name); call
  /// before Start.
  void ServePictures(std::string dir) { shippedPictures_ = std::move(dir); }

  /// Creates the data folder and database, binds 127.0.0.1:`port` (0 picks a free port) and starts
  /// serving on a background thread; false with a reason in `error` on failure.
  bool Start(int port, std::string* error);

  /// The bound port, 0 before Start succeeded.
  int port() const { return port_; }

  /// Stops serving and waits for the background thread; safe to call twice.
  void Stop();

 private:
  void WaitUntilServing();

  std::unique_ptr<Context> ctx_;
  std::unique_ptr<HttpServer> http_;
  std::thread thread_;
  std::string shippedPictures_;
  std::atomic<bool> finished_{false};
  int port_ = 0;
};

}  // namespace opserver

// operator-server --port N --data DIR [--settings FILE] [--verbose]
// Serves the account server, the goods-order service and the switch-config documents on 127.0.0.1.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "fields.h"
#include "log.h"
#include "server.h"
#include "settings.h"

namespace {

int Usage(const char* why) {
  std::fprintf(
      stderr,
      "operator-server: %s\nusage: operator-server --port N --data DIR [--settings FILE] [--verbose]\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = -1;
  std::string dataDir;
  std::string settingsPath = OPSERVER_DEFAULT_SETTINGS;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      auto value = opserver::ParseInt(argv[++i]);
      if (!value || *value < 0 || *value > 65535) return Usage("--port needs a number from 0 to 65535");
      port = static_cast<int>(*value);
    } else if (arg == "--data" && hasValue) {
      dataDir = argv[++i];
    } else if (arg == "--settings" && hasValue) {
      settingsPath = argv[++i];
    } else if (arg == "--verbose") {
      opserver::SetDebugLog(true);
    } else {
      return Usage(("unknown or incomplete option " + arg).c_str());
    }
  }
  if (port < 0) return Usage("--port is required");
  if (dataDir.empty()) return Usage("--data is required");

  std::string error;
  auto settings = opserver::Settings::Load(settingsPath, &error);
  if (!settings) {
    opserver::LogError("bad settings:", error);
    return 1;
  }

  // Signals are taken by sigwait below, so every thread started from here on blocks them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  opserver::OperatorServer server(std::move(*settings), dataDir);
  if (!server.Start(port, &error)) {
    opserver::LogError("cannot start:", error);
    return 1;
  }
  std::printf("listening 127.0.0.1:%d\n", server.port());
  std::fflush(stdout);

  int received = 0;
  sigwait(&signals, &received);
  opserver::LogDebug("stopping on signal:", std::to_string(received));
  server.Stop();
  return 0;
}

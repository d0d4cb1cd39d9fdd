// operator-server --port N --data DIR [--settings FILE] [--pictures DIR] [--verbose]
// Serves the account server, the goods-order service and the switch-config documents on 127.0.0.1.
// operator-server --data DIR --move-days N | --credit-cash USERID CENTS | --ship-order ID
//                 | --ship-service-order ID
// Changes the data folder for a demonstration and exits (a running server sees it at once).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fields.h"
#include "log.h"
#include "operator_command.h"
#include "server.h"
#include "settings.h"

namespace {

int Usage(const char* why) {
  std::fprintf(
      stderr,
      "operator-server: %s\nusage: operator-server --port N --data DIR [--settings FILE] [--pictures DIR] "
      "[--verbose]\n"
      "       operator-server --data DIR [--settings FILE] --move-days N | --credit-cash USERID CENTS\n"
      "                       | --ship-order ID | --ship-service-order ID\n",
      why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = -1;
  std::string dataDir;
  std::string settingsPath = OPSERVER_DEFAULT_SETTINGS;
  std::string picturesDir;
  std::vector<std::string> command;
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
    } else if (arg == "--pictures" && hasValue) {
      picturesDir = argv[++i];
    } else if (arg == "--move-days" && hasValue) {
      command = {"move-days", argv[++i]};
    } else if (arg == "--ship-order" && hasValue) {
      command = {"ship-order", argv[++i]};
    } else if (arg == "--ship-service-order" && hasValue) {
      command = {"ship-service-order", argv[++i]};
    } else if (arg == "--credit-cash" && i + 2 < argc) {
      command = {"credit-cash", argv[i + 1], argv[i + 2]};
      i += 2;
    } else if (arg == "--verbose") {
      opserver::SetDebugLog(true);
    } else {
      return Usage(("unknown or incomplete option " + arg).c_str());
    }
  }
  if (dataDir.empty()) return Usage("--data is required");
  if (port < 0 && command.empty()) return Usage("--port is required");

  std::string error;
  auto settings = opserver::Settings::Load(settingsPath, &error);
  if (!settings) {
    opserver::LogError("bad settings:", error);
    return 1;
  }
  if (!command.empty()) {
    std::string out;
    int rc = opserver::RunOperatorCommand(*settings, dataDir, command, &out);
    std::fprintf(rc == 0 ? stdout : stderr, "%s\n", out.c_str());
    return rc;
  }

  // Signals are taken by sigwait below, so every thread started from here on blocks them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  opserver::OperatorServer server(std::move(*settings), dataDir);
  if (!picturesDir.empty()) server.ServePictures(picturesDir);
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

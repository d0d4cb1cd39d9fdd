// The real operator server for tests that talk to the account server: started in-process on a free
// loopback port with its shipped settings (the salt the game shares) and a data folder of its own,
// which goes with it.
#pragma once

#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/crypto.h"
#include "operator_command.h"
#include "server.h"
#include "settings.h"

class InProcessOperatorServer {
 public:
  /// Starts the server with its data in `dataDir`; false (and `error`) when it cannot.
  bool Start(const std::string& dataDir, std::string* error) {
    dataDir_ = dataDir;
    auto settings = opserver::Settings::Load(BT_OPERATOR_SERVER_SETTINGS, error);
    if (!settings) return false;
    server_ = std::make_unique<opserver::OperatorServer>(*settings, dataDir_);
    return server_->Start(0, error);
  }

  /// Stops the server and removes its data folder.
  ~InProcessOperatorServer() {
    server_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  /// A login code the server accepts for the player called `name` (its key made from the name).
  static std::string LoginCodeOf(const std::string& name) {
    return "desk-" + engine::crypto::Sha256Hex(engine::crypto::AsBytes(name));
  }

  /// The operator's command on the running server's data folder ("move-days", "credit-cash"); false
  /// (and its message in `out`) when it is refused.
  bool Operator(const std::vector<std::string>& args, std::string* out = nullptr) {
    std::string text;
    auto settings = opserver::Settings::Load(BT_OPERATOR_SERVER_SETTINGS, &text);
    bool ok = settings && opserver::RunOperatorCommand(*settings, dataDir_, args, &text) == 0;
    if (out) *out = text;
    return ok;
  }

  /// The loopback port it listens on.
  int port() const { return server_ ? server_->port() : 0; }
  /// The account server's root address below `version` ("/v1").
  std::string UrlRoot(const std::string& version = "/v1") const {
    return "http://127.0.0.1:" + std::to_string(port()) + version;
  }
  /// A game configuration document pointed at this server (account server and goods-order
  /// service), with the shared salt.
  std::string GameConfigJson() const {
    return R"({"release": true, "channelId": "desktop", "signSalt": "t8w", "urlRoot": ")" + UrlRoot() +
           R"(", "goodsOrderUrl": ")" + UrlRoot("") + R"("})";
  }

 private:
  std::string dataDir_;
  std::unique_ptr<opserver::OperatorServer> server_;
};

#endif  // BT_OPERATOR_SERVER_SETTINGS

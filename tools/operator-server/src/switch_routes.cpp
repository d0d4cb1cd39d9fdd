/*
 * Serves two JSON documents over GET, picking their source on each request. A handler names its
 * file, its fallback from the settings and whether an array or an object is expected; the shared
 * helper returns the text to send, so an edited file takes effect without a restart.
 */
#include "switch_routes.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "log.h"
#include "reply.h"

namespace opserver {
namespace {

// The document from the data folder when it is usable, else the one from the settings.
std::string Document(const Context& ctx, const char* file, const nlohmann::ordered_json& fallback,
                     bool wantArray) {
  std::filesystem::path path = std::filesystem::path(ctx.dataDir) / file;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, so damage leads to the log
    // line and the fallback.
    auto doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!doc.is_discarded() && (wantArray ? doc.is_array() : doc.is_object())) return doc.dump();
    LogError("damaged document:", path.string());
  }
  return fallback.dump();
}

// Route patterns are regular expressions; the documents' paths are literal.
std::string Literal(const char* path) {
  // Escapes only dots, so "/config/ad_config.json" becomes "/config/ad_config\.json"; a path with
  // other regex characters would need more.
  std::string out;
  for (const char* c = path; *c; ++c) {
    if (*c == '.') out.push_back('\\');
    out.push_back(*c);
  }
  return out;
}

}  // namespace

void AddSwitchRoutes(httplib::Server& server, Context& ctx) {
  server.Get(Literal(kSwitchListPath), [&ctx](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path + " random: " + req.get_param_value("random"));
    SendJson(res, Document(ctx, "switch_list.json", ctx.settings.switchList, true));
  });
  server.Get(Literal(kAdConfigPath), [&ctx](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path + " random: " + req.get_param_value("random"));
    SendJson(res, Document(ctx, "ad_config.json", ctx.settings.adConfig, false));
  });
}

}  // namespace opserver

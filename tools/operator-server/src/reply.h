// Writing replies: the account server's envelope and plain JSON documents.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

namespace opserver {

/// Writes {"code", "content", "sign"[, "data"]}; "sign" signs code and content with the salt.
/// The HTTP status stays 200 so that the game reads the code and shows the content.
void SendEnvelope(httplib::Response& res, int code, const std::string& content, const std::string& salt,
                  const nlohmann::ordered_json* data = nullptr);

/// Writes a success envelope with data.
void SendData(httplib::Response& res, const nlohmann::ordered_json& data, const std::string& salt);

/// Writes a JSON document with HTTP status 200.
void SendJson(httplib::Response& res, const std::string& body);

}  // namespace opserver

/*
 * Builds reply bodies as ordered JSON, so keys leave in the order they are set here: code,
 * content, sign, then data if there is any.
 */
#include "reply.h"

#include <map>

#include "signature.h"

namespace opserver {

namespace {
constexpr const char* kJsonType = "application/json;charset=utf-8";
}

void SendEnvelope(httplib::Response& res, int code, const std::string& content, const std::string& salt,
                  const nlohmann::ordered_json* data) {
  nlohmann::ordered_json body;
  body["code"] = code;
  body["content"] = content;
  // Only code and content are signed, not data. SignFields drops empty values, so SendData's reply
  // signs just "code=200".
  body["sign"] = SignFields({{"code", std::to_string(code)}, {"content", content}}, salt);
  if (data) body["data"] = *data;
  res.set_content(body.dump(), kJsonType);
}

void SendData(httplib::Response& res, const nlohmann::ordered_json& data, const std::string& salt) {
  SendEnvelope(res, 200, "", salt, &data);
}

void SendJson(httplib::Response& res, const std::string& body) {
  res.set_header("Cache-Control", "no-store");
  res.set_content(body, kJsonType);
}

}  // namespace opserver

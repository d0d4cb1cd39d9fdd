/*
 * Reads account server replies from JSON: the shared envelope, and the user reply, whose numeric
 * texts are checked before the template reads envelope and data.
 */
#include "economy/api/RespBase.h"

#include "economy/api/ApiJson.h"

void RespBase::ReadJson(JsonReader& r, const nlohmann::json& j) {
  ApiJson::Int(r, j, "code", code);
  r.Member(j, "content", content);
  r.Member(j, "sign", sign);
}

void RespUserInfo::ReadJson(JsonReader& r, const nlohmann::json& j) {
  // On a const json, operator[] with an absent key is undefined behaviour, so contains comes
  // first.
  if (j.contains("data")) {
    const nlohmann::json& data = j["data"];
    ApiJson::CheckIntTexts(r, data, "data",
                           {"sex", "userType", "cashBalance", "pointBalance", "signSerialDay"});
    if (data.is_object() && data.contains("remark"))
      ApiJson::CheckIntTexts(r, data["remark"], "data.remark", {"rank"});
  }
  RespBaseTemplate<UserInfoEntity>::ReadJson(r, j);
}

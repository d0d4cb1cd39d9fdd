// Stricter integer reading for the account server's replies. The JSON mapper reads a text that holds
// no number as 0; in a reply that would overwrite a real balance, so here such a text fails the read.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

class JsonReader;

namespace ApiJson {

/// Reads integer member `key` like JsonReader::Member, but a text that is not a 32-bit decimal
/// integer fails the read instead of giving 0.
void Int(JsonReader& r, const nlohmann::json& object, std::string_view key, int& out);

/// Fails the read when one of `keys` of `object` is a text that is not a 32-bit decimal integer;
/// `where` names the object in the message. For records read by code that is not the reply's own.
void CheckIntTexts(JsonReader& r, const nlohmann::json& object, std::string_view where,
                   std::initializer_list<std::string_view> keys);

}  // namespace ApiJson

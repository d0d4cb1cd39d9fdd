/*
 * Copies the "message" member of an error body into the record.
 */
#include "economy/net/MyError.h"

#include "shell/JsonReader.h"

void MyError::ReadJson(JsonReader& r, const nlohmann::json& j) { r.Member(j, "message", message); }

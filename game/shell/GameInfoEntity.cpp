/*
 * Stores and reads the level under one key, "rank".
 */
#include "shell/GameInfoEntity.h"

#include "shell/JsonReader.h"

void GameInfoEntity::ReadJson(JsonReader& r, const nlohmann::json& j) { r.Member(j, "rank", rank); }

nlohmann::ordered_json GameInfoEntity::ToJson() const { return {{"rank", rank}}; }

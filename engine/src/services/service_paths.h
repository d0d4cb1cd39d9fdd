// Folders the service modules read from the running engine's definition.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace engine {

/// The packed resources folder: EngineDef::assetsDir, or the source tree's assets/ when empty.
inline std::string ServiceAssetsDir() {
  if (Engine::Exists() && !Engine::Get().def().assetsDir.empty()) return Engine::Get().def().assetsDir;
  return std::string(BT_SOURCE_DIR) + "/assets";
}

/// The persistent data folder (empty when no engine runs).
inline std::string ServiceDataDir() { return Engine::Exists() ? Engine::Get().def().dataDir : std::string(); }

}  // namespace engine

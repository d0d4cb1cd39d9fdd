// Enum fields that a template writes by name ("imageType": "Sliced") or by number ("imageType": 1).
//
//   enum class ImageType { Simple, Sliced, Filled };
//   BT_ENUM_FIELD(ImageType, "Simple", "Sliced", "Filled");  // names in value order, from 0
#pragma once

#include <cstddef>

#include "engine/core/registry.h"

namespace engine {

/// Reads a name from `names` (or a number below `count`) into `value`; reports anything else to ctx.
void ReadNamedEnum(const nlohmann::json& j, const char* const* names, size_t count, int& value,
                   LoadContext& ctx);

}  // namespace engine

/// Declares the template reader of enum E whose values are 0, 1, ... named by the arguments in order.
#define BT_ENUM_FIELD(E, ...)                                                             \
  template <>                                                                             \
  struct engine::FieldTraits<E> {                                                         \
    static void Read(const nlohmann::json& j, E& v, ::engine::LoadContext& ctx) {         \
      static const char* const kNames[] = {__VA_ARGS__};                                  \
      int value = static_cast<int>(v);                                                    \
      ::engine::ReadNamedEnum(j, kNames, sizeof(kNames) / sizeof(kNames[0]), value, ctx); \
      v = static_cast<E>(value);                                                          \
    }                                                                                     \
    static void Remap(E&, const ::engine::IdMap&) {}                                      \
  }

// Serialized references to packed resources by path: sprites, sounds and object templates.
#pragma once

#include <string>

namespace engine {

class Node;

/// A sprite by resource path ("Sprite/Lv/pic_lv_1"; .svg or .png is found by the renderer).
struct SpriteRef {
  std::string path;  ///< empty = no sprite
  bool empty() const { return path.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

/// A sound clip by name (assets/Sound/<name>.wav).
struct SoundRef {
  std::string name;  ///< empty = no clip
  bool empty() const { return name.empty(); }
  bool operator==(const SoundRef&) const = default;
};

/// An object template by resource path ("Level/Game3").
struct TemplateRef {
  std::string path;  ///< empty = no template
  bool empty() const { return path.empty(); }
  /// The loaded prototype (cached), or null with a log line.
  const Node* Load() const;
  bool operator==(const TemplateRef&) const = default;
};

}  // namespace engine

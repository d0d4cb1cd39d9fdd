// Object templates: JSON node trees under assets/ ("Level/Game3" -> assets/Level/Game3.json), loaded
// once, validated, cached as prototypes and copied with Instantiate.
//
// File format: a node is {"name", "active", "tags", "layer", "rect": {"anchorMin", "anchorMax",
// "pivot", "pos", "z", "size", "scale", "rotation", "stretch"} (or [x, y, width, height], centred in
// the parent), "components": [{"type": "Image", <field>: <value>...}], "children": [...]}; a child
// may instead be {"template": "Prefabs/X", "name",
// "active", "rect", "set"} to place a copy of another template, "set" giving fields of the copy
// ("Label/Text.text": "确定"). References are paths from the file's root.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Node;

class Templates {
 public:
  /// The cached prototype for a resource path, or null (with a log line naming the file and node).
  static const Node* Load(std::string_view path);
  /// A detached tree built straight from the file and not cached: for a template used once, such as
  /// a scene, it spares a prototype and its copy. Null (logged like Load) when it does not load.
  static Node* Build(std::string_view path);
  /// Loads and copies a template under `parent`; null when it does not load.
  static Node* Instantiate(std::string_view path, Node* parent);
  /// Parses a template from JSON text (not cached); `file` names it in messages.
  static Node* Parse(const std::string& jsonText, const std::string& file);
  /// Full file path of a resource ("Level/Game3" + ".json" under the assets folder).
  static std::string ResourcePath(std::string_view path, std::string_view extension);
  /// Reads a packed text resource ("Data/cn-sort.json"); false when missing.
  static bool ReadText(std::string_view path, std::string& out);
  /// Drops every cached prototype.
  static void ClearCache();
};

}  // namespace engine

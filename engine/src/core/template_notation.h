// Private: the short forms a template may use, so a level's template reads like its description.
//
// A rectangle as four numbers, [x, y, width, height], is centred in its parent: anchor and pivot at
// the middle, `pos` (x, y), `size` (width, height).
//
// The "set" block of a nested template sets fields of the placed copy from the including file, so a
// shared part (a button, a card) is placed with its own label, picture and bindings in one line each.
//
//   {"template": "Prefabs/Level/Button", "name": "BtnOK", "rect": {...},
//    "set": {"Label/Text.text": "确定", "Button.onClick": [{"target": ".", "component": "Game10", "method":
//    "ClickOK"}]}}
//
// A key is "[node path in the copy/]Component.field"; references and bindings in the values are paths
// from the including file's root, like every other reference in it.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;
struct LoadContext;

/// The long form of a rectangle: `rect` itself, or the object for the four-number form; a wrong
/// four-number form fails the load and yields an empty object.
nlohmann::json RectLongForm(const nlohmann::json& rect, LoadContext& ctx);
/// Applies `node["set"]` (when present) to `copy`; every bad key fails the load, naming it.
void ApplyTemplateSettings(const nlohmann::json& node, Node* copy, LoadContext& ctx);

}  // namespace engine

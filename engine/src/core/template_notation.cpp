/*
 * Turns the list form of a rectangle into its object form and writes "set" values into a placed
 * template copy. Each key is split as text, then resolved step by step: node, component type,
 * component, field. A step that fails is reported through the context and the loop moves on, so
 * one load gathers all the bad keys.
 */
#include "template_notation.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// Returns the first match in component order, so a second component of the same type on a node
// cannot be reached by a key. A type without isInstance matches nothing.
Component* FindSettableComponent(Node* n, const ComponentType* type) {
  for (const auto& c : n->components())
    if (type->isInstance && type->isInstance(c.get())) return c.get();
  return nullptr;
}

const FieldInfo* FindSettableField(const ComponentType* type, const std::string& name) {
  for (const FieldInfo* f : type->AllFields())
    if (f->name == name) return f;
  return nullptr;
}

}  // namespace

nlohmann::json RectLongForm(const nlohmann::json& rect, LoadContext& ctx) {
  if (!rect.is_array()) return rect;
  if (rect.size() != 4 ||
      !std::all_of(rect.begin(), rect.end(), [](const auto& v) { return v.is_number(); })) {
    ctx.Fail("rect as a list must be [x, y, width, height]");
    return nlohmann::json::object();
  }
  return {{"anchor", {0.5, 0.5}}, {"pos", {rect[0], rect[1]}}, {"size", {rect[2], rect[3]}}};
}

void ApplyTemplateSettings(const nlohmann::json& node, Node* copy, LoadContext& ctx) {
  auto set = node.find("set");
  if (set == node.end()) return;
  if (!set->is_object()) return ctx.Fail("set must be an object of \"[Node/]Component.field\": value");
  for (auto kv = set->begin(); kv != set->end(); ++kv) {
    const std::string& key = kv.key();
    size_t dot = key.rfind('.');
    // Refuses an empty side: ".text" has its dot at 0, and "Text." has it at the end.
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
      ctx.Fail("set key " + key + " is not [Node/]Component.field");
      continue;
    }
    // "Panel/Label/Text.text" gives target "Panel/Label/Text" and field "text"; the last slash
    // then leaves path "Panel/Label" and type "Text".
    std::string target = key.substr(0, dot), fieldName = key.substr(dot + 1);
    size_t slash = target.rfind('/');
    std::string path = slash == std::string::npos ? std::string() : target.substr(0, slash);
    std::string typeName = slash == std::string::npos ? target : target.substr(slash + 1);
    Node* n = path.empty() ? copy : copy->Find(path);
    if (!n) {
      ctx.Fail("set " + key + ": the part has no node " + path);
      continue;
    }
    const ComponentType* type = ComponentRegistry::Find(typeName);
    Component* c = type ? FindSettableComponent(n, type) : nullptr;
    if (!c) {
      ctx.Fail("set " + key + ": no " + typeName + " on " + (path.empty() ? "the part" : path));
      continue;
    }
    const FieldInfo* field = FindSettableField(type, fieldName);
    if (!field) {
      ctx.Fail("set " + key + ": " + typeName + " has no field " + fieldName);
      continue;
    }
    // Uses the same field reader as a component block, and runs after the copy is built, so this
    // value replaces the template's own.
    field->read(c, kv.value(), ctx);
  }
}

}  // namespace engine

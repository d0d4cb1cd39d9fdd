#include "engine/core/templates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "node_lifecycle.h"
#include "template_notation.h"

namespace engine {
namespace {

using nlohmann::json;

std::unordered_map<std::string, Node*>& cache() {
  static auto* c = new std::unordered_map<std::string, Node*>;
  return *c;
}

std::string AssetsDir() {
  if (Engine::Exists() && !Engine::Get().def().assetsDir.empty()) return Engine::Get().def().assetsDir;
  return std::string(BT_SOURCE_DIR) + "/assets";
}

bool SafeResourcePath(std::string_view path) {
  // Resource paths are relative and stay inside the assets folder.
  if (path.empty() || path.front() == '/') return false;
  return path.find("..") == std::string_view::npos && path.find('\\') == std::string_view::npos;
}

void ReadRect(const json& j, RectTransform& r, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("rect must be an object");
  if (j.value("stretch", false)) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
  }
  auto v2 = [&](const char* key, Vec2& out) {
    if (auto it = j.find(key); it != j.end()) FieldTraits<Vec2>::Read(*it, out, ctx);
  };
  auto v3 = [&](const char* key, Vec3& out) {
    if (auto it = j.find(key); it != j.end()) FieldTraits<Vec3>::Read(*it, out, ctx);
  };
  v2("anchorMin", r.anchorMin);
  v2("anchorMax", r.anchorMax);
  if (auto it = j.find("anchor"); it != j.end()) {
    FieldTraits<Vec2>::Read(*it, r.anchorMin, ctx);
    r.anchorMax = r.anchorMin;
  }
  v2("pivot", r.pivot);
  v2("pos", r.anchoredPosition);
  v2("size", r.sizeDelta);
  v3("scale", r.localScale);
  v3("rotation", r.localEuler);
  if (auto it = j.find("z"); it != j.end()) {
    double z = 0;
    ReadNumberField(*it, z, ctx);
    r.z = static_cast<float>(z);
  }
}

Node* BuildNode(const json& j, LoadContext& ctx, const std::string& parentPath, int depth);

void ApplyCommon(const json& j, Node* n, LoadContext& ctx) {
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean())
      ctx.Fail("active must be true or false");
    else
      NodeLifecycle::SetActiveSelf(n, it->get<bool>());
  }
  if (auto it = j.find("rect"); it != j.end()) ReadRect(RectLongForm(*it, ctx), n->rect(), ctx);
}

Node* BuildNode(const json& j, LoadContext& ctx, const std::string& parentPath, int depth) {
  if (!j.is_object()) {
    ctx.nodePath = parentPath;
    ctx.Fail("a node must be an object");
    return nullptr;
  }
  if (depth > 64) {
    ctx.Fail("nesting too deep");
    return nullptr;
  }
  std::string name = j.value("name", std::string());
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.nodePath = path.empty() ? "(root)" : path;

  if (auto t = j.find("template"); t != j.end()) {
    if (!t->is_string()) {
      ctx.Fail("template must be a resource path");
      return nullptr;
    }
    const Node* proto = Templates::Load(t->get<std::string>());
    if (!proto) {
      ctx.Fail("nested template " + t->get<std::string>() + " does not load");
      return nullptr;
    }
    // Copy outside any scene: a placeholder prototype parent keeps the copy inert.
    Node* holder = NodeLifecycle::NewDetached("holder");
    Node* n = Instantiate(proto, holder);
    NodeLifecycle::Unlink(n);
    delete holder;
    if (j.contains("name")) n->SetName(name);
    ApplyCommon(j, n, ctx);
    ApplyTemplateSettings(j, n, ctx);
    return n;
  }

  if (!j.contains("name") || !j["name"].is_string()) {
    ctx.Fail("node without a name");
    return nullptr;
  }
  Node* n = NodeLifecycle::NewDetached(name);
  ApplyCommon(j, n, ctx);
  if (auto it = j.find("tags"); it != j.end()) {
    if (!it->is_array())
      ctx.Fail("tags must be a list");
    else
      for (const auto& t : *it)
        if (t.is_string()) n->AddTag(t.get<std::string>());
  }
  if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) n->layer = it->get<int>();
  if (j.value("dontDestroyOnLoad", false)) n->dontDestroyOnLoad = true;

  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array())
      ctx.Fail("components must be a list");
    else
      for (const auto& cj : *it) {
        ctx.nodePath = path;
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          ctx.Fail("a component needs a type");
          continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type || !type->create) {
          ctx.Fail("unknown component type " + typeName);
          continue;
        }
        Component* c = type->create();
        NodeLifecycle::AttachQuiet(n, c);
        for (const FieldInfo* f : type->AllFields())
          if (auto fv = cj.find(f->name); fv != cj.end()) f->read(c, *fv, ctx);
        for (auto kv = cj.begin(); kv != cj.end(); ++kv) {
          if (kv.key() == "type" || kv.key() == "enabled") continue;
          bool known = false;
          for (const FieldInfo* f : type->AllFields()) known = known || f->name == kv.key();
          if (!known) ctx.Fail(typeName + " has no field " + kv.key());
        }
        if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
      }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array())
      ctx.Fail("children must be a list");
    else
      for (const auto& cj : *it) {
        Node* ch = BuildNode(cj, ctx, path, depth + 1);
        if (ch) NodeLifecycle::Link(ch, n, nullptr);
      }
  }
  return n;
}

}  // namespace

std::string Templates::ResourcePath(std::string_view path, std::string_view extension) {
  return AssetsDir() + "/" + std::string(path) + std::string(extension);
}

bool Templates::ReadText(std::string_view path, std::string& out) {
  if (!SafeResourcePath(path)) return false;
  std::ifstream in(AssetsDir() + "/" + std::string(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

Node* Templates::Parse(const std::string& text, const std::string& file) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("template error:", file + ": not valid JSON");
    return nullptr;
  }
  LoadContext ctx;
  ctx.file = file;
  Node* root = BuildNode(j, ctx, "", 0);
  ctx.root = root;
  if (root)
    for (auto& resolve : ctx.late) resolve();
  if (!ctx.errors.empty() || !root) {
    Log::Error("template error:", file + " node " + (ctx.errors.empty() ? "(root)" : ctx.errors.front()));
    for (size_t i = 1; i < ctx.errors.size() && i < 10; ++i)
      Log::Error("template error:", file + " node " + ctx.errors[i]);
    if (root) delete root;  // never half-built
    return nullptr;
  }
  return root;
}

const Node* Templates::Load(std::string_view path) {
  std::string key(path);
  auto& c = cache();
  if (auto it = c.find(key); it != c.end()) return it->second;
  std::string text;
  if (!SafeResourcePath(path) || !ReadText(key + ".json", text)) {
    Log::Error("template not found:", key);
    return nullptr;
  }
  static std::vector<std::string> loading;  // a template that includes itself must not recurse forever
  if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
    Log::Error("template error:", key + " includes itself");
    return nullptr;
  }
  loading.push_back(key);
  Node* proto = Parse(text, key);
  loading.pop_back();
  if (proto) c[key] = proto;
  return proto;
}

Node* Templates::Instantiate(std::string_view path, Node* parent) {
  const Node* proto = Load(path);
  return proto ? engine::Instantiate(proto, parent) : nullptr;
}

void Templates::ClearCache() {
  for (auto& [k, n] : cache()) delete n;
  cache().clear();
}

}  // namespace engine

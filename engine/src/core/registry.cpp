#include "engine/core/registry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

struct Tables {
  std::vector<std::unique_ptr<ComponentType>> types;
  std::unordered_map<std::string, ComponentType*> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};

Tables& tables() {
  static auto* t = new Tables;
  return *t;
}

}  // namespace

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type) {
  Tables& t = tables();
  if (auto it = t.byType.find(type); it != t.byType.end()) return *it->second;
  auto ct = std::make_unique<ComponentType>();
  ct->name = name;
  ct->type = type;
  ComponentType* raw = ct.get();
  t.types.push_back(std::move(ct));
  t.byName[name] = raw;
  t.byType.emplace(type, raw);
  return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& m = tables().byName;
  auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto& m = tables().byType;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component* c) {
  return c ? Find(std::type_index(typeid(*c))) : nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& t : tables().types) out.push_back(t.get());
  return out;
}

const ComponentType* ComponentType::Base() const { return base ? ComponentRegistry::Find(*base) : nullptr; }

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
  for (const ComponentType* t = this; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (const ComponentType* b = Base()) out = b->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

bool ComponentType::IsA(const ComponentType* other) const {
  for (const ComponentType* t = this; t; t = t->Base())
    if (t == other) return true;
  return false;
}

// ---- field readers ----

Node* LoadContext::Resolve(const std::string& path) const {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  return root->Find(path);
}

void ReadNumberField(const nlohmann::json& j, double& out, LoadContext& ctx) {
  if (j.is_number())
    out = j.get<double>();
  else if (j.is_boolean())
    out = j.get<bool>() ? 1 : 0;
  else
    ctx.Fail("expected a number, found " + j.dump());
}

void FieldTraits<bool>::Read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
  if (j.is_boolean())
    v = j.get<bool>();
  else if (j.is_number())
    v = j.get<double>() != 0;
  else
    ctx.Fail("expected a boolean, found " + j.dump());
}

void FieldTraits<std::string>::Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
  if (j.is_string())
    v = j.get<std::string>();
  else
    ctx.Fail("expected a text, found " + j.dump());
}

static bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

void FieldTraits<Vec2>::Read(const nlohmann::json& j, Vec2& v, LoadContext& ctx) {
  float f[2] = {0, 0};
  if (!ReadFloats(j, f, 2, 2)) return ctx.Fail("expected [x, y], found " + j.dump());
  v = {f[0], f[1]};
}

void FieldTraits<Vec3>::Read(const nlohmann::json& j, Vec3& v, LoadContext& ctx) {
  float f[3] = {0, 0, 0};
  if (!ReadFloats(j, f, 2, 3)) return ctx.Fail("expected [x, y, z], found " + j.dump());
  v = {f[0], f[1], f[2]};
}

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& v, LoadContext& ctx) {
  float f[4] = {1, 1, 1, 1};
  if (j.is_string()) {
    if (!Color::Parse(j.get<std::string>(), v)) ctx.Fail("bad colour " + j.dump());
    return;
  }
  if (!ReadFloats(j, f, 3, 4)) return ctx.Fail("expected a colour, found " + j.dump());
  v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& v, LoadContext& ctx) {
  if (j.is_null())
    v.path.clear();
  else if (j.is_string())
    v.path = j.get<std::string>();
  else
    ctx.Fail("expected a sprite path, found " + j.dump());
}

void FieldTraits<SoundRef>::Read(const nlohmann::json& j, SoundRef& v, LoadContext& ctx) {
  if (j.is_null())
    v.name.clear();
  else if (j.is_string())
    v.name = j.get<std::string>();
  else
    ctx.Fail("expected a sound name, found " + j.dump());
}

void FieldTraits<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& v, LoadContext& ctx) {
  if (j.is_null())
    v.path.clear();
  else if (j.is_string())
    v.path = j.get<std::string>();
  else
    ctx.Fail("expected a template path, found " + j.dump());
}

const Node* TemplateRef::Load() const { return path.empty() ? nullptr : Templates::Load(path); }

void RemapId(ObjectId& id, const IdMap& map) {
  if (auto it = map.find(IdKey(id)); it != map.end()) id = it->second;
}

void ReadReferenceField(const nlohmann::json& j, LoadContext& ctx, std::function<bool(Node*)> assign,
                        const char* what) {
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.Fail("expected a node path, found " + j.dump());
  std::string path = j.get<std::string>();
  std::string where = ctx.nodePath;
  ctx.late.push_back([&ctx, path, where, assign = std::move(assign)] {
    Node* n = ctx.Resolve(path);
    if (!n) {
      ctx.errors.push_back(where + ": no node at \"" + path + "\"");
      return;
    }
    if (!assign(n)) ctx.errors.push_back(where + ": node \"" + path + "\" lacks the referenced component");
  });
}

void FieldTraits<BoundEvent>::Read(const nlohmann::json& j, BoundEvent& v, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of calls");
  v.calls.clear();
  v.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& c = j[i];
    BoundCall& call = v.calls[i];
    if (!c.is_object() || !c.contains("method") || !c["method"].is_string()) {
      ctx.Fail("a bound call needs a method");
      continue;
    }
    call.method = c["method"].get<std::string>();
    call.component = c.value("component", std::string());
    if (call.component != "Node" && !call.component.empty() && !ComponentRegistry::Find(call.component))
      ctx.Fail("bound call to unknown component " + call.component);
    if (const ComponentType* t = ComponentRegistry::Find(call.component); t && !t->FindMethod(call.method))
      ctx.Fail("component " + call.component + " has no bound method " + call.method);
    FieldTraits<Ref<Node>>::Read(c.value("target", nlohmann::json(".")), call.target, ctx);
    if (c.contains("arg")) {
      const auto& a = c["arg"];
      if (a.is_boolean())
        call.arg = a.get<bool>();
      else if (a.is_number_integer())
        call.arg = a.get<int>();
      else if (a.is_number())
        call.arg = a.get<float>();
      else if (a.is_string())
        call.arg = a.get<std::string>();
      else if (a.is_object() && a.contains("node")) {
        Ref<Node>* slot = nullptr;
        call.arg = Ref<Node>();
        slot = &std::get<Ref<Node>>(call.arg);
        FieldTraits<Ref<Node>>::Read(a["node"], *slot, ctx);
      }
    }
  }
}

void FieldTraits<BoundEvent>::Remap(BoundEvent& v, const IdMap& map) {
  for (auto& c : v.calls) {
    FieldTraits<Ref<Node>>::Remap(c.target, map);
    if (auto* n = std::get_if<Ref<Node>>(&c.arg)) FieldTraits<Ref<Node>>::Remap(*n, map);
  }
}

void ReadRecordField(std::type_index type, void* obj, const nlohmann::json& j, LoadContext& ctx) {
  const ComponentType* t = ComponentRegistry::Find(type);
  if (!t) return ctx.Fail("record type is not registered");
  if (!j.is_object()) return ctx.Fail("expected a record, found " + j.dump());
  for (const FieldInfo* f : t->AllFields())
    if (auto it = j.find(f->name); it != j.end()) f->read(obj, *it, ctx);
}

void RemapRecordField(std::type_index type, void* obj, const IdMap& map) {
  if (const ComponentType* t = ComponentRegistry::Find(type))
    for (const FieldInfo* f : t->AllFields()) f->remap(obj, map);
}

}  // namespace engine

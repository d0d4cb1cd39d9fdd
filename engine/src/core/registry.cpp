/*
 * Keeps a table of component and record types and reads their fields from JSON. A type is added
 * under its name and C++ type_index; loading, copying and bound calls then find it by either one
 * and walk its base chain for fields and methods. Readers report through LoadContext::Fail instead
 * of stopping, so one load can gather several errors with their node and field paths. References
 * to nodes take two steps: the path is put into ctx.late, and those callbacks look it up once the
 * tree is built.
 */
#include "engine/core/registry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

// types owns the entries and the maps hold plain pointers to them. unique_ptr keeps an entry's
// address fixed while the vector grows.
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
  // A type is registered once: a second Add returns the first entry and ignores the new name.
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
  // typeid looks at the object's real class, so an unregistered subclass gives null, not its
  // registered base.
  return c ? Find(std::type_index(typeid(*c))) : nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& t : tables().types) out.push_back(t.get());
  return out;
}

const ComponentType* ComponentType::Base() const { return base ? ComponentRegistry::Find(*base) : nullptr; }

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
  // The type's own methods come first, so a derived entry hides one of the same name in a base.
  for (const ComponentType* t = this; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
  std::vector<const FieldInfo*> out;
  // Base fields go first. The pointers lead into the fields lists of the types, so they hold until
  // one of those lists is changed.
  if (const ComponentType* b = Base()) out = b->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

bool ComponentType::IsA(const ComponentType* other) const {
  for (const ComponentType* t = this; t; t = t->Base())
    if (t == other) return true;
  return false;
}

// ---- checked accessors ----

void LoadContext::Fail(const std::string& what) {
  // Records the problem and lets loading go on. With nodePath Menu/Play and field
  // onClick[0].method the text starts "Menu/Play field onClick[0].method: ".
  errors.push_back(nodePath + (field.empty() ? std::string() : " field " + field) + ": " + what);
}

Node* LoadContext::Resolve(const std::string& path) const {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  return root->Find(path);
}

LoadContext::FieldScope::FieldScope(LoadContext& ctx, std::string_view part)
    : ctx_(ctx), keep_(ctx.field.size()) {
  // Grows the shared path: onClick, then [2], then target gives onClick[2].target, with no dot
  // before an index. The destructor cuts back to the length kept here, so scopes must end in
  // reverse order.
  if (!ctx.field.empty() && !part.empty() && part.front() != '[') ctx.field += '.';
  ctx.field += part;
}

LoadContext::FieldScope::~FieldScope() { ctx_.field.resize(keep_); }

std::string DescribeJson(const nlohmann::json& j) {
  if (j.is_object()) return "an object";
  if (j.is_array()) return "an array";
  // The replace handler substitutes invalid UTF-8, on which dump would otherwise throw.
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  constexpr size_t kMax = 40;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

bool JsonToInt(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out) {
  int64_t v = 0;
  // Unsigned is tested first because is_number_integer is true for it too, and a value over the
  // int64_t maximum would turn negative.
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    v = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    // 3.0 passes as 3 and 3.5 is refused. The 9.0e18 limit stays below 2^63, about 9.22e18, so the
    // cast cannot overflow.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return false;
    v = static_cast<int64_t>(d);
  } else {
    return false;
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

bool JsonToFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Checked as a double, since a value such as 1e39 lies beyond float and its cast would be
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

namespace {
const nlohmann::json* PresentMember(const nlohmann::json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  // An explicit null counts as absent, so the typed readers leave the caller's default in place.
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}
}  // namespace

// True means out was written. An absent key is an error only when required, while a wrong type is
// reported in both cases.
bool LoadContext::Text(const nlohmann::json& obj, const char* key, std::string& out, bool required) {
  FieldScope scope(*this, key);
  const nlohmann::json* v = PresentMember(obj, key);
  if (!v) {
    if (required) Fail("missing (a text)");
    return false;
  }
  if (!v->is_string()) {
    Fail("expected a text, found " + DescribeJson(*v));
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool LoadContext::Bool(const nlohmann::json& obj, const char* key, bool& out) {
  FieldScope scope(*this, key);
  const nlohmann::json* v = PresentMember(obj, key);
  if (!v) return false;
  if (!v->is_boolean()) {
    Fail("expected true or false, found " + DescribeJson(*v));
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool LoadContext::Int(const nlohmann::json& obj, const char* key, int& out) {
  FieldScope scope(*this, key);
  const nlohmann::json* v = PresentMember(obj, key);
  if (!v) return false;
  int64_t n = 0;
  if (!JsonToInt(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) {
    Fail("expected a whole number in 32 bits, found " + DescribeJson(*v));
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

const nlohmann::json* LoadContext::Member(const nlohmann::json& obj, const char* key,
                                          nlohmann::json::value_t type) {
  const nlohmann::json* v = PresentMember(obj, key);
  if (!v) return nullptr;
  if (v->type() != type) {
    FieldScope scope(*this, key);
    Fail(std::string("expected ") + (type == nlohmann::json::value_t::array ? "a list" : "an object") +
         ", found " + DescribeJson(*v));
    return nullptr;
  }
  // The result points into obj and lives no longer than it.
  return v;
}

// ---- field readers ----

bool ReadNumberField(const nlohmann::json& j, double& out, LoadContext& ctx, double lo, double hi,
                     bool whole) {
  // Booleans count as 1 and 0. lo and hi are themselves allowed values, and out keeps its value on
  // failure.
  double d = 0;
  if (j.is_number())
    d = j.get<double>();
  else if (j.is_boolean())
    d = j.get<bool>() ? 1 : 0;
  else {
    ctx.Fail("expected a number, found " + DescribeJson(j));
    return false;
  }
  if (!std::isfinite(d) || d < lo || d > hi) {
    ctx.Fail("number out of range: " + DescribeJson(j));
    return false;
  }
  if (whole && d != std::floor(d)) {
    ctx.Fail("expected a whole number, found " + DescribeJson(j));
    return false;
  }
  out = d;
  return true;
}

// Numbers are taken too, non-zero as true, which LoadContext::Bool refuses.
void FieldTraits<bool>::Read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
  if (j.is_boolean())
    v = j.get<bool>();
  else if (j.is_number())
    v = j.get<double>() != 0;
  else
    ctx.Fail("expected a boolean, found " + DescribeJson(j));
}

void FieldTraits<std::string>::Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
  if (j.is_string())
    v = j.get<std::string>();
  else
    ctx.Fail("expected a text, found " + DescribeJson(j));
}

// May stop halfway with part of out filled, so the callers read into a scratch array and assign
// after success. maxCount must not exceed the size of out.
static bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!JsonToFloat(j[i], out[i])) return false;
  return true;
}

void FieldTraits<Vec2>::Read(const nlohmann::json& j, Vec2& v, LoadContext& ctx) {
  float f[2] = {0, 0};
  if (!ReadFloats(j, f, 2, 2)) return ctx.Fail("expected [x, y], found " + DescribeJson(j));
  v = {f[0], f[1]};
}

void FieldTraits<Vec3>::Read(const nlohmann::json& j, Vec3& v, LoadContext& ctx) {
  float f[3] = {0, 0, 0};
  // Two numbers are enough: [10, 20] gives (10, 20, 0).
  if (!ReadFloats(j, f, 2, 3)) return ctx.Fail("expected [x, y, z], found " + DescribeJson(j));
  v = {f[0], f[1], f[2]};
}

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& v, LoadContext& ctx) {
  float f[4] = {1, 1, 1, 1};
  if (j.is_string()) {
    if (!Color::Parse(j.get<std::string>(), v)) ctx.Fail("bad colour " + DescribeJson(j));
    return;
  }
  // Three numbers leave the preset alpha of 1.
  if (!ReadFloats(j, f, 3, 4)) return ctx.Fail("expected a colour, found " + DescribeJson(j));
  v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& v, LoadContext& ctx) {
  if (j.is_null())
    v.path.clear();
  else if (j.is_string())
    v.path = j.get<std::string>();
  else
    ctx.Fail("expected a sprite path, found " + DescribeJson(j));
}

void FieldTraits<SoundRef>::Read(const nlohmann::json& j, SoundRef& v, LoadContext& ctx) {
  if (j.is_null())
    v.name.clear();
  else if (j.is_string())
    v.name = j.get<std::string>();
  else
    ctx.Fail("expected a sound name, found " + DescribeJson(j));
}

void FieldTraits<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& v, LoadContext& ctx) {
  if (j.is_null())
    v.path.clear();
  else if (j.is_string())
    v.path = j.get<std::string>();
  else
    ctx.Fail("expected a template path, found " + DescribeJson(j));
}

const Node* TemplateRef::Load() const { return path.empty() ? nullptr : Templates::Load(path); }

void RemapId(ObjectId& id, const IdMap& map) {
  // An id outside the copied tree is not in the map and stays, so such a reference still leads to
  // the original object.
  if (auto it = map.find(IdKey(id)); it != map.end()) id = it->second;
}

// Stores the lookup for later because the target node may not exist yet. The callback holds ctx by
// reference, so ctx must outlive it, but takes copies of nodePath and field, which will have moved
// on by then. JSON null queues nothing.
void ReadReferenceField(const nlohmann::json& j, LoadContext& ctx, std::function<bool(Node*)> assign,
                        const char* what) {
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.Fail("expected a node path, found " + DescribeJson(j));
  std::string path = j.get<std::string>();
  std::string node = ctx.nodePath, field = ctx.field;
  ctx.late.push_back([&ctx, path, node, field, assign = std::move(assign)] {
    // Resolved after the tree is built: report where the reference was written.
    ctx.nodePath = node;
    ctx.field = field;
    Node* n = ctx.Resolve(path);
    if (!n)
      ctx.Fail("no node at \"" + path + "\"");
    else if (!assign(n))
      ctx.Fail("node \"" + path + "\" lacks the referenced component");
  });
}

void FieldTraits<BoundEvent>::Read(const nlohmann::json& j, BoundEvent& v, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of calls, found " + DescribeJson(j));
  v.calls.clear();
  // Sized once, so growth does not move the target and arg whose references are passed to the
  // readers below.
  v.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& c = j[i];
    BoundCall& call = v.calls[i];
    LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    if (!c.is_object()) {
      ctx.Fail("expected a call {\"target\", \"component\", \"method\"}, found " + DescribeJson(c));
      continue;
    }
    // Without a method the call is given up; the component checks after it report and read on, so
    // target and arg errors show as well.
    if (!ctx.Text(c, "method", call.method, true)) continue;
    ctx.Text(c, "component", call.component);
    if (call.component != "Node" && !call.component.empty() && !ComponentRegistry::Find(call.component))
      ctx.Fail("bound call to unknown component " + call.component);
    if (const ComponentType* t = ComponentRegistry::Find(call.component); t && !t->FindMethod(call.method))
      ctx.Fail("component " + call.component + " has no bound method " + call.method);
    {
      LoadContext::FieldScope target(ctx, "target");
      auto it = c.find("target");
      // A missing target reads as ".", the path LoadContext::Resolve takes as the root.
      FieldTraits<Ref<Node>>::Read(it == c.end() ? nlohmann::json(".") : *it, call.target, ctx);
    }
    auto a = c.find("arg");
    if (a == c.end()) continue;
    LoadContext::FieldScope arg(ctx, "arg");
    int64_t n = 0;
    float f = 0;
    // Integers are tested before numbers in general, so 3 becomes an int and 3.0 a float.
    if (a->is_boolean())
      call.arg = a->get<bool>();
    else if (a->is_number_integer() || a->is_number_unsigned()) {
      if (JsonToInt(*a, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
        call.arg = static_cast<int>(n);
      else
        ctx.Fail("number out of range: " + DescribeJson(*a));
    } else if (a->is_number()) {
      if (JsonToFloat(*a, f))
        call.arg = f;
      else
        ctx.Fail("number out of range: " + DescribeJson(*a));
    } else if (a->is_string())
      call.arg = a->get<std::string>();
    else if (a->is_object() && a->contains("node")) {
      // The variant must hold a Ref first, or std::get would throw.
      call.arg = Ref<Node>();
      LoadContext::FieldScope node(ctx, "node");
      FieldTraits<Ref<Node>>::Read((*a)["node"], std::get<Ref<Node>>(call.arg), ctx);
    } else
      ctx.Fail("expected a boolean, number, text or {\"node\": path}, found " + DescribeJson(*a));
  }
}

void FieldTraits<BoundEvent>::Remap(BoundEvent& v, const IdMap& map) {
  for (auto& c : v.calls) {
    // A call can hold a node in its target and in its argument; both must follow the copy.
    FieldTraits<Ref<Node>>::Remap(c.target, map);
    if (auto* n = std::get_if<Ref<Node>>(&c.arg)) FieldTraits<Ref<Node>>::Remap(*n, map);
  }
}

void ReadRecordField(std::type_index type, void* obj, const nlohmann::json& j, LoadContext& ctx) {
  const ComponentType* t = ComponentRegistry::Find(type);
  if (!t) return ctx.Fail("record type is not registered");
  if (!j.is_object()) return ctx.Fail("expected a record, found " + DescribeJson(j));
  // Goes by the registered fields, base first: a key without a field is ignored, and a field
  // without a key keeps its value.
  for (const FieldInfo* f : t->AllFields())
    if (auto it = j.find(f->name); it != j.end()) f->read(obj, *it, ctx);
}

void RemapRecordField(std::type_index type, void* obj, const IdMap& map) {
  if (const ComponentType* t = ComponentRegistry::Find(type))
    for (const FieldInfo* f : t->AllFields()) f->remap(obj, map);
}

}  // namespace engine

// Type registry: components and nested records register their serialized fields and bound methods,
// once, in their own source file. Templates are read and copied through it.
//
//   REGISTER_COMPONENT(Game10) {
//     r.Base<GameBase>().Field("textNum", &Game10::textNum).Method("ClickOK", &Game10::ClickOK);
//   }
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

/// Old id -> new id, for pointing references of a copied tree into the copy.
using IdMap = std::unordered_map<uint64_t, ObjectId>;
inline uint64_t IdKey(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

/// State of reading one template file. Every value is read through the checked accessors below: a
/// wrong type, a missing member or a number out of range is an error naming the node and the field.
struct LoadContext {
  std::string file;                         ///< resource path, for messages
  std::string nodePath;                     ///< node being read, for messages
  std::string field;                        ///< field being read ("Image.color[2]"), for messages
  Node* root = nullptr;                     ///< template root; references are paths from it
  std::vector<std::string> errors;          ///< problems found; any error fails the load
  std::vector<std::function<void()>> late;  ///< reference resolution, after the tree is built
  /// Records a problem at the current node and field.
  void Fail(const std::string& what);
  /// Node at a path relative to the root ("" or "." = the root); null when absent.
  Node* Resolve(const std::string& path) const;

  /// Names the field being read while it lives ("color", then "[2]" inside it).
  class FieldScope {
   public:
    FieldScope(LoadContext& ctx, std::string_view part);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    LoadContext& ctx_;
    size_t keep_;
  };

  // Checked reads of member `key` of object `obj`. Absent (or null) leaves `out` and returns false;
  // `required` makes absence an error too. A value of another type is an error and leaves `out`.
  bool Text(const nlohmann::json& obj, const char* key, std::string& out, bool required = false);
  bool Bool(const nlohmann::json& obj, const char* key, bool& out);
  bool Int(const nlohmann::json& obj, const char* key, int& out);
  /// The member `key` when present and of JSON type `type` (an array, an object ...), else null
  /// (an error when present with another type).
  const nlohmann::json* Member(const nlohmann::json& obj, const char* key, nlohmann::json::value_t type);
};

/// A short description of a JSON value for messages: scalars as written (cut to a few dozen
/// characters), arrays and objects by kind only, so deep or huge values never go to the log.
std::string DescribeJson(const nlohmann::json& j);
/// `j` as an integer in [lo, hi]; false for another type, a fraction or a value out of range.
bool JsonToInt(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out);
/// `j` as a finite number that fits a float; false otherwise.
bool JsonToFloat(const nlohmann::json& j, float& out);

struct FieldInfo {
  std::string name;
  std::function<void(void* obj, const nlohmann::json&, LoadContext&)> read;
  std::function<void(void* dst, const void* src)> copy;
  std::function<void(void* obj, const IdMap&)> remap;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component*, const MethodArg&)> call;
};

/// A registered component or record type.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::optional<std::type_index> base;  ///< registered base type, if any
  std::function<Component*()> create;   ///< components only
  std::function<bool(const Component*)> isInstance;
  std::vector<FieldInfo> fields;    ///< own fields (base fields come from `Base()`)
  std::vector<MethodInfo> methods;  ///< own methods

  const ComponentType* Base() const;
  /// The method by name, searching base types too.
  const MethodInfo* FindMethod(std::string_view method) const;
  /// Every field including the base types' (base first).
  std::vector<const FieldInfo*> AllFields() const;
  /// True when this is `other` or derives from it.
  bool IsA(const ComponentType* other) const;
};

class ComponentRegistry {
 public:
  static ComponentType& Add(std::string name, std::type_index type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  /// The most derived registered type of a live component.
  static const ComponentType* TypeOf(const Component* c);
  static std::vector<const ComponentType*> All();
};

// ---- Field traits: how each field type is read from JSON, copied and remapped. ----

template <class T, class = void>
struct FieldTraits;

/// A number (or a boolean, as 1 or 0) in [lo, hi]; `whole` also refuses fractions. False (and an
/// error in ctx) otherwise, leaving `out`.
bool ReadNumberField(const nlohmann::json& j, double& out, LoadContext& ctx, double lo, double hi,
                     bool whole);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
    double d = 0;
    // 64-bit limits round up as doubles; 9e18 keeps the conversion back defined.
    constexpr double hi =
        std::is_integral_v<T> && sizeof(T) >= 8 ? 9.0e18 : double(std::numeric_limits<T>::max());
    if (ReadNumberField(j, d, ctx, static_cast<double>(std::numeric_limits<T>::lowest()), hi,
                        std::is_integral_v<T>))
      v = static_cast<T>(d);
  }
  static void Remap(T&, const IdMap&) {}
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
    double d = 0;
    if (ReadNumberField(j, d, ctx, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true))
      v = static_cast<T>(static_cast<int>(d));
  }
  static void Remap(T&, const IdMap&) {}
};

#define BT_DECLARE_FIELD_TRAITS(T)                                     \
  template <>                                                          \
  struct FieldTraits<T> {                                              \
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx); \
    static void Remap(T&, const IdMap&) {}                             \
  }
BT_DECLARE_FIELD_TRAITS(bool);
BT_DECLARE_FIELD_TRAITS(std::string);
BT_DECLARE_FIELD_TRAITS(Vec2);
BT_DECLARE_FIELD_TRAITS(Vec3);
BT_DECLARE_FIELD_TRAITS(Color);
BT_DECLARE_FIELD_TRAITS(SpriteRef);
BT_DECLARE_FIELD_TRAITS(SoundRef);
BT_DECLARE_FIELD_TRAITS(TemplateRef);
#undef BT_DECLARE_FIELD_TRAITS

template <>
struct FieldTraits<BoundEvent> {
  static void Read(const nlohmann::json& j, BoundEvent& v, LoadContext& ctx);
  static void Remap(BoundEvent& v, const IdMap& map);
};

void RemapId(ObjectId& id, const IdMap& map);
/// Resolves `path` to a node and, for component references, its component; reports errors to ctx.
void ReadReferenceField(const nlohmann::json& j, LoadContext& ctx, std::function<bool(Node*)> assign,
                        const char* what);

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
    ReadReferenceField(
        j, ctx,
        [&v](Node* n) {
          if constexpr (std::is_same_v<T, Node>) {
            v = Ref<Node>(n);
            return true;
          } else {
            T* c = n->GetComponent<T>();
            v = Ref<T>(c);
            return c != nullptr;
          }
        },
        typeid(T).name());
  }
  static void Remap(Ref<T>& v, const IdMap& map) {
    ObjectId id = v.id();
    RemapId(id, map);
    v = Ref<T>::FromId(id);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array");
    v.clear();
    v.resize(j.size());  // sized once: deferred reference resolution keeps element addresses
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::Read(j[i], v[i], ctx);
    }
  }
  static void Remap(std::vector<T>& v, const IdMap& map) {
    for (auto& e : v) FieldTraits<T>::Remap(e, map);
  }
};

/// Reads and remaps a registered record type (a struct registered with REGISTER_RECORD).
void ReadRecordField(std::type_index type, void* obj, const nlohmann::json& j, LoadContext& ctx);
void RemapRecordField(std::type_index type, void* obj, const IdMap& map);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && T::kIsRecord>> {
  static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
    ReadRecordField(typeid(T), &v, j, ctx);
  }
  static void Remap(T& v, const IdMap& map) { RemapRecordField(typeid(T), &v, map); }
};

/// Fluent registration of one type's fields and methods.
template <class T>
class Registration {
 public:
  explicit Registration(const char* name) : type_(ComponentRegistry::Add(name, typeid(T))) {
    if constexpr (std::is_base_of_v<Component, T>) {
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type_.create = [] { return static_cast<Component*>(new T()); };
      type_.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    }
  }

  /// Inherits the base type's fields and methods (the base registers in its own file).
  template <class B>
  Registration& Base() {
    static_assert(std::is_base_of_v<B, T>);
    type_.base = typeid(B);
    return *this;
  }

  template <class M>
  Registration& Field(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member, name](void* obj, const nlohmann::json& j, LoadContext& ctx) {
      LoadContext::FieldScope scope(ctx, name);
      FieldTraits<M>::Read(j, static_cast<T*>(obj)->*member, ctx);
    };
    f.copy = [member](void* dst, const void* src) {
      static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
    };
    f.remap = [member](void* obj, const IdMap& map) {
      FieldTraits<M>::Remap(static_cast<T*>(obj)->*member, map);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  /// Binds a method taking nothing, an int, a float, a bool, a text or a node.
  template <class R, class... A>
  Registration& Method(const char* name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "bound methods take at most one argument");
    MethodInfo m;
    m.name = name;
    m.call = [fn](Component* c, const MethodArg& arg) { Call(static_cast<T*>(c), fn, arg); };
    type_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  template <class R>
  static void Call(T* self, R (T::*fn)(), const MethodArg&) {
    (self->*fn)();
  }
  template <class R, class A>
  static void Call(T* self, R (T::*fn)(A), const MethodArg& arg) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, std::string>) {
      const std::string* s = std::get_if<std::string>(&arg);
      (self->*fn)(s ? *s : std::string());
    } else if constexpr (std::is_same_v<Plain, bool>) {
      const bool* b = std::get_if<bool>(&arg);
      const int* i = std::get_if<int>(&arg);
      (self->*fn)(b ? *b : (i ? *i != 0 : false));
    } else if constexpr (std::is_arithmetic_v<Plain>) {
      if (auto* i = std::get_if<int>(&arg))
        (self->*fn)(static_cast<Plain>(*i));
      else if (auto* f = std::get_if<float>(&arg))
        (self->*fn)(static_cast<Plain>(*f));
      else
        (self->*fn)(Plain{});
    } else if constexpr (std::is_same_v<Plain, Node*>) {
      const Ref<Node>* n = std::get_if<Ref<Node>>(&arg);
      (self->*fn)(n ? n->get() : nullptr);
    } else {
      static_assert(sizeof(A) == 0, "unsupported bound method argument");
    }
  }
  ComponentType& type_;
};

}  // namespace engine

#define BT_CONCAT_INNER(a, b) a##b
#define BT_CONCAT(a, b) BT_CONCAT_INNER(a, b)

/// Registers component T under its own name; the block that follows fills `r`.
#define REGISTER_COMPONENT(T)                                             \
  static void BT_CONCAT(RegisterType_, T)(::engine::Registration<T> & r); \
  static const bool BT_CONCAT(kRegistered_, T) = [] {                     \
    ::engine::Registration<T> r(#T);                                      \
    BT_CONCAT(RegisterType_, T)(r);                                       \
    return true;                                                          \
  }();                                                                    \
  static void BT_CONCAT(RegisterType_, T)([[maybe_unused]] ::engine::Registration<T> & r)

/// Registers a nested record type (a struct with `static constexpr bool kIsRecord = true;`).
#define REGISTER_RECORD(T) REGISTER_COMPONENT(T)

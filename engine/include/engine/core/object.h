// Identity of engine objects: index + generation ids and weak references that read absent once the
// object is gone, so no scene object is ever reached through a dangling pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Index + generation of a live engine object; the default value names no object.
struct ObjectId {
  uint32_t index = 0;       ///< slot in the object table; 0 is never used
  uint32_t generation = 0;  ///< bumped every time the slot is reused
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

/// Base of nodes and components: registers itself in the object table for its lifetime.
class Object {
 public:
  Object();
  Object(const Object&);             ///< a copy is a new object with its own id
  Object& operator=(const Object&);  ///< keeps this object's id
  virtual ~Object();
  /// This object's id, valid until it is destroyed.
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

/// Resolves ids to live objects.
class ObjectTable {
 public:
  /// The object with this id, or null when it was destroyed (or the id is empty).
  static Object* Resolve(ObjectId id);
  /// Number of live objects (for tests and benchmarks).
  static size_t LiveCount();

 private:
  friend class Object;
  static ObjectId Add(Object* o);
  static void Remove(ObjectId id);
};

/// A weak reference to a node or component of type T: reads as null once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }
  /// The object, or null when it is gone (or of another type).
  T* get() const { return dynamic_cast<T*>(ObjectTable::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* o) const { return get() == o; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace engine

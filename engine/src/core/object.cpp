/*
 * Hands out ids for live objects and turns them back into pointers. An Object registers itself on
 * construction and leaves on destruction; its slot is then reused under a higher generation, so an
 * old id no longer resolves.
 */
#include "engine/core/object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

struct Table {
  // Slot 0 exists from the start and is never handed out, which makes index 0 the null id.
  std::vector<Slot> slots{1};
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& table() {
  static Table* t = new Table;  // never destroyed: objects may outlive static destruction order
  return *t;
}

}  // namespace

Object::Object() : id_(ObjectTable::Add(this)) {}
// A copy is an object of its own with a new id; assignment keeps the id of the target.
Object::Object(const Object&) : id_(ObjectTable::Add(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { ObjectTable::Remove(id_); }

ObjectId ObjectTable::Add(Object* o) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& s = t.slots[index];
  s.object = o;
  ++s.generation;
  ++t.live;
  return {index, s.generation};
}

void ObjectTable::Remove(ObjectId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  t.free.push_back(id.index);
  --t.live;
}

Object* ObjectTable::Resolve(ObjectId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() { return table().live; }

}  // namespace engine

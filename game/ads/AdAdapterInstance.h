// The one live instance of an ad adapter: made on first use, on a root object of the class's name.
#pragma once

#include "engine/core/node.h"
#include "engine/core/object.h"

template <class T>
T* AdAdapterInstance(engine::Ref<T>& instance, const char* objectName) {
  if (T* live = instance.get()) return live;
  T* made = engine::Node::Create(objectName)->template AddComponent<T>();
  instance = made;
  return made;
}

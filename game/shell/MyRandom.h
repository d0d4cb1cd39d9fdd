// A shuffled copy of an array, drawn from the engine's seedable random service.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/random.h"

template <class T>
class MyRandom {
 public:
  std::vector<T> item;  ///< the copy given to the constructor

  /// Copies `items`.
  explicit MyRandom(std::vector<T> items) : item(std::move(items)) {}
  /// The unshuffled copy.
  const std::vector<T>& GetItems() const { return item; }
  /// The element type's name.
  std::string ShowType() const { return typeid(T).name(); }
  /// A shuffled copy: once per element, two different positions are swapped. Fewer than two
  /// elements come back unchanged.
  std::vector<T> GetDisruptedItems() const {
    std::vector<T> out = item;
    const int n = static_cast<int>(out.size());
    if (n < 2) return out;
    engine::Random& random = engine::Engine::Get().Get<engine::Random>();
    for (int k = 0; k < n; ++k) {
      int a = random.Range(0, n);
      int b = random.Range(0, n - 1);
      if (b >= a) ++b;
      std::swap(out[a], out[b]);
    }
    return out;
  }
  /// Same as GetDisruptedItems.
  std::vector<T> GetDisruptedItemsList() const { return GetDisruptedItems(); }
};

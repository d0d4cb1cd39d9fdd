// The one seedable random service that all game randomness goes through, so a run (a shuffle, a
// weighted pick) can be replayed by fixing the seed. Same seed, same sequence, on every platform.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Random : public Subsystem {
 public:
  /// The engine's generator, seeded from EngineDef::randomSeed on first use (0 = from the clock).
  Random();
  /// A generator with a fixed seed (0 = from the clock).
  explicit Random(uint32_t seed);

  /// Restarts the sequence from `seed` (0 = a fresh seed from the clock).
  void Seed(uint32_t seed);
  /// The seed in use (never 0: a clock seed is reported as drawn), for replaying a run.
  uint32_t seed();

  /// Uniform integer in [min, maxExclusive); `min` when the range is empty.
  int Range(int min, int maxExclusive);
  /// Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  /// Uniform float in [0, 1], both ends included.
  float Value01();
  /// 32 uniform random bits.
  uint32_t NextU32();

  /// A uniform index into a list of `count` items; -1 when the list is empty.
  int PickIndex(size_t count);
  /// The indexes 0 .. count-1 in a uniform random order (a Shuffle of 0, 1, 2, ...).
  std::vector<int> Permutation(size_t count);

  /// Fisher-Yates in place: for k from the last index down, swaps item k with a uniform pick in [0, k].
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t k = items.size(); k-- > 1;) {
      using std::swap;
      swap(items[k], items[static_cast<size_t>(Range(0, static_cast<int>(k) + 1))]);
    }
  }

 private:
  void EnsureSeeded();
  uint32_t Below(uint32_t bound);

  bool seeded_ = false;
  uint32_t seed_ = 0;
  uint64_t state_[2] = {0, 0};
};

}  // namespace engine

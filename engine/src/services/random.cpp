#include "engine/services/random.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t ClockSeed() {
  auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  uint32_t s = static_cast<uint32_t>(SplitMix64(ticks));
  return s ? s : 1;
}

}  // namespace

Random::Random() {
  if (Engine::Exists()) Seed(Engine::Get().def().randomSeed);
}

Random::Random(uint32_t seed) { Seed(seed); }

void Random::EnsureSeeded() {
  if (!seeded_) Seed(Engine::Exists() ? Engine::Get().def().randomSeed : 0);
}

void Random::Seed(uint32_t seed) {
  seed_ = seed ? seed : ClockSeed();
  seeded_ = true;
  // xoroshiro128+ state expanded from the seed; own generator so sequences do not depend on the
  // standard library's distributions.
  uint64_t x = seed_;
  state_[0] = SplitMix64(x);
  state_[1] = SplitMix64(x);
  if (seed == 0) Log::Debug("random seed:", std::to_string(seed_));
}

uint32_t Random::seed() {
  EnsureSeeded();
  return seed_;
}

uint32_t Random::NextU32() {
  EnsureSeeded();
  uint64_t s0 = state_[0], s1 = state_[1];
  uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return static_cast<uint32_t>(result >> 32);  // the high bits are the strong ones
}

// Uniform in [0, bound) without modulo bias (Lemire's multiply-and-reject).
uint32_t Random::Below(uint32_t bound) {
  uint64_t m = static_cast<uint64_t>(NextU32()) * bound;
  auto low = static_cast<uint32_t>(m);
  if (low < bound) {
    uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextU32()) * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

int Random::PickIndex(size_t count) {
  if (count == 0) return -1;
  return Range(0, static_cast<int>(std::min<size_t>(count, INT32_MAX)));
}

std::vector<int> Random::Permutation(size_t count) {
  std::vector<int> order(std::min<size_t>(count, INT32_MAX));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  Shuffle(order);
  return order;
}

float Random::Range(float min, float max) {
  float v = min + (max - min) * Value01();
  // Rounding may step just past an end; the range is inclusive, never wider.
  return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

float Random::Value01() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 are reachable and every step is exact in a float.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

REGISTER_SUBSYSTEM(Random, 5);

}  // namespace engine

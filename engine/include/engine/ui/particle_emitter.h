// A minimal particle emitter: small sprite particles spawned at a rate from the node's pivot, moving
// with a speed in a spread of directions under gravity, fading and resizing over their lifetime, in
// engine time and in the node's own space. Drawn with the node, in its drawing order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/ui/graphic.h"

namespace engine {

class ParticleEmitter : public Graphic {
 public:
  SpriteRef sprite;            ///< particle picture; empty = small squares of `color`
  float rate = 20;             ///< particles per second while playing
  float lifetime = 1;          ///< seconds each particle lives
  float speed = 200;           ///< start speed, pixels per second
  float speedRandom = 0.3f;    ///< each speed varies by up to this fraction
  float direction = 90;        ///< degrees, 0 = +x, 90 = up
  float spread = 360;          ///< full angle of the directions, degrees
  Vec2 gravity{0, 0};          ///< acceleration, pixels per second squared (y up)
  float startSize = 16;        ///< pixels
  float endSize = 16;          ///< pixels at the end of life
  Color endColor{1, 1, 1, 0};  ///< colour at the end of life (from `color`)
  int maxParticles = 200;      ///< oldest particles are not replaced: spawning waits
  bool playOnAwake = true;     ///< start playing when created
  int burst = 0;               ///< particles spawned at once when playing starts

  /// Starts spawning (and emits `burst`).
  void Play();
  /// Stops spawning; live particles finish their life.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Spawns `count` particles now.
  void Emit(int count);
  /// True while spawning.
  bool isPlaying() const { return playing_; }
  /// Live particles.
  int particleCount() const { return static_cast<int>(particles_.size()); }

  ParticleEmitter() { raycastTarget = false; }
  void Awake() override;
  void Update() override;
  void Draw(Renderer& renderer, const Mat4& world, float alpha) override;
  bool HashLook(LookHash& hash) override;
  bool DrawnBox(const Mat4& world, PixelBox& box) override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1;
  };
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float pending_ = 0;                     // fractional particles owed by the rate
  uint64_t rng_ = 0x9E3779B97F4A7C15ull;  // own generator: visuals never disturb game randomness
};

}  // namespace engine

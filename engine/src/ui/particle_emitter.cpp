/*
 * Simulates particles in the node's local space and draws them as quads. Update ages and moves the
 * live ones, drops those that have expired and then turns the emission rate into whole new
 * particles, while Play can add a burst at once. Stop ends the rate-driven emission but leaves
 * live particles to run out their lifetime; Clear removes them at once. Size follows from age by
 * the same formula in Draw and DrawnBox, so the reported box matches the quads.
 */
#include "engine/ui/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Keeps the top 24 bits of the product, which a float holds exactly, so the result runs from 0 up
// to but not including 1. The state must not be zero, because the shifts would keep it zero.
float ParticleEmitter::Random01() {
  // xorshift64*: cheap, deterministic per emitter.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::Awake() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  playing_ = true;
  // Drops the fraction left from an earlier run, so a restart does not emit early.
  pending_ = 0;
  if (burst > 0) Emit(burst);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  // Particles beyond maxParticles are dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Direction 90 with spread 30 gives angles from 75 to 105 degrees.
    float angle = (direction + (Random01() - 0.5f) * spread) * kDeg2Rad;
    // Speed 100 with speedRandom 0.2 gives 80 to 120.
    float v = speed * (1 + (Random01() * 2 - 1) * speedRandom);
    Particle p;
    p.vel = {std::cos(angle) * v, std::sin(angle) * v};
    // The floor keeps age / life from dividing by zero.
    p.life = std::max(lifetime, 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  float dt = Engine::Get().time().deltaTime;
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated before position, so gravity already acts on this frame's move.
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
  }
  // Expired particles go before new ones are emitted, which frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_ && rate > 0) {
    // The fraction is carried between frames. Rate 10 with dt 0.016 adds 0.16, so the seventh
    // frame reaches 1.12, emits one particle and keeps 0.12.
    pending_ += rate * dt;
    int n = static_cast<int>(pending_);
    pending_ -= n;
    Emit(n);
  }
}

void ParticleEmitter::Draw(Renderer& renderer, const Mat4& world, float alpha) {
  if (particles_.empty()) return;
  std::shared_ptr<Sprite> s = sprite.empty() ? nullptr : Sprites::Load(sprite.path);
  // A sprite that is set but did not load draws nothing, whereas an emitter without a sprite draws
  // untextured quads.
  if (!sprite.empty() && !s) return;
  Vec2 px = Renderer::PixelScale(world);
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    float size = startSize + (endSize - startSize) * t;
    Color c = Color::Lerp(color, endColor, t);
    c.a *= alpha;
    if (c.a <= 0 || size <= 0) continue;
    Texture* tex = s ? s->TextureFor({size * px.x, size * px.y}) : nullptr;
    renderer.DrawQuad(tex, world, {p.pos.x - size / 2, p.pos.y - size / 2, size, size}, {0, 0, 1, 1}, c);
  }
}

bool ParticleEmitter::HashLook(LookHash& h) {
  // Live particles move every frame; an idle emitter draws nothing.
  h.Add(particles_.size());
  return particles_.empty() && !playing_;
}

bool ParticleEmitter::DrawnBox(const Mat4& world, PixelBox& box) {
  box = {};
  if (particles_.empty()) return true;
  // The bounds start inverted, so the first particle replaces all four.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    float half = std::fabs(startSize + (endSize - startSize) * t) / 2;
    x0 = std::min(x0, p.pos.x - half), x1 = std::max(x1, p.pos.x + half);
    y0 = std::min(y0, p.pos.y - half), y1 = std::max(y1, p.pos.y + half);
  }
  box = Renderer::BoundingBox(world, {x0, y0, x1 - x0, y1 - y0});
  return true;
}

REGISTER_COMPONENT(ParticleEmitter) {
  r.Base<Graphic>()
      .Field("sprite", &ParticleEmitter::sprite)
      .Field("rate", &ParticleEmitter::rate)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("speed", &ParticleEmitter::speed)
      .Field("speedRandom", &ParticleEmitter::speedRandom)
      .Field("direction", &ParticleEmitter::direction)
      .Field("spread", &ParticleEmitter::spread)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("startSize", &ParticleEmitter::startSize)
      .Field("endSize", &ParticleEmitter::endSize)
      .Field("endColor", &ParticleEmitter::endColor)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("playOnAwake", &ParticleEmitter::playOnAwake)
      .Field("burst", &ParticleEmitter::burst)
      .Method("Play", &ParticleEmitter::Play)
      .Method("Stop", &ParticleEmitter::Stop)
      .Method("Clear", &ParticleEmitter::Clear);
}

}  // namespace engine

/*
 * Runs emitters on an offscreen canvas for set times, then checks the live particle count and the
 * pixels drawn.
 */
#include "engine/ui/particle_emitter.h"

#include "engine/render/offscreen_fixture.h"

namespace engine::testing {
namespace {

using ParticleEmitterTest = OffscreenTest;

TEST_F(ParticleEmitterTest, SpawnsAtItsRateAndStops) {
  Node* n = Place(canvas, "Sparks", {360, 640, 0, 0});
  auto* p = n->AddComponent<ParticleEmitter>();
  p->rate = 30;
  p->lifetime = 0.5f;
  p->speed = 100;
  p->color = kRed;
  EXPECT_TRUE(p->isPlaying()) << "plays on awake";
  // 0.2 seconds at 30 a second gives 6. Once particles expire after 0.5 seconds, the count levels
  // off at 30 * 0.5 = 15.
  engine_->StepSeconds(0.2f);
  EXPECT_NEAR(p->particleCount(), 6, 1);
  engine_->StepSeconds(1);
  EXPECT_NEAR(p->particleCount(), 15, 2) << "rate times lifetime once steady";
  Draw();
  EXPECT_GT(CountInk({260, 540, 200, 200}), 50);
  EXPECT_EQ(CountInk({0, 0, 200, 200}), 0);
  p->Stop();
  // Longer than the 0.5-second lifetime, so the last particle spawned before the stop has expired
  // too.
  engine_->StepSeconds(0.6f);
  EXPECT_EQ(p->particleCount(), 0) << "live particles finish their life";
  p->Emit(5);
  EXPECT_EQ(p->particleCount(), 5);
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, GravityPullsAndCapHolds) {
  Node* n = Place(canvas, "Fountain", {360, 640, 0, 0});
  auto* p = n->AddComponent<ParticleEmitter>();
  // Stopped first, so the burst is the sole source of particles.
  p->Stop();
  p->speed = 0;
  p->speedRandom = 0;
  p->gravity = {0, -1000};
  p->lifetime = 10;
  p->maxParticles = 3;
  p->color = kGreen;
  p->Emit(10);
  EXPECT_EQ(p->particleCount(), 3);
  // With no starting speed the fall is 1000 * 0.5 * 0.5 / 2 = 125, from y 640 to about 515.
  engine_->StepSeconds(0.5f);  // about 125 pixels down
  Draw();
  EXPECT_EQ(CountInk({340, 620, 40, 40}), 0);
  EXPECT_GT(CountInk({340, 480, 40, 60}), 50);
}

}  // namespace
}  // namespace engine::testing

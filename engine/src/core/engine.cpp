/*
 * Owns the subsystems and the scene manager and drives them frame by frame. Factories gather in a
 * process-wide list, the constructor creates one subsystem from each, and Step then sends every
 * frame phase to them in that same order. Functions queued through Post, from any thread, run
 * inside a later Step.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/core/event_bus.h"
#include "engine/core/heap.h"
#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

struct SubsystemEntry {
  std::type_index type;
  int order;
  std::function<Subsystem*()> factory;
};

std::vector<SubsystemEntry>& registry() {
  // Created on first use and not deleted, so a registration made during static initialization
  // finds the list whatever the file order.
  static auto* r = new std::vector<SubsystemEntry>;
  return *r;
}

Engine* current = nullptr;

std::string MakeTempDataDir() {
  std::random_device rd;
  auto dir =
      std::filesystem::temp_directory_path() / ("brainteaser-" + std::to_string(rd()) + std::to_string(rd()));
  EnsurePrivateFolder(dir.string());
  return dir.string();
}

}  // namespace

void Engine::RegisterSubsystem(std::type_index type, int order, std::function<Subsystem*()> factory) {
  registry().push_back({type, order, std::move(factory)});
}

Engine::Engine(EngineDef def) : def_(std::move(def)) {
  ReturnLargeBlocksToSystem();
  if (def_.assetsDir.empty()) def_.assetsDir = std::string(BT_SOURCE_DIR) + "/assets";
  if (def_.dataDir.empty()) {
    def_.dataDir = MakeTempDataDir();
    ownsDataDir_ = true;
  }
  EnsurePrivateFolder(def_.dataDir);
  // Set before the scene manager and the subsystems are built, so their constructors can already
  // call Engine::Get().
  current = this;
  scenes_ = std::make_unique<SceneManager>();
  auto entries = registry();
  // Stable, so equal orders keep their registration order: 10, 0, 10 becomes 0, first 10, second
  // 10. A factory can look up only subsystems created before it.
  std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& e : entries) subsystems_.emplace_back(e.type, std::unique_ptr<Subsystem>(e.factory()));
}

Engine::~Engine() {
  // Shutdown hooks and scene teardown both come while all subsystems still exist, so code run by
  // either can look them up.
  for (auto& [t, s] : subsystems_) s->OnShutdown();
  scenes_->DestroyAll();
  Templates::ClearCache();
  EventBus::Clear();
  // Subsystems go in reverse creation order.
  while (!subsystems_.empty()) subsystems_.pop_back();
  scenes_.reset();
  current = nullptr;
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(def_.dataDir, ec);
  }
}

Engine& Engine::Get() { return *current; }
bool Engine::Exists() { return current != nullptr; }

Subsystem* Engine::FindSubsystem(std::type_index type) {
  // Looked up many times a frame. Within one program a type has one type_info, found by address;
  // comparing type_index compares the names of every other entry on the way.
  for (auto& [t, s] : subsystems_)
    if (t.name() == type.name()) return s.get();
  // Covers a type whose type_info exists twice, as can happen across shared libraries: the name
  // pointers differ but the type_index values are equal.
  for (auto& [t, s] : subsystems_)
    if (t == type) return s.get();
  Log::Error("subsystem not registered:", type.name());
  std::abort();
}

void Engine::RunPhase(FramePhase phase, float dt) {
  for (auto& [t, s] : subsystems_) s->OnFrame(phase, dt);
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back(std::move(fn));
}

void Engine::DrainInbox() {
  std::vector<std::function<void()>> items;
  {
    std::lock_guard lock(inboxMutex_);
    // Swapped under the lock but run outside it, so a posted function can call Post itself without
    // a deadlock; that new item waits for the next drain.
    items.swap(inbox_);
  }
  for (auto& fn : items) fn();
}

void Engine::Step(float dt) {
  // A paused frame still runs in full, with a zero step: the frame count rises and the inbox
  // drains, but time stands still.
  if (paused_) dt = 0;
  time_.deltaTime = dt;
  time_.time += dt;
  time_.unscaledTime += dt;
  ++time_.frameCount;
  DrainInbox();
  scenes_->FinishLoads();
  RunPhase(FramePhase::Input, dt);
  scenes_->RunUpdates();
  scenes_->RunRoutines(time_.time);
  RunPhase(FramePhase::Tweens, dt);
  RunPhase(FramePhase::Contacts, dt);
  scenes_->RunDestroys();
  RunPhase(FramePhase::Late, dt);
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) Step(kFixedStep);
}

void Engine::StepSeconds(float seconds) {
  // Rounds to the nearest whole frame: 6.6 steps plus 0.5 is 7.1, which gives 7 frames.
  int frames = static_cast<int>(seconds / kFixedStep + 0.5f);
  StepFrames(frames);
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (auto& [t, s] : subsystems_) s->OnPause(paused);
  scenes_->BroadcastPause(paused);
}

void Engine::Quit() {
  if (quit_) return;
  // The current frame still finishes; StepFrames looks at the flag before it starts another.
  quit_ = true;
  Log::Debug("quit");
  scenes_->BroadcastQuit();
}

void Engine::QuitWithError(const std::string& message, int exitCode) {
  Log::Error("game stopped:", message);
  // The first nonzero code stays with its message: after 3, a later 5 is only logged.
  if (exitCode_ == 0) {
    exitCode_ = exitCode;
    exitMessage_ = message;
  }
  Quit();
}

}  // namespace engine

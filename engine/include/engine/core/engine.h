// The engine instance: owns the scenes, the subsystems and the frame loop. One frame is
// input, Update, routines, tweens and delayed calls, contacts, deferred destroys; drawing is separate.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/time.h"

namespace engine {

class Node;
class Scene;
class SceneManager;

/// Where a subsystem runs within a frame.
enum class FramePhase {
  Input,     ///< before any Update: pointer, touches, keys, accelerometer
  Tweens,    ///< after Update and routines: tweens and delayed calls
  Contacts,  ///< after tweens: 2D contact and trigger notifications
  Late,      ///< after deferred destroys
};

/// A module of the engine (input, tweens, contacts, sound, store, ...). Created with the engine.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Called once per frame in every phase; `dt` is the frame's engine time step (0 while paused).
  virtual void OnFrame(FramePhase phase, float dt) {}
  /// The application went to or came back from the background.
  virtual void OnPause(bool paused) {}
  /// Called before the scenes are destroyed at shutdown.
  virtual void OnShutdown() {}
};

/// Settings for creating an engine; every member has a usable default.
struct EngineDef {
  std::string assetsDir;    ///< packed resources; empty = the source tree's assets/
  std::string dataDir;      ///< persistent data (store, caches, logs); empty = a fresh temporary folder
  bool headless = true;     ///< no window: off-screen rendering, silent sound backend
  bool manualClock = true;  ///< the caller advances time with Step (tests, automation)
  uint32_t randomSeed = 0;  ///< 0 = seeded from the clock
  std::string appId;        ///< simulated application identifier; empty = the manifest's
  std::string appVersion;   ///< simulated version name; empty = the manifest's
};

class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine being run (there is one at a time).
  static Engine& Get();
  static bool Exists();

  const EngineDef& def() const { return def_; }
  Time& time() { return time_; }
  SceneManager& scenes() { return *scenes_; }

  /// Runs one frame advancing engine time by `dt` seconds (nothing advances while paused).
  void Step(float dt = kFixedStep);
  /// Runs `frames` frames at the fixed step.
  void StepFrames(int frames);
  /// Runs frames at the fixed step until `seconds` of engine time have passed.
  void StepSeconds(float seconds);

  /// Application pause/resume: notifies subsystems and components on active nodes.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  /// Sends the quit notification to components and marks the engine as quitting.
  void Quit();
  bool quitRequested() const { return quit_; }
  /// Stops the game because something it cannot run without failed (a scene that does not load):
  /// logs `message`, quits, and makes the process exit with `exitCode` (see exitCode()).
  void QuitWithError(const std::string& message, int exitCode = kExitDamagedResource);
  /// 0 unless the game stopped with QuitWithError.
  int exitCode() const { return exitCode_; }
  /// Why the game stopped, when it stopped with QuitWithError.
  const std::string& exitMessage() const { return exitMessage_; }
  /// The process's exit code when a resource the game needs is missing or damaged.
  static constexpr int kExitDamagedResource = 3;

  /// Thread-safe: `fn` runs on the main loop at the start of the next frame.
  void Post(std::function<void()> fn);

  /// The subsystem of type T (created with the engine); T must be registered.
  template <class T>
  T& Get() {
    return *static_cast<T*>(FindSubsystem(typeid(T)));
  }

  /// Registers a subsystem type; use REGISTER_SUBSYSTEM in the subsystem's source file.
  static void RegisterSubsystem(std::type_index type, int order, std::function<Subsystem*()> factory);

 private:
  Subsystem* FindSubsystem(std::type_index type);
  void RunPhase(FramePhase phase, float dt);
  void DrainInbox();

  EngineDef def_;
  Time time_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
  std::mutex inboxMutex_;
  std::vector<std::function<void()>> inbox_;
  bool paused_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
  std::string exitMessage_;
  bool ownsDataDir_ = false;  // a temporary folder made for this engine, removed with it
};

}  // namespace engine

/// Registers subsystem type T (default-constructible) to be created with every engine, in `order`.
#define REGISTER_SUBSYSTEM(T, order)                                                              \
  static const bool kRegistered_##T = [] {                                                        \
    ::engine::Engine::RegisterSubsystem(typeid(T), order,                                         \
                                        [] { return static_cast<::engine::Subsystem*>(new T); }); \
    return true;                                                                                  \
  }()

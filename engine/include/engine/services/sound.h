// Sound effects (any number on top of each other) and one music clip, each output switchable. Clips
// are WAV files assets/Sound/<name>.wav, loaded once and cached by name. Headless runs use a silent
// backend; a window uses SDL2_mixer. Every play is recorded either way, for tests and the driver.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

/// The two outputs.
enum class SoundOutput {
  Effects,  ///< short clips, overlapping
  Music,    ///< the one background clip
};

/// One clip that started playing.
struct SoundPlay {
  std::string name;    ///< clip name (assets/Sound/<name>.wav)
  SoundOutput output;  ///< which output played it
  bool loop = false;   ///< whether it was started looping
  double time = 0;     ///< engine time at the start (0 without an engine)
};

class SoundSystem : public Subsystem {
 public:
  /// The engine's sound: silent when EngineDef::headless, else SDL2_mixer (device opened on first play).
  SoundSystem();
  /// Sound on `assetsDir`/Sound; `useDevice` asks for SDL2_mixer (falls back to silent on failure).
  SoundSystem(std::string assetsDir, bool useDevice);
  /// Stops all sound and closes the device, if open.
  ~SoundSystem() override;
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  /// Plays a clip once (or looping, if set for the clip) on top of other effects. False when the
  /// effects output is off or the clip cannot be loaded (logged once per name).
  bool PlayEffect(std::string_view name);
  /// Stops every effect.
  void StopEffects();
  /// Stops the music, makes `name` the music and starts it with the clip's loop setting. With the
  /// music output off it becomes the music silently and starts when the output is switched on.
  bool PlayMusic(std::string_view name);
  /// Stops the music; it does not come back when the output is switched on.
  void StopMusic();

  /// Switches the effects output; off silences playing effects at once and ignores new ones.
  void SetEffectsOn(bool on);
  /// True when the effects output is on (the default).
  bool effectsOn() const { return effectsOn_; }
  /// Switches the music output; off silences at once, on restarts the current music (if not stopped).
  void SetMusicOn(bool on);
  /// True when the music output is on (the default).
  bool musicOn() const { return musicOn_; }

  /// Sets whether `name` loops when it is played (default: no).
  void SetLoop(std::string_view name, bool loop);
  /// The loop setting of `name`.
  bool IsLooping(std::string_view name) const;
  /// True when the clip exists and loads (loads and caches it).
  bool HasClip(std::string_view name);
  /// Length of the clip in seconds (0 when it does not load).
  double ClipSeconds(std::string_view name);

  /// A mark for PlayedSince: the number of plays recorded so far.
  size_t Mark() const { return dropped_ + plays_.size(); }
  /// Every clip started since `mark`, in order.
  std::vector<SoundPlay> PlayedSince(size_t mark) const;
  /// The current music clip's name (empty when none).
  const std::string& currentMusic() const { return music_; }
  /// True while the music is audible: set, output on, not stopped and not run out (non-looping).
  bool IsMusicPlaying() const;
  /// True when a real audio device plays the sound (false for the silent backend).
  bool usingDevice() const { return deviceOpen_; }

  /// Late phase: notices a non-looping music clip that ran out.
  void OnFrame(FramePhase phase, float dt) override;
  /// Pauses the device's channels while the application is in the background.
  void OnPause(bool paused) override;

 private:
  struct Clip;
  Clip* Load(std::string_view name);
  bool EnsureDevice();
  void StartMusic();
  void Record(const std::string& name, SoundOutput output, bool loop);
  void CloseDevice();

  std::string assetsDir_;
  bool wantDevice_ = false;
  bool triedDevice_ = false;
  bool deviceOpen_ = false;
  bool effectsOn_ = true;
  bool musicOn_ = true;
  std::string music_;
  bool musicWanted_ = false;   // set by PlayMusic, cleared by StopMusic or a finished clip
  bool musicStarted_ = false;  // the silent backend's idea of "playing"
  double musicElapsed_ = 0;
  std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips_;
  std::map<std::string, bool, std::less<>> loops_;
  std::deque<SoundPlay> plays_;
  size_t dropped_ = 0;
};

}  // namespace engine

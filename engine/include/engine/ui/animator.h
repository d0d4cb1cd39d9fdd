// An animator: plays named states, each a sprite-frame clip with a frame rate and a loop flag, by
// setting the Image sprite of its node in engine time. Playing the current state again does not
// restart it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

namespace engine {

/// One clip: {"name": "walk", "frames": ["Sprite/A/walk_0", ...], "frameRate": 12, "loop": true}.
struct AnimatorState {
  static constexpr bool kIsRecord = true;
  std::string name;               ///< state name used by Play
  std::vector<SpriteRef> frames;  ///< sprites shown in order
  float frameRate = 12;           ///< frames per second
  bool loop = true;               ///< start over after the last frame (else hold it)
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;  ///< the clips
  std::string defaultState;           ///< played when the animator is enabled with no state (empty = first)
  float speed = 1;                    ///< multiplies engine time

  /// Plays a state from its first frame, unless it is already the current state (then nothing changes).
  /// An unknown name logs and changes nothing.
  void Play(const std::string& name);
  /// Plays a state from its first frame even when it is the current state.
  void PlayFromStart(const std::string& name);
  /// Name of the current state (empty before any).
  const std::string& currentState() const { return current_; }
  /// Index of the frame shown.
  int currentFrame() const { return frame_; }
  /// Seconds spent in the current state (engine time, times speed).
  float stateTime() const { return time_; }
  /// False once a non-looping state shows its last frame, or with no state.
  bool isPlaying() const;
  /// True when a state of that name exists.
  bool HasState(const std::string& name) const;

  void OnEnable() override;
  void Update() override;

 private:
  const AnimatorState* Find(const std::string& name) const;
  void Apply();

  std::string current_;
  float time_ = 0;
  int frame_ = 0;
};

}  // namespace engine

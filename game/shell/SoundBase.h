// The sound effect player: one instance for the whole run (kept across scene changes), whose output
// follows the stored sound switch, so a switched-off player accepts every call silently.
#pragma once

#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

class SoundBase : public engine::Component {
 public:
  static engine::Ref<SoundBase> Instance;  ///< the player

  std::string mixer;                      ///< audio mixer name from the scene (nothing reads it)
  engine::SoundRef click;                 ///< a button click
  engine::SoundRef close;                 ///< a dialog closed or cancelled
  engine::SoundRef common;                ///< a dialog shown or confirmed; idiom cells pressed
  engine::SoundRef error;                 ///< a wrong answer in a level
  engine::SoundRef right;                 ///< a right answer in a level
  engine::SoundRef congratulate;          ///< the win panel shown
  engine::SoundRef coin;                  ///< coins collected
  std::vector<std::string> clipsPlaying;  ///< clips started through PlayLimitSound in the last 0.01 s

  /// Takes the single instance (a later duplicate destroys itself) and survives scene changes.
  void Awake() override;
  /// Applies the stored switch.
  void Start() override;
  /// Forgets the instance.
  void OnDestroy() override;

  /// Plays `clip` once on top of whatever plays.
  void PlaySound(const engine::SoundRef& clip);
  /// Plays the click.
  void PlaySoundClick() { PlaySound(click); }
  /// Plays one of `clips`, chosen uniformly at random (engine random service).
  void PlaySoundsRandom(const std::vector<engine::SoundRef>& clips);
  /// Plays `clip` unless it was started through this call in the last 0.01 seconds.
  void PlayLimitSound(const engine::SoundRef& clip);
  /// Switches the effects output on or off after the stored sound switch.
  void CheckSoundSwitch();

 private:
  engine::Routine ForgetLimited(std::string name);
};

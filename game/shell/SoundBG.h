// The background music player: one instance for the whole run (kept across scene changes), whose
// output follows the stored music switch. The main menu plays `bgMain`, the level panel `bgGame`.
#pragma once

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

class SoundBG : public engine::Component {
 public:
  static engine::Ref<SoundBG> Instance;  ///< the player

  engine::SoundRef bgMain;  ///< music of the main menu
  engine::SoundRef bgGame;  ///< music of the level play panel
  bool loop = true;         ///< music clips loop

  /// Takes the single instance (a later duplicate destroys itself) and survives scene changes.
  void Awake() override;
  /// Applies the stored switch.
  void Start() override;
  /// Forgets the instance.
  void OnDestroy() override;

  /// Stops the music, makes `clip` the music and starts it.
  void PlaySound(const engine::SoundRef& clip);
  /// Stops the music.
  void StopSound();
  /// Switches the music output on or off after the stored music switch.
  void CheckMusicSwitch();
};

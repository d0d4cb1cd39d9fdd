/*
 * Passes music requests to the engine's SoundSystem through one surviving component. Awake claims
 * Instance or destroys the newcomer's node; Start and OnDestroy then act only for the holder of
 * Instance, so a duplicate neither applies the switch nor clears the reference on its way out.
 */
#include "shell/SoundBG.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/services/sound.h"
#include "shell/UserData.h"

engine::Ref<SoundBG> SoundBG::Instance;

namespace {
engine::SoundSystem& MusicOutput() { return engine::Engine::Get().Get<engine::SoundSystem>(); }
}  // namespace

void SoundBG::Awake() {
  node()->dontDestroyOnLoad = true;
  if (SoundBG* live = Instance.get(); live && live != this) {
    engine::Destroy(node());
    return;
  }
  Instance = this;
}

void SoundBG::Start() {
  if (Instance.get() == this) CheckMusicSwitch();
}

void SoundBG::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void SoundBG::PlaySound(const engine::SoundRef& clip) {
  // An empty clip changes nothing: music already playing goes on.
  if (clip.empty()) return;
  // Looping is set per clip name, before that clip starts.
  MusicOutput().SetLoop(clip.name, loop);
  MusicOutput().PlayMusic(clip.name);
}

void SoundBG::StopSound() { MusicOutput().StopMusic(); }

void SoundBG::CheckMusicSwitch() { MusicOutput().SetMusicOn(UserData::GetMusic()); }

REGISTER_COMPONENT(SoundBG) {
  r.Field("bgMain", &SoundBG::bgMain)
      .Field("bgGame", &SoundBG::bgGame)
      .Field("loop", &SoundBG::loop)
      .Method("StopSound", &SoundBG::StopSound)
      .Method("CheckMusicSwitch", &SoundBG::CheckMusicSwitch);
}

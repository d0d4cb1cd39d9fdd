#include "shell/SoundBG.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/services/sound.h"
#include "shell/UserData.h"

engine::Ref<SoundBG> SoundBG::Instance;

namespace {
engine::SoundSystem& Output() { return engine::Engine::Get().Get<engine::SoundSystem>(); }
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
  if (clip.empty()) return;
  Output().SetLoop(clip.name, loop);
  Output().PlayMusic(clip.name);
}

void SoundBG::StopSound() { Output().StopMusic(); }

void SoundBG::CheckMusicSwitch() { Output().SetMusicOn(UserData::GetMusic()); }

REGISTER_COMPONENT(SoundBG) {
  r.Field("bgMain", &SoundBG::bgMain)
      .Field("bgGame", &SoundBG::bgGame)
      .Field("loop", &SoundBG::loop)
      .Method("StopSound", &SoundBG::StopSound)
      .Method("CheckMusicSwitch", &SoundBG::CheckMusicSwitch);
}

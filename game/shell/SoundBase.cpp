/*
 * Plays effects through the engine's SoundSystem from one surviving component. Awake claims
 * Instance or destroys the newcomer's node, and Start and OnDestroy act only for the holder. The
 * play methods all end in PlaySound; PlayLimitSound first consults clipsPlaying, which
 * ForgetLimited empties again shortly afterwards.
 */
#include "shell/SoundBase.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/services/random.h"
#include "engine/services/sound.h"
#include "shell/UserData.h"

engine::Ref<SoundBase> SoundBase::Instance;

namespace {
engine::SoundSystem& EffectsOutput() { return engine::Engine::Get().Get<engine::SoundSystem>(); }
}  // namespace

void SoundBase::Awake() {
  node()->dontDestroyOnLoad = true;
  if (SoundBase* live = Instance.get(); live && live != this) {
    engine::Destroy(node());
    return;
  }
  Instance = this;
}

void SoundBase::Start() {
  if (Instance.get() == this) CheckSoundSwitch();
}

void SoundBase::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void SoundBase::PlaySound(const engine::SoundRef& clip) {
  if (!clip.empty()) EffectsOutput().PlayEffect(clip.name);
}

void SoundBase::PlaySoundsRandom(const std::vector<engine::SoundRef>& clips) {
  if (clips.empty()) return;
  // The upper bound is exclusive, so three clips give an index from 0 to 2.
  int index = engine::Engine::Get().Get<engine::Random>().Range(0, static_cast<int>(clips.size()));
  PlaySound(clips[static_cast<size_t>(index)]);
}

void SoundBase::PlayLimitSound(const engine::SoundRef& clip) {
  if (clip.empty()) return;
  // Clips are compared by name, so two references to the same clip count as one. A repeat 0.005 s
  // after the first is dropped without extending the wait.
  if (std::find(clipsPlaying.begin(), clipsPlaying.end(), clip.name) != clipsPlaying.end()) return;
  clipsPlaying.push_back(clip.name);
  PlaySound(clip);
  StartRoutine(ForgetLimited(clip.name));
}

// The name is taken by value because the routine outlives the call that started it; a reference to
// the caller's clip could dangle after the wait.
engine::Routine SoundBase::ForgetLimited(std::string name) {
  co_await engine::WaitSeconds{0.01f};
  std::erase(clipsPlaying, name);
}

void SoundBase::CheckSoundSwitch() { EffectsOutput().SetEffectsOn(UserData::GetSound()); }

REGISTER_COMPONENT(SoundBase) {
  r.Field("mixer", &SoundBase::mixer)
      .Field("click", &SoundBase::click)
      .Field("close", &SoundBase::close)
      .Field("common", &SoundBase::common)
      .Field("error", &SoundBase::error)
      .Field("right", &SoundBase::right)
      .Field("congratulate", &SoundBase::congratulate)
      .Field("coin", &SoundBase::coin)
      .Method("PlaySoundClick", &SoundBase::PlaySoundClick)
      .Method("CheckSoundSwitch", &SoundBase::CheckSoundSwitch);
}

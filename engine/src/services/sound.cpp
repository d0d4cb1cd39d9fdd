/*
 * Plays WAV clips as effects or as one music track and keeps a bounded log of the plays. Names
 * pass through Load, which checks them, reads the length from the file header, opens the device on
 * first need and caches the outcome. Without a device the same calls still succeed, and music runs
 * out on engine time instead. Three flags carry the music: musicOn_ is the switch, musicWanted_
 * remembers a loaded track while the switch is off, and musicStarted_ tells that it was started.
 */
#include "engine/services/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <type_traits>

#include "engine/core/log.h"
#include "service_paths.h"
#include "shared_library.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;  // reserved, so effects never take the music's channel
constexpr int kChannels = 16;
constexpr size_t kMaxRecorded = 10000;

// SDL2_mixer is mapped when a sound device first opens, so a run that plays nothing aloud (headless,
// tests, scripts) never loads it nor the dozen codec libraries it brings.
struct MixerApi {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
};

// The mixer's functions, or null (logged once) when the library is not installed.
const MixerApi* Mixer() {
  // The static initialiser runs once, so a failed load is remembered as null and neither retried
  // nor logged again.
  static const MixerApi* api = []() -> const MixerApi* {
    SharedLibrary lib("libSDL2_mixer-2.0.so.0");
    if (!lib.opened()) {
      Log::Error("sound library unavailable, playing silently:", lib.error());
      return nullptr;
    }
    // Static, because the returned pointer must outlive this lambda; the library stays mapped, so
    // the bound functions remain callable.
    static MixerApi m;
    lib.Bind(m.OpenAudio, "Mix_OpenAudio");
    lib.Bind(m.CloseAudio, "Mix_CloseAudio");
    lib.Bind(m.AllocateChannels, "Mix_AllocateChannels");
    lib.Bind(m.ReserveChannels, "Mix_ReserveChannels");
    lib.Bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    lib.Bind(m.FreeChunk, "Mix_FreeChunk");
    lib.Bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    lib.Bind(m.HaltChannel, "Mix_HaltChannel");
    lib.Bind(m.Playing, "Mix_Playing");
    lib.Bind(m.Pause, "Mix_Pause");
    lib.Bind(m.Resume, "Mix_Resume");
    // One missing function rejects the whole table, so callers test the table pointer and not each
    // entry.
    if (!lib.complete()) {
      Log::Error("sound library incomplete, playing silently:", "libSDL2_mixer-2.0.so.0");
      return nullptr;
    }
    return &m;
  }();
  return api;
}

// Clip names come from templates: keep them inside assets/Sound (no "..", no absolute paths).
bool IsValidClipName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  // Checks each part between slashes: "ui/click" gives "ui" and "click", while "ui//click" yields
  // an empty part and is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  for (char c : name) {
    // The unsigned cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative
    // and being refused as control characters.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '\\' || c == ':' || u == 0x7F) return false;
  }
  return true;
}

// Goes through uint8_t first, since a signed char would spread its sign bit over the higher bytes.
// Example: 44 AC 00 00 gives 0xAC44 = 44100.
uint32_t ReadLe32(const char* p) {
  return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24;
}

// Reads a RIFF/WAVE header for the length of the sound; the silent backend needs nothing else.
// Returns a negative value for a file that is not a WAV.
double WavSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return -1;
  uint32_t byteRate = 0;
  char chunk[8];
  while (in.read(chunk, 8)) {
    uint32_t size = ReadLe32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      char fmt[16];
      // A format chunk shorter than 16 bytes cannot hold the byte rate read from offset 8.
      if (size < 16 || !in.read(fmt, 16)) return -1;
      byteRate = ReadLe32(fmt + 8);
      // Skips what is left of the chunk plus the pad byte that RIFF adds after an odd size: size
      // 18 skips 2 more bytes, size 17 skips 1 + 1.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Length is data bytes over bytes per second: 352800 / 176400 = 2 seconds. A zero rate, also
      // the case when no format chunk came first, counts as unreadable instead of dividing by
      // zero.
      return byteRate ? static_cast<double>(size) / byteRate : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

double EngineTime() { return Engine::Exists() ? Engine::Get().time().time : 0; }

}  // namespace

// Cache entry for one name. A failed load is kept too, with ok false, so the file is not tried
// again and its error is logged once.
struct SoundSystem::Clip {
  bool ok = false;
  double seconds = 0;
  Mix_Chunk* chunk = nullptr;  // only with the device open
};

SoundSystem::SoundSystem() : assetsDir_(ServiceAssetsDir()) {
  wantDevice_ = Engine::Exists() && !Engine::Get().def().headless;
}

SoundSystem::SoundSystem(std::string assetsDir, bool useDevice)
    : assetsDir_(std::move(assetsDir)), wantDevice_(useDevice) {}

SoundSystem::~SoundSystem() { CloseDevice(); }

// The order matters: channels are halted before their chunks are freed, and chunks are freed while
// the mixer is still open. Mixer() needs no null test here or elsewhere behind deviceOpen_, which
// is set only after it returned a table.
void SoundSystem::CloseDevice() {
  if (!deviceOpen_) return;
  Mixer()->HaltChannel(-1);
  for (auto& [name, clip] : clips_) {
    if (clip->chunk) Mixer()->FreeChunk(clip->chunk);
    clip->chunk = nullptr;
  }
  Mixer()->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen_ = false;
}

bool SoundSystem::EnsureDevice() {
  if (!wantDevice_) return false;
  if (triedDevice_) return deviceOpen_;
  // Set before the attempt, so a failure is final for this object and later loads go straight to
  // silent playing.
  triedDevice_ = true;
  // Opened on the first play, so a run that never plays a sound never touches the audio system.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error("sound device unavailable, playing silently:", SDL_GetError());
    return false;
  }
  const MixerApi* mixer = Mixer();
  if (!mixer) {
    // Each failure after SDL_InitSubSystem has to give the audio subsystem back, because
    // CloseDevice does nothing while deviceOpen_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error("sound device unavailable, playing silently:", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer->AllocateChannels(kChannels);
  // Takes channel 0 out of the pool that a play on channel -1 picks from.
  mixer->ReserveChannels(1);
  deviceOpen_ = true;
  Log::Debug("sound device opened:", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "");
  return true;
}

// Returns the cached clip or null. The first load of a readable clip may open the device, even
// when it comes from HasClip or ClipSeconds.
SoundSystem::Clip* SoundSystem::Load(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second->ok ? it->second.get() : nullptr;
  auto clip = std::make_unique<Clip>();
  std::string label(name);
  if (!IsValidClipName(name)) {
    Log::Error("sound clip name refused:", label.substr(0, 100));
  } else {
    const std::string path = assetsDir_ + "/Sound/" + label + ".wav";
    double seconds = WavSeconds(path);
    if (seconds < 0) {
      Log::Error("sound clip missing:", path);
    } else if (EnsureDevice()) {
      // The final 1 hands the file stream to the mixer, which closes it after reading.
      clip->chunk = Mixer()->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
      if (!clip->chunk) Log::Error("sound clip damaged:", path + " " + SDL_GetError());
      clip->ok = clip->chunk != nullptr;
    } else {
      clip->ok = true;
    }
    clip->seconds = clip->ok ? seconds : 0;
  }
  // Taken before the move; the clip lives on the heap, so the pointer stays good while the map
  // grows.
  Clip* raw = clip.get();
  clips_.emplace(std::move(label), std::move(clip));
  return raw->ok ? raw : nullptr;
}

void SoundSystem::Record(const std::string& name, SoundOutput output, bool loop) {
  plays_.push_back({name, output, loop, EngineTime()});
  if (plays_.size() > kMaxRecorded) {
    plays_.pop_front();
    // Counts removed entries so that PlayedSince marks keep their meaning after the oldest play is
    // gone.
    ++dropped_;
  }
}

// True means the clip exists and effects are on, not that it is heard: with every effect channel
// busy the play is skipped on the device but still recorded.
bool SoundSystem::PlayEffect(std::string_view name) {
  if (!effectsOn_) return false;
  Clip* clip = Load(name);
  if (!clip) return false;
  bool loop = IsLooping(name);
  if (clip->chunk && Mixer()->PlayChannelTimed(-1, clip->chunk, loop ? -1 : 0, -1) < 0)
    Log::Debug("sound effect skipped, no free channel:", name);
  Record(std::string(name), SoundOutput::Effects, loop);
  return true;
}

// Halts channels 1 to 15 one by one, since halting -1 would stop the music too.
void SoundSystem::StopEffects() {
  if (!deviceOpen_) return;
  for (int ch = kMusicChannel + 1; ch < kChannels; ++ch) Mixer()->HaltChannel(ch);
}

// The old track stops even if the new one cannot load. With music switched off, a loadable track
// is remembered and true is returned; SetMusicOn(true) starts it later.
bool SoundSystem::PlayMusic(std::string_view name) {
  if (deviceOpen_) Mixer()->HaltChannel(kMusicChannel);
  musicStarted_ = false;
  music_ = std::string(name);
  musicWanted_ = Load(name) != nullptr;
  if (!musicWanted_) return false;
  if (musicOn_) StartMusic();
  return true;
}

// Starts music_ from its beginning, so switching music off and on restarts the track and records
// another play.
void SoundSystem::StartMusic() {
  Clip* clip = Load(music_);
  if (!clip) return;
  bool loop = IsLooping(music_);
  if (clip->chunk) Mixer()->PlayChannelTimed(kMusicChannel, clip->chunk, loop ? -1 : 0, -1);
  musicStarted_ = true;
  musicElapsed_ = 0;
  Record(music_, SoundOutput::Music, loop);
}

void SoundSystem::StopMusic() {
  if (deviceOpen_) Mixer()->HaltChannel(kMusicChannel);
  musicWanted_ = false;
  musicStarted_ = false;
}

void SoundSystem::SetEffectsOn(bool on) {
  effectsOn_ = on;
  if (!on) StopEffects();
}

void SoundSystem::SetMusicOn(bool on) {
  // Without this test a repeated "on" would restart the running track.
  if (musicOn_ == on) return;
  musicOn_ = on;
  if (!on) {
    if (deviceOpen_) Mixer()->HaltChannel(kMusicChannel);
    musicStarted_ = false;
  } else if (musicWanted_) {
    StartMusic();
  }
}

// The device takes the loop flag when a play starts, so a change reaches a sounding clip at its
// next play; silent music reads the flag each frame.
void SoundSystem::SetLoop(std::string_view name, bool loop) { loops_[std::string(name)] = loop; }

bool SoundSystem::IsLooping(std::string_view name) const {
  auto it = loops_.find(name);
  return it != loops_.end() && it->second;
}

bool SoundSystem::HasClip(std::string_view name) { return Load(name) != nullptr; }

double SoundSystem::ClipSeconds(std::string_view name) {
  Clip* clip = Load(name);
  return clip ? clip->seconds : 0;
}

std::vector<SoundPlay> SoundSystem::PlayedSince(size_t mark) const {
  // Marks count all plays since the start, including dropped ones. With dropped_ = 5, mark 8
  // starts at index 3, and mark 2 starts at the oldest play still held.
  size_t first = mark > dropped_ ? mark - dropped_ : 0;
  if (first >= plays_.size()) return {};
  return {plays_.begin() + static_cast<std::ptrdiff_t>(first), plays_.end()};
}

bool SoundSystem::IsMusicPlaying() const {
  if (!musicStarted_) return false;
  if (deviceOpen_) return Mixer()->Playing(kMusicChannel) != 0;
  return true;
}

void SoundSystem::OnFrame(FramePhase phase, float dt) {
  if (phase != FramePhase::Late || !musicStarted_) return;
  if (deviceOpen_) {
    // A paused channel still counts as playing; only a clip that ran out ends the music.
    if (Mixer()->Playing(kMusicChannel) == 0) musicStarted_ = musicWanted_ = false;
    return;
  }
  // The silent backend runs a non-looping clip out on engine time, as the device would.
  if (IsLooping(music_)) return;
  musicElapsed_ += dt;
  auto it = clips_.find(music_);
  if (it != clips_.end() && musicElapsed_ >= it->second->seconds) {
    musicStarted_ = false;
    musicWanted_ = false;
  }
}

void SoundSystem::OnPause(bool paused) {
  if (!deviceOpen_) return;
  if (paused)
    Mixer()->Pause(-1);
  else
    Mixer()->Resume(-1);
}

REGISTER_SUBSYSTEM(SoundSystem, 40);

}  // namespace engine

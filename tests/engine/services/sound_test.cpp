/*
 * Exercises the sound system against small WAV files generated for each test. Most cases run it
 * inside an engine without an audio device, where plays are recorded and music time moves with the
 * engine's steps. A test takes a mark, plays something and compares the plays recorded since then.
 * The last two cases build the system directly with a device requested and steer SDL through an
 * environment variable, which has to be set before the device opens.
 */
#include "engine/services/sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM tone, written the way our own sound assets are.
void WriteWav(const std::string& path, double seconds, int rate = 8000) {
  // For 0.1 s at 8000 Hz this gives 800 samples and 1600 data bytes.
  auto samples = static_cast<uint32_t>(seconds * rate);
  uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // Writes the number's bytes as they lie in memory. WAV fields are little-endian, so this relies
  // on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data header, then the samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  // Bytes per second: one channel of two bytes per sample. The next two fields are the bytes per
  // frame and the bits per sample.
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The sign flips every 10 samples, which makes a 400 Hz square wave at the default rate. The
  // cast keeps the bit pattern of the negative value.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 10) % 2 ? 8000 : -8000));
}

// Lays out an assets folder with clips in Sound. The clip lengths matter: tests check the 0.2 s of
// UI/coin and step time past the 0.5 s of bgGame.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bt-sound-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::create_directories(dir_ + "/Sound/UI");
    WriteWav(dir_ + "/Sound/click.wav", 0.1);
    WriteWav(dir_ + "/Sound/UI/coin.wav", 0.2);
    WriteWav(dir_ + "/Sound/bgMain.wav", 1.0);
    WriteWav(dir_ + "/Sound/bgGame.wav", 0.5);
    std::ofstream(dir_ + "/Sound/broken.wav") << "not a wav";
    // This file really exists one level above Sound, so refusing "../secret" is a matter of the
    // name and not of a missing file.
    std::ofstream(dir_ + "/secret.wav") << "outside";
  }
  void TearDown() override { fs::remove_all(dir_); }
  EngineDef Def() const {
    EngineDef def;
    def.assetsDir = dir_;
    return def;
  }
  // Cuts each play down to name and output, so a whole sequence can be compared in one assertion.
  static std::vector<std::pair<std::string, SoundOutput>> Names(const std::vector<SoundPlay>& plays) {
    std::vector<std::pair<std::string, SoundOutput>> out;
    for (const auto& p : plays) out.emplace_back(p.name, p.output);
    return out;
  }
  std::string dir_;
};

using E = std::pair<std::string, SoundOutput>;

TEST_F(SoundTest, RecordsEffectsOnTopOfEachOtherAndOneMusic) {
  Engine engine(Def());
  SoundSystem& sound = engine.Get<SoundSystem>();
  EXPECT_FALSE(sound.usingDevice());
  size_t mark = sound.Mark();
  EXPECT_TRUE(sound.PlayEffect("click"));
  EXPECT_TRUE(sound.PlayEffect("click"));
  EXPECT_TRUE(sound.PlayEffect("UI/coin"));
  EXPECT_TRUE(sound.PlayMusic("bgMain"));
  EXPECT_TRUE(sound.PlayMusic("bgGame"));
  // Both music starts are in the record, in call order, although the second clip has replaced the
  // first as current music.
  EXPECT_EQ(Names(sound.PlayedSince(mark)), (std::vector<E>{{"click", SoundOutput::Effects},
                                                            {"click", SoundOutput::Effects},
                                                            {"UI/coin", SoundOutput::Effects},
                                                            {"bgMain", SoundOutput::Music},
                                                            {"bgGame", SoundOutput::Music}}));
  EXPECT_EQ(sound.currentMusic(), "bgGame");
  EXPECT_TRUE(sound.IsMusicPlaying());
  size_t later = sound.Mark();
  EXPECT_TRUE(sound.PlayedSince(later).empty());
  EXPECT_NEAR(sound.ClipSeconds("UI/coin"), 0.2, 1e-3);
}

TEST_F(SoundTest, SwitchedOffEffectsPlayNothingUntilSwitchedOn) {
  Engine engine(Def());
  SoundSystem& sound = engine.Get<SoundSystem>();
  sound.SetEffectsOn(false);
  size_t mark = sound.Mark();
  EXPECT_FALSE(sound.PlayEffect("click"));
  EXPECT_TRUE(sound.PlayedSince(mark).empty());
  sound.SetEffectsOn(true);
  EXPECT_TRUE(sound.PlayEffect("click"));
  // Just one play: the effect asked for while effects were off is dropped, not kept for later.
  EXPECT_EQ(sound.PlayedSince(mark).size(), 1u);
}

TEST_F(SoundTest, MusicSwitchSilencesAtOnceAndResumesTheCurrentClip) {
  Engine engine(Def());
  SoundSystem& sound = engine.Get<SoundSystem>();
  sound.SetLoop("bgMain", true);
  sound.PlayMusic("bgMain");
  sound.SetMusicOn(false);
  EXPECT_FALSE(sound.IsMusicPlaying());
  size_t mark = sound.Mark();
  sound.PlayMusic("bgGame");  // becomes the music, silently
  EXPECT_EQ(sound.currentMusic(), "bgGame");
  EXPECT_FALSE(sound.IsMusicPlaying());
  EXPECT_TRUE(sound.PlayedSince(mark).empty());
  sound.SetMusicOn(true);
  EXPECT_TRUE(sound.IsMusicPlaying());
  // Switching on starts the clip chosen during the silence, and the play is recorded at that
  // moment, not when PlayMusic was called.
  EXPECT_EQ(Names(sound.PlayedSince(mark)), (std::vector<E>{{"bgGame", SoundOutput::Music}}));

  sound.StopMusic();
  sound.SetMusicOn(false);
  sound.SetMusicOn(true);
  EXPECT_FALSE(sound.IsMusicPlaying());  // stopped music stays stopped
}

TEST_F(SoundTest, OnlyLoopingMusicOutlastsItsClip) {
  Engine engine(Def());
  SoundSystem& sound = engine.Get<SoundSystem>();
  sound.PlayMusic("bgGame");  // 0.5 s, once
  // Without a device, stepping the engine moves the music on: 0.3 s is inside the 0.5 s clip, 0.6
  // s is past its end.
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(sound.IsMusicPlaying());
  engine.StepSeconds(0.3f);
  EXPECT_FALSE(sound.IsMusicPlaying());

  // Looping is set per clip name, here before the clip is played again.
  sound.SetLoop("bgGame", true);
  EXPECT_TRUE(sound.IsLooping("bgGame"));
  sound.PlayMusic("bgGame");
  // Four times the clip's length.
  engine.StepSeconds(2.0f);
  EXPECT_TRUE(sound.IsMusicPlaying());
  EXPECT_TRUE(sound.PlayedSince(0).back().loop);
}

TEST_F(SoundTest, MissingDamagedOrEscapingClipsAreLoggedAndSkipped) {
  Engine engine(Def());
  SoundSystem& sound = engine.Get<SoundSystem>();
  const struct {
    const char* name;
    const char* log;
  } cases[] = {
      {"nope", "sound clip missing:"},           {"broken", "sound clip missing:"},
      {"../secret", "sound clip name refused:"}, {"/etc/x", "sound clip name refused:"},
      {"UI//coin", "sound clip name refused:"},  {"", "sound clip name refused:"},
  };
  size_t playMark = sound.Mark();
  // Each name is tried twice: the first try has to log, the second has to fail without another
  // line. A file that can't be decoded gets the same message as an absent one.
  for (const auto& c : cases) {
    size_t mark = Log::Count();
    EXPECT_FALSE(sound.PlayEffect(c.name)) << c.name;
    EXPECT_TRUE(Log::ContainsSince(mark, c.log)) << c.name;
    mark = Log::Count();
    EXPECT_FALSE(sound.PlayEffect(c.name));
    EXPECT_EQ(Log::Count(), mark) << "logged twice: " << c.name;
  }
  EXPECT_FALSE(sound.PlayMusic("nope"));
  EXPECT_FALSE(sound.IsMusicPlaying());
  EXPECT_TRUE(sound.PlayedSince(playMark).empty());
}

// SDL's dummy driver opens a real mixer without a sound card.
TEST_F(SoundTest, MixerBackendPlaysOnTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    // The inner scope destroys the system before the variable is unset.
    SoundSystem sound(dir_, true);
    sound.SetLoop("bgMain", true);
    EXPECT_TRUE(sound.PlayMusic("bgMain"));
    EXPECT_TRUE(sound.usingDevice());
    EXPECT_TRUE(sound.PlayEffect("click"));
    EXPECT_TRUE(sound.PlayEffect("click"));
    EXPECT_TRUE(sound.IsMusicPlaying());
    sound.SetMusicOn(false);
    EXPECT_FALSE(sound.IsMusicPlaying());
    // Two effects and one music start; switching the music off adds no entry.
    EXPECT_EQ(sound.PlayedSince(0).size(), 3u);
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SoundTest, UnavailableDeviceFallsBackToSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    size_t mark = Log::Count();
    SoundSystem sound(dir_, true);
    // Succeeds and is recorded even though no device could be opened, so callers need no special
    // case for silence.
    EXPECT_TRUE(sound.PlayEffect("click"));
    EXPECT_FALSE(sound.usingDevice());
    EXPECT_TRUE(Log::ContainsSince(mark, "sound device unavailable"));
    EXPECT_EQ(sound.PlayedSince(0).size(), 1u);
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine

/*
 * Checks the audio backend that plays nothing but records calls, and the factory that chooses a
 * backend. NullAudio keeps a list of events, the current music and two volumes; given a resource
 * folder, it also checks that files exist before recording a play. The factory tests look at the
 * concrete type returned and at the number of log lines. LogCapture is set up before the calls
 * whose messages it counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "TestSupport.h"
#include "engine/audio/NullAudio.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;
using services_test::LogCapture;
using services_test::TempDir;
using services_test::writeFile;

// A short silent 16-bit mono WAV file.
std::string silentWav() {
  // 800 samples at 8000 a second last a tenth of a second and take 1600 bytes, so the RIFF size
  // field holds 36 + 1600 = 1636. The lambdas copy integers in the machine's byte order, which has
  // to be little-endian to match the WAV format.
  const uint32_t samples = 800, rate = 8000;
  std::string data(samples * 2, '\0');
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) +
         u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" +
         u32(static_cast<uint32_t>(data.size())) + data;
}

TEST(NullAudio, RecordsEveryCallInOrder) {
  engine::NullAudio audio;
  audio.playMusic("Music/background_map.mp3", true);
  audio.preloadEffect("Sound/click_generic.mp3");
  audio.playEffect("Sound/click_generic.mp3");
  audio.playEffect("Sound/click_generic.mp3");  // the same effect twice at once
  audio.setEffectsVolume(0);
  audio.stopAllEffects();
  // Starting new music replaces the current one without a StopMusic event of its own, as the
  // expected list shows.
  audio.playMusic("Music/game_win.mp3", false);
  EXPECT_EQ(audio.currentMusic(), "Music/game_win.mp3");
  audio.stopMusic();

  const std::vector<AudioEvent> expected = {
      {Kind::PlayMusic, "Music/background_map.mp3", true, 0},
      {Kind::PreloadEffect, "Sound/click_generic.mp3", false, 0},
      {Kind::PlayEffect, "Sound/click_generic.mp3", false, 0},
      {Kind::PlayEffect, "Sound/click_generic.mp3", false, 0},
      {Kind::SetEffectsVolume, "", false, 0},
      {Kind::StopAllEffects, "", false, 0},
      {Kind::PlayMusic, "Music/game_win.mp3", false, 0},
      {Kind::StopMusic, "", false, 0},
  };
  EXPECT_EQ(audio.events(), expected);
  EXPECT_EQ(audio.currentMusic(), "");
  audio.clearEvents();
  EXPECT_TRUE(audio.events().empty());
}

TEST(NullAudio, VolumesAreClampedToTheUnitRange) {
  engine::NullAudio audio;
  // NaN needs its own case because it compares false with every number, so a plain pair of range
  // checks could let it through. It has to end up as 0.
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {NAN, 0}, {1, 1}};
  for (auto [asked, kept] : cases) {
    audio.setMusicVolume(asked);
    audio.setEffectsVolume(asked);
    EXPECT_EQ(audio.musicVolume(), kept);
    EXPECT_EQ(audio.effectsVolume(), kept);
  }
}

TEST(NullAudio, WithAResourceFolderAMissingFileLogsOnceAndDoesNotPlay) {
  TempDir res;
  std::filesystem::create_directories(res.path() / "Sound");
  writeFile(res.file("Sound/click.wav"), silentWav());
  engine::NullAudio audio(res.path().string());
  LogCapture log;
  audio.playEffect("Sound/missing.mp3");
  audio.playEffect("Sound/missing.mp3");
  audio.playMusic("Music/missing.mp3", true);
  audio.playEffect("Sound/click.wav");
  // Three calls name missing files, but only two different files, hence two lines. Those calls
  // leave neither an event nor a current music behind.
  EXPECT_EQ(log.lines().size(), 2u);  // one per missing file
  ASSERT_EQ(audio.events().size(), 1u);
  EXPECT_EQ(audio.events()[0].file, "Sound/click.wav");
  EXPECT_EQ(audio.currentMusic(), "");
}

TEST(CreateAudio, HeadlessIsSilent) {
  LogCapture log;
  auto audio = engine::createAudio(true);
  // The cast gives null for another backend type, so this checks which one was chosen. Asking for
  // a headless run is a normal choice and logs nothing, unlike falling back for want of a device.
  EXPECT_NE(dynamic_cast<engine::NullAudio*>(audio.get()), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST(CreateAudio, TheDummyDriverCountsAsNoDevice) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv(), which may invalidate the pointer getenv() returned. From then on
  // `before` only tells whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  auto audio = engine::createAudio(false);
  EXPECT_NE(dynamic_cast<engine::NullAudio*>(audio.get()), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("dummy"), std::string::npos) << log.lines()[0].text;
  // An unset variable and an empty one are different states, so each is restored in its own way
  // for the tests that follow in this process.
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

// With SDL's dummy driver (as in CI) or no device at all, a window run still gets audio
// that takes every call; missing files log once each.
TEST(CreateAudio, AWindowRunWorksWithWhateverDeviceThereIs) {
  TempDir res;
  writeFile(res.file("ping.wav"), silentWav());
  LogCapture log;
  auto audio = engine::createAudio(false, res.path().string());
  ASSERT_NE(audio, nullptr);
  // Opening may log one line when there is no usable device, so later counts are taken relative to
  // this one. Existing files must add nothing, and the missing one adds a single line for two
  // plays.
  const size_t startLines = log.lines().size();
  EXPECT_LE(startLines, 1u);
  audio->preloadEffect("ping.wav");
  audio->playEffect("ping.wav");
  audio->playEffect("ping.wav");
  audio->playMusic("ping.wav", true);
  audio->setMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.25f);
  audio->stopAllEffects();
  audio->stopMusic();
  EXPECT_EQ(log.lines().size(), startLines);
  audio->playEffect("nothing.wav");
  audio->playEffect("nothing.wav");
  EXPECT_EQ(log.lines().size(), startLines + 1);
}

}  // namespace

// Every built sound: there, decodable, and within the levels the game relies on.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Common/ui/Res.h"
#include "Common/ui/ResourcePaths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRecipes = fs::path(PLINKORA_SOURCE_DIR) / "res/sound";
const fs::path kBuilt = PLINKORA_RES_DIR_FOR_TESTS;
constexpr int kRate = 44100;

struct Decoded {
  int channels = 2;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return samples.size() / channels; }
  double seconds() const { return double(frames()) / kRate; }
};

// The recipe's declared kind ("effect" unless it says otherwise).
std::string kindOf(const fs::path& recipe) {
  std::ifstream in(recipe);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    if (words >> first >> second && first == "kind") return second;
  }
  return "effect";
}

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // The file as the game will hear it: decoded by SDL_mixer to 44.1 kHz stereo.
  static bool decode(const fs::path& file, Decoded& out) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) return false;
    auto* data = reinterpret_cast<const int16_t*>(chunk->abuf);
    out.samples.assign(data, data + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return true;
  }
};

std::vector<fs::path> allRecipes() {
  std::vector<fs::path> recipes;
  for (const auto& entry : fs::recursive_directory_iterator(kRecipes)) {
    if (entry.path().extension() == ".recipe") recipes.push_back(entry.path());
  }
  std::sort(recipes.begin(), recipes.end());
  return recipes;
}

fs::path builtFileFor(const fs::path& recipe) {
  fs::path rel = fs::relative(recipe, kRecipes);
  return kBuilt / rel.replace_extension(".ogg");
}

bool startsWithOggMagic(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  return in && std::string(magic, 4) == "OggS";
}

}  // namespace

TEST_F(SoundFiles, EveryRecipeBuildsAFileWithinItsLevels) {
  const auto recipes = allRecipes();
  ASSERT_FALSE(recipes.empty());
  for (const auto& recipe : recipes) {
    SCOPED_TRACE(recipe.filename().string());
    const fs::path built = builtFileFor(recipe);
    ASSERT_TRUE(fs::exists(built)) << built;
    EXPECT_TRUE(startsWithOggMagic(built));
    Decoded audio;
    ASSERT_TRUE(decode(built, audio)) << Mix_GetError();
    ASSERT_GT(audio.frames(), 100u);

    const std::string kind = kindOf(recipe);
    if (kind == "effect") {
      EXPECT_LT(audio.seconds(), 2.0);
    } else if (kind == "loop") {
      EXPECT_GT(audio.seconds(), 10.0);
      EXPECT_LE(audio.seconds(), 45.0);
    } else {
      EXPECT_EQ(kind, "jingle");
      EXPECT_GT(audio.seconds(), 1.0);
      EXPECT_LT(audio.seconds(), 12.0);
    }

    // No clipping: the loudest sample stays clearly below full scale, even after the
    // lossy coding has added its ripple.
    int peak = 0;
    for (int16_t s : audio.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32767 * 0.97);
    EXPECT_GT(peak, 32767 * 0.2) << "nearly silent";

    for (int c = 0; c < audio.channels; ++c) {
      double sum = 0.0, deltaSquares = 0.0;
      for (size_t i = 0; i < audio.frames(); ++i) {
        sum += audio.samples[i * audio.channels + c];
        if (i > 0) {
          double d =
              audio.samples[i * audio.channels + c] - audio.samples[(i - 1) * audio.channels + c];
          deltaSquares += d * d;
        }
      }
      EXPECT_LT(std::abs(sum / double(audio.frames())), 32767 * 0.005)
          << "DC offset, channel " << c;

      const int first = audio.samples[c];
      const int last = audio.samples[(audio.frames() - 1) * audio.channels + c];
      if (kind == "loop") {
        // Repeated, the last sample runs into the first: the step between them must look
        // like any other step of the track, not a click.
        const double typicalStep = std::sqrt(deltaSquares / double(audio.frames() - 1));
        EXPECT_LT(std::abs(last - first), 4.0 * typicalStep + 300.0) << "seam, channel " << c;
      } else {
        // One-shots fade out to silence. They start from silence too, but the coding
        // noise of an attack that follows within a millisecond reaches a few percent.
        EXPECT_LT(std::abs(first), 32767 * 0.1) << "channel " << c;
        EXPECT_LT(std::abs(last), 32767 * 0.02) << "channel " << c;
      }
    }
  }
}

// Each sound and music name the game plays, with how it is played: the four background
// tracks loop, the other music plays once, and the effects are short.
TEST_F(SoundFiles, EverySoundNameOfTheGameHasItsFile) {
  const std::set<std::string> loops = {Res::MainBg, Res::StarModeMusic, Res::PetModeMusic,
                                       Res::StoryBgMusic};
  // The share panels' tracks, named where they are played rather than in Res.
  std::vector<std::pair<std::string, std::string>> names = {{"Music/beyond_friends.mp3", "jingle"},
                                                            {"Music/new_record.mp3", "jingle"}};
  for (const auto& entry : Res::allResources()) {
    if (entry.kind == Res::Kind::Effect) names.emplace_back(entry.path, "effect");
    if (entry.kind == Res::Kind::Music) {
      names.emplace_back(entry.path, loops.count(entry.path) ? "loop" : "jingle");
    }
  }
  ASSERT_GT(names.size(), 40u);
  for (const auto& [name, kind] : names) {
    SCOPED_TRACE(name);
    const std::string file = soundFile(name);
    EXPECT_TRUE(fs::exists(kBuilt / file)) << file;
    fs::path recipe = kRecipes / fs::path(file).replace_extension(".recipe");
    ASSERT_TRUE(fs::exists(recipe));
    EXPECT_EQ(kindOf(recipe), kind);
  }
}

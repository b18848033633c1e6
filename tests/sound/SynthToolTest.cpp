// The recipe renderer run as the build runs it, on small recipes of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSynth = fs::path(PLINKORA_BINARY).parent_path() / "tools/synth/plinkora-synth";

struct Wav {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

uint32_t le32(const std::string& b, size_t at) {
  return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// Just enough of RIFF for the files the tool writes: "fmt " then "data".
bool parseWav(const std::string& bytes, Wav& out) {
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return false;
  }
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = le32(bytes, at + 4);
    if (at + 8 + size > bytes.size()) return false;
    if (id == "fmt ") {
      out.channels = uint8_t(bytes[at + 10]) | uint8_t(bytes[at + 11]) << 8;
      out.rate = static_cast<int>(le32(bytes, at + 12));
    } else if (id == "data") {
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] =
            int16_t(uint8_t(bytes[at + 8 + 2 * i]) | uint8_t(bytes[at + 9 + 2 * i]) << 8);
      }
      return out.channels > 0;
    }
    at += 8 + size;
  }
  return false;
}

class SynthTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kSynth)) << kSynth;
    dir_ = fs::temp_directory_path() /
           ("plinkora-synth-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool on `recipe`; returns its exit code and keeps what it printed on stderr.
  int run(const std::string& recipe, const std::string& output) {
    std::ofstream(dir_ / "in.recipe") << recipe;
    std::ostringstream command;
    command << "'" << kSynth.string() << "' '" << (dir_ / "in.recipe").string() << "' '"
            << (dir_ / output).string() << "' 2>'" << (dir_ / "err.txt").string() << "'";
    int status = std::system(command.str().c_str());
    errors_ = readFile(dir_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  Wav render(const std::string& recipe) {
    Wav wav;
    EXPECT_EQ(run(recipe, "out.wav"), 0) << errors_;
    EXPECT_TRUE(parseWav(readFile(dir_ / "out.wav"), wav));
    return wav;
  }

  fs::path dir_;
  std::string errors_;
};

double rms(const Wav& w, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from * w.channels; i < to * w.channels; ++i)
    sum += double(w.samples[i]) * w.samples[i];
  return std::sqrt(sum / double((to - from) * w.channels));
}

}  // namespace

TEST_F(SynthTool, RecipeFaultsNameTheirLine) {
  const std::string voice = "voice v wave=sine\n";
  const struct {
    std::string recipe;
    std::string where;
  } cases[] = {
      {voice + "note v 0 0.1 H4\n", ":2:"},
      {voice + "bogus 1\n", ":2:"},
      {voice + "note w 0 0.1 A4\n", ":2:"},
      {"voice v wave=organ\n", ":1:"},
      {voice + "seq v [ A4:0.1 B4\n", ":2:"},
      {voice + "pattern p @p\nseq v @p\n", ":3:"},
      {voice + "seq v A4:0\n", ":2:"},
      {"kind loop\n" + voice + "note v 0 1 A4\n", ":0:"},  // a loop without a length
      {voice, ":0:"},                                      // no note at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.recipe, "out.wav"), 1) << c.recipe;
    EXPECT_NE(errors_.find(c.where), std::string::npos) << c.recipe << " -> " << errors_;
    EXPECT_FALSE(fs::exists(dir_ / "out.wav")) << c.recipe;
  }
}

TEST_F(SynthTool, EffectsStayUnderTheLimit) {
  // Notes that sound past the limit are a fault of the recipe...
  EXPECT_EQ(run("voice v wave=sine\nnote v 0 2.5 A4\n", "out.wav"), 1);
  EXPECT_NE(errors_.find("2"), std::string::npos) << errors_;

  // ...but a long reverb tail is cut and faded out.
  Wav wav = render("reverb size=1\nvoice v wave=saw reverb=4\nnote v 0 1.5 A3\n");
  EXPECT_EQ(wav.channels, 1);
  EXPECT_LT(double(wav.frames()) / wav.rate, 2.0);
  EXPECT_GT(double(wav.frames()) / wav.rate, 1.5);
  EXPECT_LT(std::abs(wav.samples.back()), 30);
}

TEST_F(SynthTool, LoopFoldsWhatRingsPastItsEndOntoItsStart) {
  // Two seconds; the note starts 0.5 s before the end and rings 0.5 s into the next turn.
  Wav wav = render(
      "kind loop\nlength 2\nchannels 1\n"
      "voice v wave=triangle attack=0.01 sustain=1 release=0.01\n"
      "note v 1.5 1 A4\n");
  ASSERT_EQ(wav.frames(), size_t(2 * wav.rate));
  const size_t q = wav.rate / 10;
  EXPECT_GT(rms(wav, 0, 4 * q), 1000.0);        // the folded tail
  EXPECT_LT(rms(wav, 6 * q, 14 * q), 50.0);     // silence in the middle
  EXPECT_GT(rms(wav, 16 * q, 20 * q), 1000.0);  // the note's start
  const int seam = std::abs(wav.samples.back() - wav.samples.front());
  // A 440 Hz triangle at this level moves at most ~1300 per sample.
  EXPECT_LT(seam, 1500) << "seam jump";
}

TEST_F(SynthTool, SameRecipeGivesTheSameBytes) {
  const std::string recipe =
      "reverb size=0.5\nvoice n wave=noise bandpass=500>3000 reverb=0.3\n"
      "voice p wave=saw unison=3 detune=20\nnote n 0 0.3 x\nnote p 0.1 0.3 C5\n";
  ASSERT_EQ(run(recipe, "a.ogg"), 0) << errors_;
  const std::string first = readFile(dir_ / "a.ogg");
  EXPECT_EQ(first.compare(0, 4, "OggS"), 0);
  ASSERT_EQ(run(recipe, "a.ogg"), 0) << errors_;
  EXPECT_TRUE(first == readFile(dir_ / "a.ogg"));
}

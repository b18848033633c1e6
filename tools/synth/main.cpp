// plinkora-synth RECIPE OUTPUT [--stats] [--solo VOICE]
//
// Renders one sound recipe (see RecipeParser.h) into OUTPUT: Ogg Vorbis when it ends in
// ".ogg", 16-bit WAV when it ends in ".wav". The file is written beside its final name
// and moved into place, so an interrupted build never leaves half a file that looks done.
// --stats prints the length, peak and mean; --solo keeps only one voice's notes, to hear
// or measure a layer of a mix on its own.
// Exit codes: 0 done, 1 a fault in the recipe, 2 bad arguments or an unwritable file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/synth/Mixdown.h"
#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/VorbisWriter.h"
#include "tools/synth/WavWriter.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void printStats(const synth::AudioBuffer& audio, const std::string& name) {
  double peak = 0.0, sum = 0.0;
  for (float s : audio.samples) {
    peak = std::max(peak, double(std::abs(s)));
    sum += s;
  }
  std::printf("%s: %.3f s, %d ch, peak %.3f, mean %.6f\n", name.c_str(),
              double(audio.frames()) / audio.rate, audio.channels, peak,
              audio.samples.empty() ? 0.0 : sum / double(audio.samples.size()));
}

}  // namespace

int main(int argc, char** argv) {
  bool stats = false;
  std::string solo;
  bool usage = argc < 3;
  for (int i = 3; i < argc && !usage; ++i) {
    std::string flag = argv[i];
    if (flag == "--stats") {
      stats = true;
    } else if (flag == "--solo" && i + 1 < argc) {
      solo = argv[++i];
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::fprintf(stderr,
                 "usage: plinkora-synth RECIPE OUTPUT.ogg|OUTPUT.wav [--stats] [--solo VOICE]\n");
    return 2;
  }
  const std::string recipePath = argv[1];
  const std::string outputPath = argv[2];
  const bool wav = endsWith(outputPath, ".wav");
  if (!wav && !endsWith(outputPath, ".ogg")) {
    std::fprintf(stderr, "plinkora-synth: %s: the output must end in .ogg or .wav\n",
                 outputPath.c_str());
    return 2;
  }
  std::ifstream in(recipePath);
  if (!in) {
    std::fprintf(stderr, "plinkora-synth: cannot read %s\n", recipePath.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();

  synth::Recipe recipe;
  synth::AudioBuffer audio;
  try {
    recipe = synth::RecipeParser::parse(text.str());
    audio = synth::Mixdown::render(recipe);
    if (!solo.empty()) {
      // The layer at the level it has inside the whole mix.
      const float mixGain = audio.gain;
      std::erase_if(recipe.notes,
                    [&](const synth::NoteEvent& n) { return recipe.voiceNames[n.voice] != solo; });
      if (recipe.notes.empty()) throw std::runtime_error("no notes on voice '" + solo + "'");
      audio = synth::Mixdown::render(recipe, mixGain);
    }
  } catch (const synth::RecipeError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", recipePath.c_str(), e.line(), e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", recipePath.c_str(), e.what());
    return 1;
  }

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(outputPath);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temporary = outputPath + ".part" + (wav ? ".wav" : ".ogg");
  bool written = wav ? synth::WavWriter::write(audio, temporary)
                     : synth::VorbisWriter::write(audio, recipe.quality, temporary);
  if (written) fs::rename(temporary, target, ec);
  if (!written || ec) {
    fs::remove(temporary, ec);
    std::fprintf(stderr, "plinkora-synth: cannot write %s\n", outputPath.c_str());
    return 2;
  }
  if (stats) printStats(audio, outputPath);
  return 0;
}

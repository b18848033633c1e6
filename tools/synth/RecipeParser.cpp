/*
 * Reads recipe text line by line into a Recipe. Reader::run splits each line into words and passes
 * them to directive(), which checks and stores them; finish() then checks the recipe as a whole.
 * The helpers report bad text as std::invalid_argument, and run() turns that into a RecipeError
 * with the line number. Order matters: a voice must be defined before a note, a seq or a like=
 * names it, and a pattern before the seq that expands it.
 */
#include "tools/synth/RecipeParser.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/synth/Pitch.h"
#include "tools/synth/RecipeError.h"
#include "tools/synth/SequenceExpander.h"

namespace synth {

namespace {

// A comment starts at a word that begins with '#', so sharps ("F#5") stay notes.
std::vector<std::string> words(const std::string& line) {
  // Blank and comment-only lines give an empty list, which run() skips before directive() reads
  // w[0].
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w && w[0] != '#') out.push_back(w);
  return out;
}

double number(const std::string& text, const std::string& what) {
  auto n = parseNumber(text);
  if (!n) throw std::invalid_argument("bad " + what + " '" + text + "'");
  return *n;
}

// Both bounds are allowed. Fractions are compared by value, so "3/4" is checked as 0.75, while the
// message quotes the text as written.
double numberIn(const std::string& text, const std::string& what, double lo, double hi) {
  double n = number(text, what);
  if (n < lo || n > hi) {
    std::ostringstream msg;
    msg << what << " " << text << " is outside " << lo << " .. " << hi;
    throw std::invalid_argument(msg.str());
  }
  return n;
}

// Splits at each '>', so "800>3000>400" gives three points. An empty piece, as in "800>", fails
// because parsePitch refuses empty text. The result therefore has at least one point and all are
// above zero, which the log-scale interpolation in pathAt needs.
Path path(const std::string& text, const std::string& what) {
  Path p;
  size_t start = 0;
  while (true) {
    size_t at = text.find('>', start);
    std::string point =
        text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    auto hz = parsePitch(point);
    if (!hz) throw std::invalid_argument("bad " + what + " '" + text + "'");
    p.push_back(*hz);
    if (at == std::string::npos) return p;
    start = at + 1;
  }
}

// Splits at the first '='. The key can't be empty but the value can; the parser of that value then
// refuses it.
std::pair<std::string, std::string> keyValue(const std::string& word) {
  size_t eq = word.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw std::invalid_argument("expected key=value, found '" + word + "'");
  }
  return {word.substr(0, eq), word.substr(eq + 1)};
}

Wave waveNamed(const std::string& name) {
  static const std::map<std::string, Wave> kWaves = {
      {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
      {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"fm", Wave::Fm}};
  auto it = kWaves.find(name);
  if (it == kWaves.end()) throw std::invalid_argument("unknown wave '" + name + "'");
  return it->second;
}

// Looks the key up in a table of setters, built once on the first call. The factories below take a
// pointer to member, so one lambda serves many fields. Their setters capture by value, since the
// static table outlives the factories. A new key needs an entry here, with the range it may take.
void setVoiceKey(VoiceParams& v, const std::string& key, const std::string& value) {
  using Setter = std::function<void(VoiceParams&, const std::string&)>;
  auto seconds = [](double VoiceParams::*field) {
    return Setter([field](VoiceParams& p, const std::string& s) {
      p.*field = numberIn(s, "time", 0.0, 30.0);
    });
  };
  auto level = [](double VoiceParams::*field, double lo, double hi) {
    return Setter(
        [=](VoiceParams& p, const std::string& s) { p.*field = numberIn(s, "value", lo, hi); });
  };
  auto cutoff = [](Path VoiceParams::*field) {
    return Setter([field](VoiceParams& p, const std::string& s) { p.*field = path(s, "cutoff"); });
  };
  static const std::map<std::string, Setter> kKeys = {
      {"wave", [](VoiceParams& p, const std::string& s) { p.wave = waveNamed(s); }},
      {"duty", level(&VoiceParams::duty, 0.02, 0.98)},
      {"ratio", level(&VoiceParams::fmRatio, 0.01, 32.0)},
      {"index", level(&VoiceParams::fmIndex, 0.0, 50.0)},
      {"indexdecay", seconds(&VoiceParams::fmDecay)},
      {"attack", seconds(&VoiceParams::attack)},
      {"decay", seconds(&VoiceParams::decay)},
      {"sustain", level(&VoiceParams::sustain, 0.0, 1.0)},
      {"release", seconds(&VoiceParams::release)},
      {"gate", level(&VoiceParams::gate, 0.01, 8.0)},
      {"gain", level(&VoiceParams::gain, 0.0, 4.0)},
      {"db",
       [](VoiceParams& p, const std::string& s) {
         // Writes the same field as "gain", so the later of the two on a line wins. -6 dB gives
         // 10^(-0.3), about 0.501.
         p.gain = std::pow(10.0, numberIn(s, "db", -90.0, 12.0) / 20.0);
       }},
      {"pan", level(&VoiceParams::pan, -1.0, 1.0)},
      {"lowpass", cutoff(&VoiceParams::lowpass)},
      {"highpass", cutoff(&VoiceParams::highpass)},
      {"bandpass", cutoff(&VoiceParams::bandpass)},
      {"q", level(&VoiceParams::resonance, 0.1, 30.0)},
      {"freq", [](VoiceParams& p, const std::string& s) { p.freq = path(s, "pitch"); }},
      {"sweep", seconds(&VoiceParams::sweep)},
      {"fsweep", seconds(&VoiceParams::filterSweep)},
      {"vibrato", level(&VoiceParams::vibratoRate, 0.0, 40.0)},
      {"vibdepth", level(&VoiceParams::vibratoDepth, 0.0, 12.0)},
      {"unison",
       [](VoiceParams& p, const std::string& s) {
         // The range is checked before the cast, which drops any fraction: "5/2" gives 2.
         p.unison = static_cast<int>(numberIn(s, "unison", 1, 8));
       }},
      {"detune", level(&VoiceParams::detune, 0.0, 200.0)},
      {"drive", level(&VoiceParams::drive, 0.0, 20.0)},
      {"reverb", level(&VoiceParams::reverb, 0.0, 4.0)},
      {"echo", level(&VoiceParams::echo, 0.0, 4.0)},
  };
  auto it = kKeys.find(key);
  if (it == kKeys.end()) throw std::invalid_argument("unknown voice key '" + key + "'");
  it->second(v, value);
}

// Holds the state of one parse: the recipe so far, the patterns and where each voice's sequence
// stopped. run() moves the recipe out at its end, so a Reader serves for one text.
class Reader final {
 public:
  Recipe run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      // Counted before the blank-line test, so that the numbers in errors match the lines of the
      // text.
      ++number;
      auto w = words(line);
      if (w.empty()) continue;
      try {
        directive(w);
      } catch (const std::invalid_argument& e) {
        throw RecipeError(number, e.what());
      }
    }
    finish();
    return std::move(recipe_);
  }

 private:
  // Both limits count the directive word itself: "tempo 120" is two words.
  void expectCount(const std::vector<std::string>& w, size_t least, size_t most) {
    if (w.size() < least || w.size() > most) {
      throw std::invalid_argument("wrong number of words after '" + w[0] + "'");
    }
  }

  // Finds only voices defined on earlier lines. The index is valid for both voiceNames and voices,
  // which grow together.
  size_t voiceIndex(const std::string& name) {
    for (size_t i = 0; i < recipe_.voiceNames.size(); ++i) {
      if (recipe_.voiceNames[i] == name) return i;
    }
    throw std::invalid_argument("no voice named '" + name + "'");
  }

  void directive(const std::vector<std::string>& w) {
    const std::string& d = w[0];
    if (d == "kind") {
      expectCount(w, 2, 2);
      if (w[1] == "effect")
        recipe_.kind = SoundKind::Effect;
      else if (w[1] == "jingle")
        recipe_.kind = SoundKind::Jingle;
      else if (w[1] == "loop")
        recipe_.kind = SoundKind::Loop;
      else
        throw std::invalid_argument("unknown kind '" + w[1] + "'");
    } else if (d == "tempo") {
      expectCount(w, 2, 2);
      recipe_.tempo = numberIn(w[1], "tempo", 20.0, 400.0);
    } else if (d == "length") {
      expectCount(w, 2, 2);
      recipe_.length = numberIn(w[1], "length", 0.001, 10000.0);
    } else if (d == "channels") {
      expectCount(w, 2, 2);
      recipe_.channels = static_cast<int>(numberIn(w[1], "channels", 1, 2));
    } else if (d == "rate") {
      expectCount(w, 2, 2);
      recipe_.rate = static_cast<int>(numberIn(w[1], "rate", 8000, 96000));
    } else if (d == "peak") {
      expectCount(w, 2, 2);
      recipe_.peak = numberIn(w[1], "peak", 0.05, 0.95);
    } else if (d == "quality") {
      expectCount(w, 2, 2);
      recipe_.quality = numberIn(w[1], "quality", -0.1, 1.0);
    } else if (d == "reverb") {
      // The word alone switches the effect on with its present values. A second reverb line
      // changes only the keys it names; echo below works the same way.
      recipe_.reverb.on = true;
      for (size_t i = 1; i < w.size(); ++i) {
        auto [k, v] = keyValue(w[i]);
        if (k == "size")
          recipe_.reverb.size = numberIn(v, "size", 0.0, 1.0);
        else if (k == "damp")
          recipe_.reverb.damp = numberIn(v, "damp", 0.0, 1.0);
        else if (k == "width")
          recipe_.reverb.width = numberIn(v, "width", 0.0, 1.0);
        else
          throw std::invalid_argument("unknown reverb key '" + k + "'");
      }
    } else if (d == "echo") {
      recipe_.echo.on = true;
      for (size_t i = 1; i < w.size(); ++i) {
        auto [k, v] = keyValue(w[i]);
        if (k == "time")
          recipe_.echo.time = numberIn(v, "time", 0.01, 16.0);
        else if (k == "feedback")
          recipe_.echo.feedback = numberIn(v, "feedback", 0.0, 0.9);
        else
          throw std::invalid_argument("unknown echo key '" + k + "'");
      }
    } else if (d == "voice") {
      voice(w);
    } else if (d == "note") {
      expectCount(w, 5, 6);
      size_t v = voiceIndex(w[1]);
      NoteEvent n;
      n.voice = v;
      n.start = numberIn(w[2], "start", 0.0, 10000.0);
      n.length = numberIn(w[3], "length", 0.0001, 10000.0);
      // "x" copies the voice's path as it stands. A voice can't be defined twice, so the copy
      // can't fall out of step later.
      n.pitch = w[4] == "x" ? recipe_.voices[v].freq : path(w[4], "pitch");
      if (w.size() == 6) n.velocity = numberIn(w[5], "velocity", 0.0, 4.0);
      recipe_.notes.push_back(std::move(n));
    } else if (d == "pattern") {
      expectCount(w, 3, 100000);
      // The first mention creates the entry and later lines append to it. Tokens are stored
      // unchecked, so a bad one is reported at the seq line that expands it, not here.
      auto& tokens = patterns_[w[1]];
      tokens.insert(tokens.end(), w.begin() + 2, w.end());
    } else if (d == "seq") {
      expectCount(w, 2, 100000);
      size_t v = voiceIndex(w[1]);
      size_t first = 2;
      // A reference into the map, so the assignments below carry over to the voice's next seq
      // line. A voice without an entry starts at beat 0.
      double& cursor = cursors_[v];
      // Only the word right after the voice name is tried as "at="; further on it would be read as
      // a note token.
      if (w.size() > 2 && w[2].rfind("at=", 0) == 0) {
        cursor = numberIn(w[2].substr(3), "start", 0.0, 10000.0);
        first = 3;
      }
      // A new expander for each line resets length and velocity to 1; only the cursor carries
      // over. It holds a reference to the voice's freq, which stays valid because expanding adds
      // to notes and not to voices.
      SequenceExpander expander(patterns_, v, recipe_.voices[v].freq);
      cursor = expander.expand({w.begin() + first, w.end()}, cursor, recipe_.notes);
    } else {
      throw std::invalid_argument("unknown directive '" + d + "'");
    }
  }

  void voice(const std::vector<std::string>& w) {
    expectCount(w, 2, 100000);
    const std::string& name = w[1];
    for (const auto& existing : recipe_.voiceNames) {
      if (existing == name) throw std::invalid_argument("voice '" + name + "' is defined twice");
    }
    // Filled in locally and stored only once all keys have parsed, so the voice can't name itself
    // in like=.
    VoiceParams params;
    size_t i = 2;
    if (i < w.size() && w[i].rfind("like=", 0) == 0) {
      // Copies every setting of the other voice; the keys that follow then override single ones.
      // This is why like= has to come right after the name.
      params = recipe_.voices[voiceIndex(w[i].substr(5))];
      ++i;
    }
    for (; i < w.size(); ++i) {
      auto [k, v] = keyValue(w[i]);
      setVoiceKey(params, k, v);
    }
    // Push to both vectors together: voiceIndex() finds a position in one and its callers use it
    // in the other.
    recipe_.voiceNames.push_back(name);
    recipe_.voices.push_back(std::move(params));
  }

  void finish() {
    if (recipe_.notes.empty()) throw RecipeError(0, "the recipe plays no note");
    // The length directive accepts nothing below 0.001, so 0 here means that none was given. Other
    // kinds may leave it out.
    if (recipe_.kind == SoundKind::Loop && recipe_.length <= 0.0) {
      throw RecipeError(0, "a loop needs a length");
    }
  }

  Recipe recipe_;
  SequenceExpander::Patterns patterns_;
  // Beat at which each voice's sequence stopped, by voice index. Note lines neither read nor move
  // it.
  std::map<size_t, double> cursors_;
};

}  // namespace

Recipe RecipeParser::parse(const std::string& text) {
  return Reader().run(text);
}

}  // namespace synth

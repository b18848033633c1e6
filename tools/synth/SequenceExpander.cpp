/*
 * Expands sequence tokens into timed notes. expand() sets the cursor and run() walks the tokens,
 * calling itself for repeats and patterns and note() for everything that sounds or rests. Cursor,
 * length and velocity are members shared by all levels, so a change made inside a pattern or
 * repeat lasts after it; transpose and depth are passed down and end with their level.
 */
#include "tools/synth/SequenceExpander.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "tools/synth/Pitch.h"

namespace synth {

namespace {

// Stops a pattern that calls itself, directly or through others, with an error before the stack
// runs out. Bracket repeats don't count towards it.
constexpr int kMaxPatternDepth = 16;

// Keeps empty parts: "C4+" gives "C4" and "", and parsePitch then refuses the second.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool isVelocity(const std::string& token) {
  return token.size() > 1 && token[0] == 'v' && (std::isdigit(token[1]) || token[1] == '.');
}

}  // namespace

double SequenceExpander::expand(const std::vector<std::string>& tokens, double cursor,
                                std::vector<NoteEvent>& out) {
  cursor_ = cursor;
  run(tokens, 0, tokens.size(), 0, 0, out);
  return cursor_;
}

void SequenceExpander::run(const std::vector<std::string>& tokens, size_t begin, size_t end,
                           int transpose, int depth, std::vector<NoteEvent>& out) {
  for (size_t i = begin; i < end; ++i) {
    const std::string& token = tokens[i];
    if (token == "|") continue;
    if (token == "[") {
      int open = 1;
      size_t close = i + 1;
      for (; close < end; ++close) {
        if (tokens[close] == "[") ++open;
        // Counts nesting, so in "[ C4 [ D4 ]*2 ]*3" the "]*2" only lowers open from 2 to 1 and the
        // search goes on to "]*3".
        if (tokens[close][0] == ']' && --open == 0) break;
      }
      if (close >= end) throw std::invalid_argument("'[' without its ']'");
      int times = 1;
      const std::string& tailText = tokens[close];
      if (tailText.size() > 1) {
        auto n = tailText.size() > 2 && tailText[1] == '*' ? parseNumber(tailText.substr(2))
                                                           : std::nullopt;
        if (!n || *n < 1 || *n != std::floor(*n)) {
          throw std::invalid_argument("bad repeat '" + tailText + "' (write ]*N)");
        }
        times = static_cast<int>(*n);
      }
      for (int t = 0; t < times; ++t) run(tokens, i + 1, close, transpose, depth, out);
      i = close;
      continue;
    }
    if (token[0] == ']') throw std::invalid_argument("'" + token + "' without its '['");
    if (token[0] == '@') {
      // The name ends at the first sign: "@riff-12" is pattern "riff" shifted by -12. A pattern
      // with '+' or '-' in its name can't be reached.
      size_t sign = token.find_first_of("+-", 1);
      std::string name = token.substr(1, sign == std::string::npos ? std::string::npos : sign - 1);
      int shift = 0;
      if (sign != std::string::npos) {
        auto n = parseNumber(token.substr(sign + 1));
        if (!n || *n != std::floor(*n))
          throw std::invalid_argument("bad transpose in '" + token + "'");
        shift = static_cast<int>(token[sign] == '-' ? -*n : *n);
      }
      auto found = patterns_.find(name);
      if (found == patterns_.end()) throw std::invalid_argument("no pattern named '" + name + "'");
      if (depth >= kMaxPatternDepth)
        throw std::invalid_argument("patterns nest too deep at '" + name + "'");
      // Shifts add up: "@b-12" inside a pattern called with +5 sounds 7 semitones down.
      run(found->second, 0, found->second.size(), transpose + shift, depth + 1, out);
      continue;
    }
    if (isVelocity(token)) {
      auto n = parseNumber(token.substr(1));
      if (!n || *n < 0.0 || *n > 4.0) throw std::invalid_argument("bad velocity '" + token + "'");
      velocity_ = *n;
      continue;
    }
    note(token, transpose, out);
  }
}

void SequenceExpander::note(const std::string& token, int transpose, std::vector<NoteEvent>& out) {
  size_t colon = token.find(':');
  std::string head = token.substr(0, colon);
  if (colon != std::string::npos) {
    auto n = parseNumber(token.substr(colon + 1));
    if (!n || *n <= 0.0) throw std::invalid_argument("bad length in '" + token + "'");
    // Stored before the rest is handled, so the length of "r:2" also carries on to the next notes.
    length_ = *n;
  }
  if (head == "r") {
    cursor_ += length_;
    return;
  }
  const double factor = std::exp2(transpose / 12.0);
  for (const auto& chordNote : split(head, '+')) {
    Path path;
    for (const auto& point : split(chordNote, '>')) {
      if (point == "x") {
        // Takes in all points of the voice's path, so "x" can also be part of a longer slide.
        for (double hz : ownPitch_) path.push_back(hz * factor);
        continue;
      }
      auto hz = parsePitch(point);
      if (!hz) throw std::invalid_argument("bad pitch '" + point + "' in '" + token + "'");
      path.push_back(*hz * factor);
    }
    out.push_back({voice_, cursor_, length_, std::move(path), velocity_});
  }
  // Moved once after the whole chord, so that its notes share one start.
  cursor_ += length_;
}

}  // namespace synth

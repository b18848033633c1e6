/*
 * Turns text into numbers and frequencies, returning an empty optional for bad input so that the
 * caller words the error. Both parsers rest on plainNumber, which takes the whole text or nothing.
 * parsePitch picks its route by the first character: a digit or dot means Hz, a letter A to G a
 * note name.
 */
#include "tools/synth/Pitch.h"

#include <charconv>
#include <cmath>

namespace synth {

namespace {

std::optional<double> plainNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  // The end check below refuses leftovers, so "440Hz" is no number.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) return plainNumber(text);
  auto top = plainNumber(text.substr(0, slash));
  auto bottom = plainNumber(text.substr(slash + 1));
  if (!top || !bottom || *bottom == 0.0) return std::nullopt;
  return *top / *bottom;
}

std::optional<double> parsePitch(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if ((text[0] >= '0' && text[0] <= '9') || text[0] == '.') {
    auto hz = plainNumber(text);
    if (!hz || *hz <= 0.0) return std::nullopt;
    return hz;
  }
  // Semitones of each letter above C.
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = text[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetter[letter - 'A'];
  size_t i = 1;
  if (i < text.size() && text[i] == '#') {
    ++semitone;
    ++i;
  } else if (i < text.size() && text[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= text.size()) return std::nullopt;
  int octave = 0;
  auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (octave < -1 || octave > 9) return std::nullopt;
  // C-1 is 0 and A4 is 69: Bb3 gives 4 * 12 + 10 = 58, about 233.1 Hz.
  int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

}  // namespace synth

#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

// Turns the tokens of a `seq` line into notes of one voice.
//
//   C5:1      a note one beat long; the length carries on to the next tokens ("C5 D5")
//   C4+E4+G4  a chord          C5>C6  a slide         x  the voice's own pitch
//   r:2       a rest           v0.6   the velocity of the following notes
//   @name     a pattern        @name+5 / @name-12  the pattern transposed in semitones
//   [ ... ]*4 a repeat         |      a bar line, for the reader only
//
// Lengths are beats: a number or a fraction ("1/3").
class SequenceExpander final {
 public:
  using Patterns = std::map<std::string, std::vector<std::string>>;

  SequenceExpander(const Patterns& patterns, size_t voice, const Path& ownPitch)
      : patterns_(patterns), voice_(voice), ownPitch_(ownPitch) {}

  // Appends the notes of `tokens`, the first starting at `cursor` beats, and returns the
  // beat after the last. Throws std::invalid_argument naming the bad token.
  double expand(const std::vector<std::string>& tokens, double cursor, std::vector<NoteEvent>& out);

 private:
  void run(const std::vector<std::string>& tokens, size_t begin, size_t end, int transpose,
           int depth, std::vector<NoteEvent>& out);
  void note(const std::string& token, int transpose, std::vector<NoteEvent>& out);

  const Patterns& patterns_;
  size_t voice_;
  const Path& ownPitch_;
  double cursor_ = 0.0;
  double length_ = 1.0;
  double velocity_ = 1.0;
};

}  // namespace synth

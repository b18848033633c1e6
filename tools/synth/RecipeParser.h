#pragma once

#include <string>

#include "tools/synth/Recipe.h"

namespace synth {

// Reads a recipe: one directive a line; a word starting with `#` begins a comment.
//
//   kind effect|jingle|loop     tempo BPM      length BEATS     channels 1|2
//   peak 0.8                    quality 0.5    rate 44100
//   reverb size=0.5 damp=0.4 width=1          echo time=BEATS feedback=0.35
//   voice NAME [like=OTHER] key=value ...     (the keys of VoiceParams, see below)
//   note VOICE START LENGTH PITCH [VELOCITY]  (beats; with the default tempo, seconds)
//   pattern NAME TOKENS ...                   (repeated lines append)
//   seq VOICE [at=BEAT] TOKENS ...            (see SequenceExpander; without `at` a
//                                              voice's sequence goes on where it stopped)
//
// Voice keys: wave=sine|square|saw|triangle|noise|fm, duty, ratio, index, indexdecay,
// attack, decay, sustain, release, gate, gain, db, pan, lowpass, highpass, bandpass, q,
// freq, sweep, fsweep, vibrato, vibdepth, unison, detune, drive, reverb, echo. Pitches and
// cutoffs take paths: "800>3000>400".
class RecipeParser final {
 public:
  // Throws RecipeError naming the line at fault.
  static Recipe parse(const std::string& text);
};

}  // namespace synth

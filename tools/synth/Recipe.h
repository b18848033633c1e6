#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Fm };

// Effects are short one-shots, jingles play once, loops repeat without a seam.
enum class SoundKind { Effect, Jingle, Loop };

// A list of points swept evenly over a time span, interpolated on a log scale (pitches in
// Hz, filter cutoffs in Hz). One point is a constant.
using Path = std::vector<double>;

// How one instrument sounds; every note played on it shares these. Times are seconds.
struct VoiceParams {
  Wave wave = Wave::Sine;
  double duty = 0.5;     // square: part of the period spent high
  double fmRatio = 2.0;  // fm: modulator frequency over carrier frequency
  double fmIndex = 0.0;  // fm: modulation depth (radians) at the note's start
  double fmDecay = 0.0;  // fm: time constant of the depth's fall; 0 holds it
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.08;
  double gate = 1.0;  // part of the written length that the note is held
  double gain = 0.5;
  double pan = 0.0;                  // -1 left .. 1 right
  Path lowpass, highpass, bandpass;  // cutoffs; empty = off
  double resonance = 0.707;
  Path freq = {440.0};       // the pitch of the `x` token
  double sweep = 0.0;        // time a pitch path takes; 0 = the held part of the note
  double filterSweep = 0.0;  // the same for filter paths
  double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, semitones
  int unison = 1;
  double detune = 0.0;              // total spread of the unison copies, in cents
  double drive = 0.0;               // soft saturation; 0 = clean
  double reverb = 0.0, echo = 0.0;  // send levels
};

struct NoteEvent {
  size_t voice = 0;
  double start = 0.0;   // beats
  double length = 0.0;  // beats
  Path pitch;
  double velocity = 1.0;
};

struct ReverbParams {
  bool on = false;
  double size = 0.5;  // 0..1, longer tail when larger
  double damp = 0.4;  // 0..1, darker tail when larger
  double width = 1.0;
};

struct EchoParams {
  bool on = false;
  double time = 0.75;  // beats
  double feedback = 0.35;
};

struct Recipe {
  SoundKind kind = SoundKind::Effect;
  double tempo = 60.0;  // beats per minute; the default makes a beat one second
  double length = 0.0;  // beats; 0 = until the last note has faded (not for loops)
  int channels = 0;     // 0 = by kind: effects mono, music stereo
  int rate = 44100;
  double peak = 0.8;     // the loudest sample after normalising, of full scale
  double quality = 0.5;  // Vorbis quality, -0.1 .. 1
  ReverbParams reverb;
  EchoParams echo;
  std::vector<std::string> voiceNames;
  std::vector<VoiceParams> voices;
  std::vector<NoteEvent> notes;

  double secondsPerBeat() const { return 60.0 / tempo; }
  int outputChannels() const {
    if (channels > 0) return channels;
    return kind == SoundKind::Effect ? 1 : 2;
  }
};

}  // namespace synth

/*
 * Renders one note sample by sample and adds it to the bus, so notes may overlap in any order.
 * Detuned oscillator copies are summed, filtered in series, driven, then shaped by envelope,
 * velocity and gain before they are split into the panned pair and the two sends. Oscillators and
 * filters are built anew for each note, so no state leaks between notes.
 */
#include "tools/synth/NoteRenderer.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/base/Random.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Path.h"
#include "tools/synth/StateVariableFilter.h"

namespace synth {

namespace {

// Filter cutoffs are recomputed this often while they sweep.
constexpr size_t kFilterStep = 16;

// Holds the path by reference; it belongs to the recipe's voice, which outlives the call.
struct SweptFilter {
  StateVariableFilter filter;
  const Path& path;
};

}  // namespace

void NoteRenderer::render(const NoteEvent& note, uint64_t seed) {
  const VoiceParams& v = recipe_.voices[note.voice];
  const double rate = recipe_.rate;
  const double spb = recipe_.secondsPerBeat();
  const double held = note.length * v.gate * spb;
  const Envelope envelope(v.attack, v.decay, v.sustain, v.release, held);
  const long long start = std::llround(note.start * spb * rate);
  const size_t frames = static_cast<size_t>(std::ceil(envelope.length() * rate));
  // Without a sweep time the path spans the held part of the note; the floor of 1 ms keeps the
  // later division finite.
  const double pitchSpan = v.sweep > 0.0 ? v.sweep : std::max(held, 1e-3);
  const double filterSpan = v.filterSweep > 0.0 ? v.filterSweep : std::max(held, 1e-3);

  engine::Random random(seed * 7919 + 17);
  const int copies = std::max(1, v.unison);
  std::vector<Oscillator> oscillators;
  std::vector<double> ratios;
  for (int u = 0; u < copies; ++u) {
    // detune is the full spread in cents: three copies with detune 20 sit at -10, 0 and +10. A
    // single copy skips the formula, which would divide by zero.
    double cents = copies > 1 ? v.detune * (double(u) / (copies - 1) - 0.5) : 0.0;
    ratios.push_back(std::exp2(cents / 1200.0));
    double phase = copies > 1 ? random.unit() : 0.0;
    oscillators.emplace_back(v, recipe_.rate, seed * 31 + u + 1, phase);
  }
  // Copies with unrelated phases add in power, so four are scaled by 0.5 to stay about as loud as
  // one.
  const double copyGain = 1.0 / std::sqrt(double(copies));

  std::vector<SweptFilter> filters;
  if (!v.highpass.empty())
    filters.push_back({StateVariableFilter(StateVariableFilter::Mode::High), v.highpass});
  if (!v.bandpass.empty())
    filters.push_back({StateVariableFilter(StateVariableFilter::Mode::Band), v.bandpass});
  if (!v.lowpass.empty())
    filters.push_back({StateVariableFilter(StateVariableFilter::Mode::Low), v.lowpass});

  // Constant-power panning: the centre gives 1 on both sides, hard left gives about 1.41 and 0.
  const double angle = (std::clamp(v.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  const float panLeft = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
  const float panRight = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
  const double driveNorm = v.drive > 0.0 ? 1.0 / std::tanh(v.drive) : 1.0;

  for (size_t i = 0; i < frames; ++i) {
    long long at = start + static_cast<long long>(i);
    // Tested before the cast to size_t, where a negative position would turn huge.
    if (at < 0) continue;
    if (static_cast<size_t>(at) >= bus_.frames()) break;
    const double t = i / rate;

    double freq = pathAt(note.pitch, t / pitchSpan);
    if (v.vibratoDepth > 0.0) {
      double onset = std::min(1.0, t / 0.12);
      freq *= std::exp2(v.vibratoDepth / 12.0 * onset *
                        std::sin(2.0 * std::numbers::pi * v.vibratoRate * t));
    }
    const double index = v.fmDecay > 0.0 ? v.fmIndex * std::exp(-t / v.fmDecay) : v.fmIndex;

    double s = 0.0;
    for (int u = 0; u < copies; ++u) s += oscillators[u].next(freq * ratios[u], index);
    s *= copyGain;

    if (i % kFilterStep == 0) {
      for (auto& f : filters) f.filter.setCutoff(pathAt(f.path, t / filterSpan), v.resonance, rate);
    }
    for (auto& f : filters) s = f.filter.process(s);
    // Driven before the envelope, so the distortion does not thin out as the note fades. driveNorm
    // brings an input of 1 back to 1.
    if (v.drive > 0.0) s = std::tanh(v.drive * s) * driveNorm;

    const float x = static_cast<float>(s * envelope.at(t) * note.velocity * v.gain);
    bus_.left[at] += x * panLeft;
    bus_.right[at] += x * panRight;
    bus_.reverb[at] += x * static_cast<float>(v.reverb);
    bus_.echo[at] += x * static_cast<float>(v.echo);
  }
}

}  // namespace synth

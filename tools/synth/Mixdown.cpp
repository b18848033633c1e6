/*
 * Turns a recipe into interleaved samples. The buffers are sized first from the notes and effect
 * tails; then the notes fill the dry pair and the two sends, the echo adds to the dry pair and the
 * reverb send, and the reverb runs last. After that come DC removal, folding for a loop or
 * trimming and fading otherwise, and the gain, which is measured at the end because the earlier
 * steps change the peak.
 */
#include "tools/synth/Mixdown.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/synth/Bus.h"
#include "tools/synth/Echo.h"
#include "tools/synth/NoteRenderer.h"
#include "tools/synth/Reverb.h"

namespace synth {

namespace {

// When everything has sounded: the end of the last note's release, in seconds.
double contentSeconds(const Recipe& r) {
  // A note at beat 2, one beat long with gate 0.5, at 0.5 s per beat and with a release of 0.2 s,
  // ends at 2.5 * 0.5 + 0.2 = 1.45 s.
  double end = 0.0;
  for (const auto& n : r.notes) {
    const auto& v = r.voices[n.voice];
    end = std::max(end, (n.start + n.length * v.gate) * r.secondsPerBeat() + v.release);
  }
  return end;
}

double effectTailSeconds(const Recipe& r) {
  // The tails add up because the echo also feeds the reverb, which can still ring after the last
  // repeat.
  double tail = 0.0;
  if (r.echo.on) tail += Echo::tailSeconds(r.echo.time * r.secondsPerBeat(), r.echo.feedback);
  if (r.reverb.on) tail += Reverb::tailSeconds(r.reverb);
  return tail;
}

void removeDc(std::vector<float>& x, int rate) {
  // A high-pass with its corner near 10 Hz: steady input cancels in s - prevIn, and what is left
  // decays by pole, about 0.9986 at 44100 Hz.
  const double pole = 1.0 - 2.0 * 3.14159265 * 10.0 / rate;
  double prevIn = 0.0, prevOut = 0.0;
  for (auto& s : x) {
    double out = s - prevIn + pole * prevOut;
    prevIn = s;
    prevOut = out;
    s = static_cast<float>(out);
  }
}

void fade(std::vector<std::vector<float>>& channels, size_t inFrames, size_t outFrames) {
  for (auto& ch : channels) {
    size_t n = ch.size();
    // The outermost sample becomes exactly 0. A fade of 0 frames skips the loop, so nothing is
    // divided by zero.
    for (size_t i = 0; i < std::min(inFrames, n); ++i) ch[i] *= float(i) / float(inFrames);
    for (size_t i = 0; i < std::min(outFrames, n); ++i)
      ch[n - 1 - i] *= float(i) / float(outFrames);
  }
}

}  // namespace

AudioBuffer Mixdown::render(const Recipe& r, float fixedGain) {
  const int rate = r.rate;
  const double content = contentSeconds(r);
  const double tail = effectTailSeconds(r);
  const bool loop = r.kind == SoundKind::Loop;

  size_t mainFrames = 0;
  size_t totalFrames = 0;
  bool tailCut = false;  // an effect's ringing cut short at the length limit
  if (loop) {
    if (r.length <= 0.0) throw std::runtime_error("a loop needs a length");
    mainFrames = static_cast<size_t>(std::llround(r.length * r.secondsPerBeat() * rate));
    // Room for the whole ringing plus a small margin, so that it can be folded back below.
    double rings = std::max(content, r.length * r.secondsPerBeat()) + tail + 0.05;
    totalFrames = static_cast<size_t>(std::ceil(rings * rate));
  } else {
    double seconds = r.length > 0.0 ? r.length * r.secondsPerBeat() : content + tail;
    if (r.kind == SoundKind::Effect) {
      // Without a set length only the notes count against the limit: 1.2 s of notes with a 1.5 s
      // tail is cut to 1.9 s, while a set length of 2 s throws.
      double sounding = r.length > 0.0 ? seconds : content;
      if (sounding > kMaxEffectSeconds) {
        throw std::runtime_error("an effect must stay under " + std::to_string(kMaxEffectSeconds) +
                                 " s; this one lasts " + std::to_string(sounding) + " s");
      }
      if (seconds > kMaxEffectSeconds) {
        seconds = kMaxEffectSeconds;
        tailCut = true;
      }
    }
    mainFrames = totalFrames = static_cast<size_t>(std::ceil(seconds * rate));
  }
  if (mainFrames == 0) throw std::runtime_error("the recipe plays nothing");

  Bus bus(totalFrames);
  NoteRenderer notes(r, bus);
  for (size_t i = 0; i < r.notes.size(); ++i) notes.render(r.notes[i], i + 1);

  if (r.echo.on) {
    auto delay = static_cast<size_t>(std::llround(r.echo.time * r.secondsPerBeat() * rate));
    Echo echo(delay, r.echo.feedback);
    for (size_t i = 0; i < totalFrames; ++i) {
      float y = echo.process(bus.echo[i]);
      bus.left[i] += y;
      bus.right[i] += y;
      bus.reverb[i] += y * 0.5f;
    }
  }
  if (r.reverb.on) {
    Reverb reverb(r.reverb, rate);
    reverb.process(bus.reverb, bus.left, bus.right);
  }

  std::vector<std::vector<float>> channels;
  if (r.outputChannels() == 1) {
    channels.emplace_back(totalFrames);
    for (size_t i = 0; i < totalFrames; ++i) channels[0][i] = 0.5f * (bus.left[i] + bus.right[i]);
  } else {
    channels.push_back(std::move(bus.left));
    channels.push_back(std::move(bus.right));
  }
  for (auto& ch : channels) removeDc(ch, rate);

  if (loop) {
    for (auto& ch : channels) {
      // The modulo lets a tail longer than the loop wrap several times: with 100 main frames,
      // frame 250 lands on frame 50.
      for (size_t i = mainFrames; i < totalFrames; ++i) ch[i % mainFrames] += ch[i];
      ch.resize(mainFrames);
      double mean = 0.0;
      for (float s : ch) mean += s;
      mean /= double(mainFrames);
      // Shifting the whole loop by one constant removes its offset without opening a step at the
      // seam.
      for (auto& s : ch) s -= static_cast<float>(mean);
    }
  } else {
    // Cut the silent end of a tail, then fade both ends so neither clicks.
    float loudest = 0.0f;
    for (auto& ch : channels) {
      for (float s : ch) loudest = std::max(loudest, std::abs(s));
    }
    size_t last = 0;
    for (auto& ch : channels) {
      for (size_t i = ch.size(); i-- > 0;) {
        if (std::abs(ch[i]) > loudest * 1e-3f) {
          last = std::max(last, i);
          break;
        }
      }
    }
    // Keeps 10 ms past the last sample above a thousandth of the peak (-60 dB). The later end of
    // the two channels counts, so both stay equally long.
    size_t keep = std::min(mainFrames, last + static_cast<size_t>(rate * 0.01) + 1);
    for (auto& ch : channels) ch.resize(keep);
    // A tail cut at the limit fades over a quarter second, so it seems to die away.
    size_t fadeOut = tailCut && keep == mainFrames ? rate / 4 : rate / 50;
    // Each fade takes at most a quarter of the sound, so the two never overlap even in a very
    // short one.
    fade(channels, std::min<size_t>(rate / 1000, keep / 4), std::min<size_t>(fadeOut, keep / 4));
  }

  float loudest = 0.0f;
  for (auto& ch : channels) {
    for (float s : ch) loudest = std::max(loudest, std::abs(s));
  }
  if (loudest <= 0.0f) throw std::runtime_error("the recipe renders silence");
  // One gain for both channels keeps the stereo balance: peak 0.8 over a loudest sample of 1.6
  // gives 0.5.
  const float gain =
      fixedGain > 0.0f ? fixedGain : static_cast<float>(std::clamp(r.peak, 0.05, 0.95)) / loudest;

  AudioBuffer out;
  out.rate = rate;
  out.channels = static_cast<int>(channels.size());
  out.gain = gain;
  const size_t frames = channels[0].size();
  out.samples.resize(frames * out.channels);
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < out.channels; ++c)
      out.samples[i * out.channels + c] = channels[c][i] * gain;
  }
  return out;
}

}  // namespace synth

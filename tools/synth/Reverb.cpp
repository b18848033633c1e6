/*
 * Adds a stereo reverb to a pair of buffers from one mono send. Each channel feeds the input to
 * its combs in parallel, sums them and passes the sum through its allpasses in series. The delay
 * lines keep their contents between calls, so a signal can be processed in consecutive blocks.
 */
#include "tools/synth/Reverb.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Delay lengths at 44.1 kHz, mutually prime so that the echoes do not line up.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.03f;

double feedbackFor(double size) {
  // Spans 0.7 to 0.98; staying below 1 makes the echoes die away.
  return 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
}

}  // namespace

float Reverb::Comb::process(float in, float feedback, float damp) {
  float out = line[pos];
  // One-pole low-pass inside the loop: each pass loses more treble, and a damp of 0 turns it off.
  store = out * (1.0f - damp) + store * damp;
  line[pos] = in + store * feedback;
  pos = (pos + 1) % line.size();
  return out;
}

float Reverb::Allpass::process(float in) {
  float delayed = line[pos];
  float out = delayed - in;
  line[pos] = in + delayed * 0.5f;
  pos = (pos + 1) % line.size();
  return out;
}

float Reverb::Channel::process(float in, float feedback, float damp) {
  float sum = 0.0f;
  for (auto& c : combs) sum += c.process(in, feedback, damp);
  for (auto& a : allpasses) sum = a.process(sum);
  return sum;
}

Reverb::Reverb(const ReverbParams& params, int rate)
    : feedback_(static_cast<float>(feedbackFor(params.size))),
      damp_(static_cast<float>(std::clamp(params.damp, 0.0, 1.0) * 0.4)),
      width_(static_cast<float>(std::clamp(params.width, 0.0, 1.0))) {
  const double scale = rate / 44100.0;
  auto build = [scale](Channel& ch, int spread) {
    for (int n : kCombTuning) {
      // At 22050 Hz 1116 becomes 558 samples. The minimum of 1 keeps pos % line.size() from
      // dividing by zero.
      ch.combs.push_back({std::vector<float>(std::max(1, int((n + spread) * scale)), 0.0f)});
    }
    for (int n : kAllpassTuning) {
      ch.allpasses.push_back({std::vector<float>(std::max(1, int((n + spread) * scale)), 0.0f)});
    }
  };
  build(left_, 0);
  build(right_, kStereoSpread);
}

void Reverb::process(const std::vector<float>& send, std::vector<float>& left,
                     std::vector<float>& right) {
  // Width 1 gives 1 and 0, keeping the channels apart; width 0 gives 0.5 each, the same signal on
  // both sides.
  const float wet1 = 0.5f * (1.0f + width_);
  const float wet2 = 0.5f * (1.0f - width_);
  for (size_t i = 0; i < send.size(); ++i) {
    float in = send[i] * kInputGain;
    float l = left_.process(in, feedback_, damp_);
    float r = right_.process(in, feedback_, damp_);
    left[i] += l * wet1 + r * wet2;
    right[i] += r * wet1 + l * wet2;
  }
}

double Reverb::tailSeconds(const ReverbParams& params) {
  // Each pass round the shortest comb loses 20·log10(feedback) dB.
  double perPass = -20.0 * std::log10(feedbackFor(params.size));
  // Size 0.5 has feedback 0.84: 1.51 dB a pass, 39.6 passes, about 1.0 s.
  double passes = 60.0 / std::max(perPass, 0.05);
  return std::min(passes * kCombTuning[0] / 44100.0, 6.0);
}

}  // namespace synth

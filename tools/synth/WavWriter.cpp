/*
 * Writes a 44-byte RIFF header and then the samples as 16-bit integers, low byte first whatever
 * the host's byte order.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {

namespace {

void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
  out.write(b, 4);
}

}  // namespace

bool WavWriter::write(const AudioBuffer& audio, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
  const uint16_t blockAlign = static_cast<uint16_t>(audio.channels * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the data chunk's
  // header, then the samples.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<uint16_t>(audio.channels));
  put32(out, static_cast<uint32_t>(audio.rate));
  // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
  put32(out, static_cast<uint32_t>(audio.rate) * blockAlign);
  put16(out, blockAlign);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (float s : audio.samples) {
    // Clamping before scaling keeps the result within -32767..32767, so the int16_t cast cannot
    // wrap; 0.5 becomes 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return static_cast<bool>(out);
}

}  // namespace synth

/*
 * Encodes an audio buffer as Ogg Vorbis and writes it to a file. Samples pass through the encoder
 * in chunks; its blocks become packets, the packets are gathered into pages and the pages go to
 * disk. Setup follows the order the libraries need: info, analysis state, block, stream, then
 * headers before any audio. A failed setup step returns false, and Encoder frees whatever was made
 * until then.
 */
#include "tools/synth/VorbisWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace synth {

namespace {

// Owns the encoder's C state, cleared in reverse order of its making.
class Encoder final {
 public:
  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // Info and comment are initialised in the constructor and so cleared unconditionally. The other
  // three exist only after their setup succeeded, which the flags record; set each flag right
  // after its call.
  ~Encoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (blockReady) vorbis_block_clear(&block);
    if (dspReady) vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool dspReady = false, blockReady = false, streamReady = false;
};

// FNV-1a: the same on every machine, unlike std::hash.
uint32_t nameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

void writePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool VorbisWriter::write(const AudioBuffer& audio, double quality, const std::string& path) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, audio.channels, audio.rate, static_cast<float>(quality)) !=
      0) {
    return false;
  }
  vorbis_comment_add_tag(&e.comment, "ENCODER", "plinkora-synth");
  if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return false;
  e.dspReady = true;
  if (vorbis_block_init(&e.dsp, &e.block) != 0) return false;
  e.blockReady = true;
  // Derived from the file name without its directory, so the same name gets the same serial on
  // each run. The mask keeps it non-negative.
  int serial =
      static_cast<int>(nameHash(std::filesystem::path(path).filename().string()) & 0x7fffffff);
  if (ogg_stream_init(&e.stream, serial) != 0) return false;
  e.streamReady = true;

  // Opened only after the encoder accepted the settings, so a refused rate or quality leaves an
  // existing file untouched.
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &headerComment);
  ogg_stream_packetin(&e.stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);

  // Has to run after each vorbis_analysis_wrote() to take out the blocks that are ready. Only full
  // pages are written here; the rest waits in the stream.
  auto drain = [&]() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
        ogg_stream_packetin(&e.stream, &packet);
        while (ogg_stream_pageout(&e.stream, &page) != 0) writePage(out, page);
      }
    }
  };

  constexpr size_t kChunk = 4096;
  const size_t frames = audio.frames();
  for (size_t done = 0; done < frames; done += kChunk) {
    const size_t n = std::min(kChunk, frames - done);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      for (int c = 0; c < audio.channels; ++c) {
        // From interleaved frames to the encoder's one array per channel: in stereo, frame 3 of
        // channel 1 is sample 7.
        buffer[c][i] = audio.samples[(done + i) * audio.channels + c];
      }
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    drain();
  }
  // Zero frames marks the end of the audio, which lets the encoder release its last blocks. The
  // flush below then writes the final, partly filled page.
  vorbis_analysis_wrote(&e.dsp, 0);
  drain();
  while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);
  // A failed write leaves the stream in an error state, so one test here covers the earlier
  // writes.
  return static_cast<bool>(out);
}

}  // namespace synth

// Feeds arbitrary text to `plinkora --aim` as a hand-written or damaged aim file would
// reach it: every line either answers or is refused with its place, and nothing reads
// outside the board or runs without end.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "GameScene/AimCheck/AimCheck.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ostringstream out;
  const int code = runAimCheckText("fuzz.aim", text, out);
  if (code != 0 && code != 2) __builtin_trap();
  // A refused file says where, and only that.
  if (code == 2 && out.str().rfind("aim fuzz.aim:", 0) != 0) __builtin_trap();
  return 0;
}

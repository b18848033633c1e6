#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The kind of phone or desktop build the game runs as. The desktop host plays one of them.
enum class Platform { Android, IPhone, IPad, Mac, Windows, Other };

// "android", "ios" (an iPhone), "iphone", "ipad", "mac", "windows", "other"; anything else
// gives nothing.
std::optional<Platform> parsePlatform(std::string_view name);
const char* platformName(Platform platform);

// The platforms on which the iOS helper classes exist (the Mac build carries them too).
inline bool hasAppleClasses(Platform p) {
  return p == Platform::IPhone || p == Platform::IPad || p == Platform::Mac;
}

}  // namespace host

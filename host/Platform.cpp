/*
 * Translates between platform names and the enum by exact, case-sensitive comparison; the two
 * directions agree except that "ios" comes back as "iphone".
 */
#include "host/Platform.h"

namespace host {

std::optional<Platform> parsePlatform(std::string_view name) {
  if (name == "android") return Platform::Android;
  if (name == "ios" || name == "iphone") return Platform::IPhone;
  if (name == "ipad") return Platform::IPad;
  if (name == "mac") return Platform::Mac;
  if (name == "windows") return Platform::Windows;
  if (name == "other") return Platform::Other;
  return std::nullopt;
}

const char* platformName(Platform platform) {
  switch (platform) {
    case Platform::Android:
      return "android";
    case Platform::IPhone:
      return "iphone";
    case Platform::IPad:
      return "ipad";
    case Platform::Mac:
      return "mac";
    case Platform::Windows:
      return "windows";
    case Platform::Other:
      return "other";
  }
  // Reached only by a value outside the enumerators, such as a cast integer, so the caller still
  // gets a printable name.
  return "other";
}

}  // namespace host

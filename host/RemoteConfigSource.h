#pragma once

#include <string>

namespace host {

// The remote configuration as the desktop host serves it: the text of remote-config.json
// in the data folder, which is installed from the default shipped in the resources when
// it is missing. The text is passed on unchecked: the game judges it.
class RemoteConfigSource final {
 public:
  RemoteConfigSource(std::string dataDir, std::string resDir);
  // The document's text, or "" when there is none to read.
  std::string read() const;
  std::string path() const;

 private:
  std::string dataDir_;
  std::string resDir_;
};

}  // namespace host

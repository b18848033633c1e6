/*
 * Serves the remote configuration text from the data folder, installing the shipped default on the
 * first read that finds no file. An existing file is never overwritten, so local edits to it last.
 * Every failure ends as an empty string.
 */
#include "host/RemoteConfigSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace host {
namespace fs = std::filesystem;

RemoteConfigSource::RemoteConfigSource(std::string dataDir, std::string resDir)
    : dataDir_(std::move(dataDir)), resDir_(std::move(resDir)) {}

std::string RemoteConfigSource::path() const {
  return (fs::path(dataDir_) / "remote-config.json").string();
}

std::string RemoteConfigSource::read() const {
  if (dataDir_.empty()) return {};
  const fs::path file = path();
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    const fs::path shipped = fs::path(resDir_) / "remote-config.default.json";
    // The result of this step is not checked: copy_file sets ec anew, and a folder that could not
    // be made shows up there as a failed copy.
    fs::create_directories(file.parent_path(), ec);
    fs::copy_file(shipped, file, ec);
    if (ec) {
      ENGINE_LOG_W("host: cannot install %s from %s: %s", file.string().c_str(),
                   shipped.string().c_str(), ec.message().c_str());
      return {};
    }
    ENGINE_LOG_I("host: installed the default remote configuration at %s", file.string().c_str());
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ENGINE_LOG_W("host: cannot read %s", file.string().c_str());
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace host

#include "host/JsonLineFile.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace host {

void JsonLineFile::append(const nlohmann::json& record) const {
  if (path_.empty()) return;
  std::error_code ec;
  auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::ofstream out(path_, std::ios::app);
  if (!out) {
    ENGINE_LOG_W("host: cannot write %s", path_.c_str());
    return;
  }
  // Replace bad UTF-8 rather than throw: the text comes from the game.
  out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace host

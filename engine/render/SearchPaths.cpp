/*
 * Turns a resource name into the path of an existing regular file, trying the added folders in the
 * order they were added.
 */
#include "engine/render/SearchPaths.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

bool isFile(const std::filesystem::path& p) {
  // The error_code overload gives false on a failed lookup instead of throwing, so the search just
  // moves on.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

void SearchPaths::add(const std::string& folder) {
  for (const auto& f : folders_) {
    if (f == folder) return;
  }
  folders_.push_back(folder);
}

std::string SearchPaths::fullPath(const std::string& name) const {
  if (name.empty()) return {};
  std::filesystem::path p(name);
  if (p.is_absolute()) return isFile(p) ? name : std::string();
  for (const auto& folder : folders_) {
    std::filesystem::path candidate = std::filesystem::path(folder) / p;
    if (isFile(candidate)) return candidate.string();
  }
  return isFile(p) ? name : std::string();
}

}  // namespace engine

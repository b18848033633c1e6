#pragma once

#include <string>
#include <vector>

namespace engine {

// Folders that resource names are looked up in, in order.
class SearchPaths final {
 public:
  void add(const std::string& folder);
  void clear() { folders_.clear(); }
  const std::vector<std::string>& folders() const { return folders_; }
  // The first existing file among: the name itself when absolute, then each folder joined
  // with the name, then the name relative to the current directory. Empty when none exists.
  std::string fullPath(const std::string& name) const;

 private:
  std::vector<std::string> folders_;
};

}  // namespace engine

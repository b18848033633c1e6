#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Later.h"

namespace host {

// A notification shown on the desktop by `notify-send`, where the desktop has it. The
// program is started directly with its arguments (never through a shell), is not waited
// for, and is reaped once it has ended.
class DesktopNotice final {
 public:
  static constexpr const char* kProgram = "notify-send";

  // The argument list for `program`: the texts as two arguments of their own, after "--"
  // so that a title starting with '-' is not read as an option.
  static std::vector<std::string> arguments(const std::string& program, const std::string& title,
                                            const std::string& body);
  // The first executable file `name` in the folders of `pathList` (':'-separated, as in
  // $PATH). Empty entries and relative folders are skipped: nothing runs from wherever the
  // game was started. Empty when there is none.
  static std::string findOnPath(const std::string& name, const std::string& pathList);

  // `defer` checks back for ended children on the game thread.
  explicit DesktopNotice(Defer defer);
  ~DesktopNotice();
  DesktopNotice(const DesktopNotice&) = delete;
  DesktopNotice& operator=(const DesktopNotice&) = delete;

  // Starts notify-send from $PATH; false when it is not there or did not start.
  bool show(const std::string& title, const std::string& body);

 private:
  void reap();
  void checkBackLater();

  Defer defer_;
  std::vector<pid_t> children_;
  bool checking_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host

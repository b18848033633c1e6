/*
 * Shows a notice by starting a separate program and collecting its exit status later. show() finds
 * the program, spawns it and keeps its pid in children_; checkBackLater() then sets a timer
 * through defer_ that calls reap() and sets itself again while children remain. checking_ allows
 * one outstanding timer at a time, and the alive_ token turns a timer that outlives the object
 * into a no-op.
 */
#include "host/DesktopNotice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace host {
namespace {

constexpr double kReapIntervalSeconds = 0.5;
constexpr const char* kAppName = "--app-name=Plinkora";

// The regular-file test is needed because a folder can pass the X_OK check too. stat follows
// links, so a link to a program counts.
bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> DesktopNotice::arguments(const std::string& program,
                                                  const std::string& title,
                                                  const std::string& body) {
  return {program, kAppName, "--", title, body};
}

std::string DesktopNotice::findOnPath(const std::string& name, const std::string& pathList) {
  // A name with a slash would be a path of its own and could lead out of the listed folders.
  if (name.empty() || name.find('/') != std::string::npos) return {};
  size_t start = 0;
  // For "/usr/bin:/bin" (13 characters) the first entry ends at 8 and the next starts at 9; that
  // one ends at 13, so start becomes 14 and the loop stops.
  while (start <= pathList.size()) {
    size_t end = pathList.find(':', start);
    if (end == std::string::npos) end = pathList.size();
    const std::string folder = pathList.substr(start, end - start);
    if (!folder.empty() && folder.front() == '/') {
      const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

DesktopNotice::DesktopNotice(Defer defer) : defer_(std::move(defer)) {}

DesktopNotice::~DesktopNotice() {
  // Whatever has ended by now; one still running is left to finish on its own.
  reap();
}

bool DesktopNotice::show(const std::string& title, const std::string& body) {
  const char* path = std::getenv("PATH");
  const std::string program = findOnPath(kProgram, path ? path : "");
  if (program.empty()) return false;

  const std::vector<std::string> args = arguments(program, title, body);
  // These pointers lead into the strings of `args`, which must stay unchanged until the spawn call
  // returns. The list has to end in a null pointer.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Its output (complaints about a missing notification daemon, say) is not the game's.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns the error number itself, so the message is made from rc and not from
  // errno.
  if (rc != 0) {
    ENGINE_LOG_W("host: cannot start %s: %s", program.c_str(), std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  checkBackLater();
  return true;
}

void DesktopNotice::reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   // WNOHANG keeps the game thread from waiting: a child still
                                   // running gives 0 and stays in the list for the next round.
                                   const pid_t r = ::waitpid(pid, &status, WNOHANG);
                                   // Ended, or not ours to wait for any more.
                                   return r == pid || (r < 0 && errno == ECHILD);
                                 }),
                  children_.end());
}

void DesktopNotice::checkBackLater() {
  // Without a defer function no timer is set, and ended children are collected in the destructor.
  if (checking_ || !defer_) return;
  checking_ = true;
  std::weak_ptr<int> alive = alive_;
  defer_(kReapIntervalSeconds, [this, alive] {
    // Must come before any member is touched, since `this` may be gone by now.
    if (!alive.lock()) return;
    // Cleared before the call below, which would otherwise return at its first test and leave the
    // remaining children unchecked.
    checking_ = false;
    reap();
    if (!children_.empty()) checkBackLater();
  });
}

}  // namespace host

#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace support {

// Runs `body` in a child process for which file permissions hold. Root may write a read-only
// file, so when the tests run as root (a CI container) the child first becomes the user
// "nobody" (65534), and `folder` is handed to it. The child's text comes back; a child that
// could not drop root or did not end normally gives a text that says so, which fails the
// caller's expectations.
inline std::string runWithoutRoot(const std::filesystem::path& folder,
                                  const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      (void)::chown(entry.path().c_str(), kNobody, kNobody);
    }
    (void)::chown(folder.c_str(), kNobody, kNobody);
  }
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(pipeEnds[0]);
    std::string result;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      result = "could not drop root";
    } else {
      result = body();
    }
    for (size_t at = 0; at < result.size();) {
      const ssize_t n = ::write(pipeEnds[1], result.data() + at, result.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + text;
  return text;
}

}  // namespace support

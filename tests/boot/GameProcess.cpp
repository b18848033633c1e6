/*
 * Runs the game as a child process: the constructor forks and execs it with standard output on a
 * pipe, and readSome is the one place that reads that pipe. Each chunk goes to output_, which only
 * grows, and to pending_, from which waitForLine takes whole lines. Once wait has collected the
 * child it sets reaped_, and killNow and the destructor then send no signal, since the system may
 * give a reaped pid to another process.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace boot_test {

GameProcess::GameProcess(const std::vector<std::string>& args, const std::string& errFile) {
  // Everything the child needs is built before the fork: between fork and exec it only
  // moves file descriptors.
  std::string binary = PLINKORA_BINARY;
  // argv points into these strings, so they must stay unchanged and alive until the exec.
  std::vector<std::string> argStore = args;
  std::vector<char*> argv{binary.data()};
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) {
      envStore.push_back(entry);
    }
  }
  // Pointers are taken only once envStore is complete; a push_back that reallocates would leave
  // earlier ones dangling.
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  fd_ = fds[0];
}

GameProcess::~GameProcess() {
  if (!reaped_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
  }
  if (fd_ >= 0) ::close(fd_);
}

bool GameProcess::readSome(double timeoutSeconds) {
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(timeoutSeconds * 1000)) <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  // Zero means end of output: every write end of the pipe is closed.
  if (n <= 0) return false;
  output_.append(buffer, static_cast<size_t>(n));
  pending_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool GameProcess::waitForLine(const std::string& line, double timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    // Lines before the match are used up, so a later call cannot find them. A tail without a
    // newline stays in pending_ until more arrives.
    for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
      const std::string got = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      if (got == line) return true;
    }
    const double left =
        std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0 || !readSome(left)) return false;
  }
}

void GameProcess::killNow() {
  if (pid_ > 0 && !reaped_) ::kill(pid_, SIGKILL);
}

int GameProcess::wait(double timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!reaped_) {
    // Reading while waiting keeps the pipe from filling up, which would block the child in a write
    // and stop it from ever exiting.
    readSome(0.05);
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
    // reaped_ stays false on a time-out, so the destructor still kills and collects the child.
    if (!reaped_ && std::chrono::steady_clock::now() > end) return -1;
  }
  // The child is gone, but its last output can still be in the pipe.
  while (readSome(0.01)) {
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace boot_test

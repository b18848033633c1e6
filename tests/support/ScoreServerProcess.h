#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace support {

// The stand-in score server's binary as a child process, stopped (SIGTERM) when this goes.
// It is started with `--port 0` and the given arguments; port() is the one it printed, or
// -1 when it printed none.
class ScoreServerProcess final {
 public:
  ScoreServerProcess(const std::string& binary, std::vector<std::string> args) {
    args.insert(args.begin(), {binary, "--port", "0"});
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = ::fdopen(out[0], "r");
    if (!out_) return;
    char line[256];
    while (std::fgets(line, sizeof line, out_)) {
      firstLines_ += line;
      if (std::sscanf(line, "listening on port %d", &port_) == 1) break;
    }
  }
  ~ScoreServerProcess() { stop(); }
  ScoreServerProcess(const ScoreServerProcess&) = delete;
  ScoreServerProcess& operator=(const ScoreServerProcess&) = delete;

  int port() const { return port_; }
  // What it printed up to its port line.
  const std::string& firstLines() const { return firstLines_; }

  // Stops it and gives its exit code (-1: it did not exit by itself).
  int stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    if (out_) {
      std::fclose(out_);
      out_ = nullptr;
    }
    return exitCode_;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  int port_ = -1;
  int exitCode_ = -1;
  std::string firstLines_;
};

}  // namespace support

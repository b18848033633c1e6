#pragma once

#include <string>
#include <vector>

namespace boot_test {

// The game binary run as a child process with its standard output on a pipe, so a test can
// follow its --trace lines and kill it at a chosen moment.
class GameProcess final {
 public:
  // Starts PLINKORA_BINARY with `args` (headless drivers in the environment); standard
  // error goes to `errFile`.
  GameProcess(const std::vector<std::string>& args, const std::string& errFile);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Reads lines until one equals `line`; false when the output ends or `timeoutSeconds`
  // pass first. Every line read is kept in output().
  bool waitForLine(const std::string& line, double timeoutSeconds);
  // Waits for the end of the run, reading the rest of the output; the exit code, or -1
  // when it did not exit normally (killed, or still running after the time-out).
  int wait(double timeoutSeconds);
  void killNow();  // SIGKILL

  const std::string& output() const { return output_; }

 private:
  bool readSome(double timeoutSeconds);

  int pid_ = -1;
  int fd_ = -1;
  std::string output_;
  std::string pending_;
  bool reaped_ = false;
  int status_ = 0;
};

}  // namespace boot_test

#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace support {

// How a command run by runIn ended, with what it printed.
struct Outcome {
  bool exited = false;  // false: killed by a signal
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An empty folder for the running test, <test temp>/<group>/<test name>-<process id>, so
// two build trees testing at once never share one.
inline std::filesystem::path freshTestFolder(const std::string& group) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / group /
      (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs a shell `command` inside `dir`; its output lands in out.txt and err.txt there.
inline Outcome runIn(const std::filesystem::path& dir, const std::string& command) {
  const std::string cmd = "cd '" + dir.string() + "' && " + command + " >out.txt 2>err.txt";
  const int status = std::system(cmd.c_str());
  Outcome r;
  r.exited = WIFEXITED(status);
  r.exitCode = r.exited ? WEXITSTATUS(status) : -1;
  r.out = slurp(dir / "out.txt");
  r.err = slurp(dir / "err.txt");
  return r;
}

}  // namespace support

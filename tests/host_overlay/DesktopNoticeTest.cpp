/*
 * Checks the two static helpers behind desktop notices: building the argument list for notify-send
 * and finding that program on a search path. Neither test starts a process. The path tests work on
 * a small folder tree made for each test and removed after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/DesktopNotice.h"

namespace overlaytest {
namespace {

namespace fs = std::filesystem;
using host::DesktopNotice;

TEST(DesktopNoticeTest, EachTextStaysOneArgumentAfterTheOptions) {
  const std::string texts[] = {
      "Lives are full",
      R"(She said "go" & it's 'done')",
      "-u critical",  // would be an option without the "--" before it
      "$(rm -rf ~); `id` | tee",
      "",
  };
  for (const auto& title : texts) {
    // Every text is tried as title and as body, 25 pairs in all. Each must arrive unchanged as one
    // argument, including the empty one, which must not be dropped.
    for (const auto& body : texts) {
      const auto args = DesktopNotice::arguments("/usr/bin/notify-send", title, body);
      const std::vector<std::string> want{"/usr/bin/notify-send", "--app-name=Plinkora", "--",
                                          title, body};
      EXPECT_EQ(args, want);
    }
  }
}

class NoticePathTest : public ::testing::Test {
 protected:
  NoticePathTest() {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("plinkora-notice-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* d : {"plain", "runnable", "folder", "other"}) fs::create_directories(root / d);
    // A file created this way has no execute permission, and this one is left so. The other two
    // get it through chmod below.
    std::ofstream(root / "plain" / "notify-send") << "#!/bin/sh\n";
    std::ofstream(root / "runnable" / "notify-send") << "#!/bin/sh\n";
    std::ofstream(root / "other" / "notify-send") << "#!/bin/sh\n";
    ::chmod((root / "runnable" / "notify-send").c_str(), 0755);
    ::chmod((root / "other" / "notify-send").c_str(), 0755);
    // A directory commonly carries execute permission too, so a check of that permission alone
    // would accept it.
    fs::create_directories(root / "folder" / "notify-send");
  }
  ~NoticePathTest() override { fs::remove_all(root); }
  std::string dir(const char* name) const { return (root / name).string(); }
  fs::path root;
};

std::string joined(const std::vector<std::string>& folders) {
  std::string out;
  // Empty entries are kept, so {"", "", ".", "runnable"} becomes "::.:runnable".
  for (size_t i = 0; i < folders.size(); ++i) out.append(i ? ":" : "").append(folders[i]);
  return out;
}

TEST_F(NoticePathTest, TheFirstRunnableFileOnThePathIsTaken) {
  const std::string runnable = (root / "runnable" / "notify-send").string();
  struct Case {
    std::string path;
    std::string found;
  };
  // Unusable entries are skipped and the search goes on, so "runnable" wins after "plain" and
  // "folder", and "other" is not reached. A trailing slash on an entry must not leave a double
  // slash in the result.
  const Case cases[] = {
      {"", ""},
      {dir("plain"), ""},   // not executable
      {dir("folder"), ""},  // a folder of that name
      {joined({dir("plain"), dir("folder"), dir("runnable"), dir("other")}), runnable},
      {joined({dir("runnable"), ""}), runnable},
      {(root / "runnable/").string(), runnable},
      // Empty and relative entries would run whatever lies where the game was started.
      {joined({"", "", ".", "runnable"}), ""},
      {joined({"", dir("runnable")}), runnable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopNotice::findOnPath("notify-send", c.path), c.found) << c.path;
  }
  // The file does exist at that place under root, but a name containing a slash is not looked up
  // on the path.
  EXPECT_EQ(DesktopNotice::findOnPath("runnable/notify-send", root.string()), "");
}

}  // namespace
}  // namespace overlaytest

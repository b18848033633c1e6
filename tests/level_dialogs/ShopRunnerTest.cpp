#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/BinaryRun.h"

namespace leveldlg {
namespace {

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The real game, headless, on the map of a fresh start: the diamond button opens the shop,
// pack 1 is bought, and the store approves, declines, cannot be reached or never answers.
// The diamonds come once or the failure popup shows; afterwards the back key reaches the
// map's quit prompt, so no dialog is left counted open.
TEST(ShopRunner, ADiamondPurchaseEndsUsableWhateverTheStoreDoes) {
  for (const std::string answer : {"approve", "decline", "fail", "never"}) {
    SCOPED_TRACE(answer);
    const auto dir = support::freshTestFolder("level_dialogs_" + answer);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json")
        << R"({"host": {"store": {"answer": ")" << answer << R"(", "delaySeconds": 1}}})";
    std::string script =
        "wait 3\ntap 360 400\nwait 3\n"                   // Start
        "tap 360 150\nwait 0.5\ntap 360 150\nwait 0.5\n"  // the story's pages
        "tap 360 150\nwait 0.5\ntap 360 150\nwait 2\n"
        "tap 236 1234\nwait 1\n"  // the diamond button
        "tap 212 775\nwait 3\n";  // pack 1
    if (answer == "never") script += "wait 60\n";
    script += "screenshot popup.png\ntap 360 514\nwait 1\n";      // OK of the popup
    if (answer != "approve") script += "tap 662 1052\nwait 1\n";  // the shop again: Close
    script += "back\nwait 1\nquit\n";
    std::ofstream(dir / "buy.txt") << script;
    const auto run = support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                             "' --headless --trace --verbose --data-dir data "
                                             "--script buy.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(occurrences(run.out, "dialog PurchaseConnectDlg"), 1) << run.out;
    if (answer == "approve") {
      EXPECT_EQ(occurrences(run.out, "dialog PurchaseSuccessDlg"), 1) << run.out;
      EXPECT_EQ(occurrences(run.out, "dialog PurchaseFailDlg"), 0) << run.out;
      EXPECT_EQ(occurrences(run.err, "nativeBuyDiamondSuccess: 1"), 1) << run.err;
    } else {
      EXPECT_EQ(occurrences(run.out, "dialog PurchaseFailDlg"), 1) << run.out;
      EXPECT_EQ(occurrences(run.out, "dialog PurchaseSuccessDlg"), 0) << run.out;
      EXPECT_EQ(occurrences(run.out, "dialog BuyDiamondDlg"), 2) << run.out;
    }
    if (answer == "never") {
      EXPECT_NE(run.err.find("no answer in 60 s"), std::string::npos) << run.err;
    }
    EXPECT_NE(run.out.find("dialog QuitGameDlg"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace leveldlg

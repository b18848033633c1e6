/*
 * Checks that an error is logged as four lines, a message and a traceback between two rows of
 * dashes, with the text passed through unchanged, and that a throwing touch handler does not stop
 * later touches.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/run/ErrorHandler.h"
#include "Lib/Log.h"
#include "UiFixture.h"
#include "engine/core/EventListenerTouch.h"

namespace fui {
namespace {

const std::string kDashes(40, '-');

TEST_F(UiTest, FourLinesVerbatimWhateverTheLogLevel) {
  Log::setDebugAlwaysOn(false);  // the level gate of Config (1) would hide debug lines
  // The percent signs would be expanded or misread if the text were ever used as a format string.
  const std::string message = "bad %s value 100% %n";
  const std::string traceback = "touch callback of Scene:%d/%x";
  EXPECT_EQ(G_TRACKBACK(message, traceback), message);
  EXPECT_EQ(log,
            (std::vector<std::string>{kDashes, "SCRIPT ERROR: " + message, traceback, kDashes}));
}

TEST_F(UiTest, AnErrorInATouchHandlerIsReportedAndTheNextTouchIsHandled) {
  installErrorHandler();
  int touches = 0;
  auto listener = engine::EventListenerTouch::create();
  listener->onTouchBegan = [&touches](const engine::Touch&) {
    // Throws on the first touch only, so the second shows that the listener is still registered.
    if (++touches == 1) throw std::runtime_error("no such %s field");
    return true;
  };
  gDirector->eventDispatcher().addListenerWithSceneGraphPriority(listener, *scene);

  tap({100, 100});
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], kDashes);
  EXPECT_EQ(log[1], "SCRIPT ERROR: no such %s field");
  EXPECT_NE(log[2].find("touch"), std::string::npos) << log[2];
  EXPECT_EQ(log[3], kDashes);

  log.clear();
  tap({100, 100});
  EXPECT_EQ(touches, 2);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace fui

#include <memory>
#include <string>
#include <vector>

#include "Common/run/GameTimer.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Common/scenes/ScreenMode.h"
#include "LoadingScene/SwitchScene.h"
#include "UiFixture.h"

namespace fui {
namespace {

// What gCurrentScene names right now ("-" when empty).
std::string current() {
  auto s = gCurrentScene.lock();
  return s ? s->name() : "-";
}

std::string running() {
  auto s = gDirector->getRunningScene();
  return s ? s->getName() : "-";
}

// A screen that writes down its construction, entry and exit, and sets gCurrentScene on
// entry as the game's screens do.
class JournalScreen final : public FakeScreen {
 public:
  JournalScreen(std::string name, std::vector<std::string>& journal)
      : FakeScreen(name), journal_(journal) {
    // The level applies its screen mode in its construction.
    if (name == "GameScene") SwitchToFixedHeightMode();
    journal_.push_back("construct " + name + " (running " + running() + ", current " + current() +
                       ")");
  }
  void onEnter() override {
    FakeScreen::onEnter();
    gCurrentScene = std::static_pointer_cast<JournalScreen>(shared_from_this());
    journal_.push_back("enter " + name());
  }
  void onExit() override {
    journal_.push_back("exit " + name() + " (current " + current() + ")");
    FakeScreen::onExit();
  }

 private:
  std::vector<std::string>& journal_;
};

class SceneSwitchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    gDirector->setSceneEnterObserver(
        [this](const std::string& name) { journal.push_back("scene " + name); });
    for (const char* name : {"MainScene", "WorldScene", "GameScene"}) {
      SceneRegistry::add(name, [this, name] { return makeScene(name); });
    }
    gDirector->replaceScene(makeScene("MainScene"));
    step();
    journal.clear();
  }

  std::shared_ptr<engine::Scene> makeScene(const std::string& name) {
    auto s = engine::Scene::create(name);
    s->addChild(std::make_shared<JournalScreen>(name, journal));
    return s;
  }

  std::vector<std::string> journal;
};

TEST_F(SceneSwitchTest, EveryStepInItsOrderWithTheCurrentSceneOfEach) {
  SwitchScene("WorldScene");
  // Code after the call still runs in the old scene.
  EXPECT_EQ(current(), "MainScene");
  EXPECT_EQ(running(), "MainScene");
  EXPECT_EQ(gSwitchScene, std::vector<std::string>{"WorldScene"});
  EXPECT_TRUE(gDirector->hasPendingScene());  // the switch scene is already built
  EXPECT_TRUE(journal.empty());

  step();
  EXPECT_EQ(running(), "SwitchScene");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"exit MainScene (current MainScene)", "scene SwitchScene"}));
  // The title has left and gone; nothing new has become current.
  EXPECT_NE(current(), "WorldScene");

  // The target is built 0.5 seconds after the switch scene entered (at the start of the
  // frame just run), while it still runs.
  step(28);
  EXPECT_EQ(journal.size(), 2u);
  step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"exit MainScene (current MainScene)", "scene SwitchScene",
                                      "construct WorldScene (running SwitchScene, current -)",
                                      "scene WorldScene", "enter WorldScene"}));
  EXPECT_EQ(current(), "WorldScene");
  EXPECT_EQ(running(), "WorldScene");
  EXPECT_EQ(gSwitchScene, std::vector<std::string>{"WorldScene"});  // kept afterwards
}

TEST_F(SceneSwitchTest, TheTargetIsReadWhenTheTimerFires) {
  SwitchScene("WorldScene");
  step(10);
  gSwitchScene = {"GameScene"};
  step(25);
  EXPECT_EQ(running(), "GameScene");
}

TEST_F(SceneSwitchTest, TheSwitchSceneShowsNoBorderAndTheLevelSetsFixedHeightBeforeItEnters) {
  using engine::ResolutionPolicy;
  SwitchScene("GameScene");
  step(30);
  ASSERT_EQ(running(), "GameScene");
  EXPECT_EQ(gDirector->getResolutionPolicy(), ResolutionPolicy::FixedHeight);
  SwitchScene("WorldScene");  // built at once, still in the level
  EXPECT_EQ(gDirector->getResolutionPolicy(), ResolutionPolicy::NoBorder);
  step(30);
  EXPECT_EQ(running(), "WorldScene");
  EXPECT_EQ(gDirector->getResolutionPolicy(), ResolutionPolicy::NoBorder);
}

TEST_F(SceneSwitchTest, LevelToLevelBuildsAFreshScene) {
  SwitchScene("GameScene");
  step(35);
  auto first = gCurrentScene.lock();
  ASSERT_EQ(current(), "GameScene");
  first.reset();
  journal.clear();
  SwitchScene("GameScene");
  step(35);
  EXPECT_EQ(journal.front(), "exit GameScene (current GameScene)");
  EXPECT_EQ(journal.back(), "enter GameScene");
  EXPECT_EQ(current(), "GameScene");
}

TEST_F(SceneSwitchTest, AScreenNotThereYetIsLoggedAndTheSwitchSceneStays) {
  SceneRegistry::clear();
  SwitchScene("WorldScene");
  step(120);
  EXPECT_TRUE(logged("WorldScene is not there yet"));
  EXPECT_EQ(running(), "SwitchScene");
  EXPECT_EQ(gDirector->getCallbackErrorCount(), 0);
}

TEST_F(SceneSwitchTest, ASecondSwitchDuringTheWaitOpensOnlyTheLastTarget) {
  SwitchScene("WorldScene");
  step(20);
  SwitchScene("GameScene");
  step(60);
  int built = 0;
  for (const auto& line : journal) built += line.rfind("construct", 0) == 0;
  EXPECT_EQ(built, 1);
  EXPECT_EQ(running(), "GameScene");
}

// A game timer belongs to no scene: it still fires after its scene has gone, and one made
// for an object that has gone by then does nothing.
TEST_F(SceneSwitchTest, GameTimersOutliveTheirSceneWithoutReachingWhatHasGone) {
  int fired = 0;
  auto kept = std::make_shared<int>(0);
  auto dropped = std::make_shared<int>(0);
  std::weak_ptr<int> droppedWeak = dropped;
  gameScheduleOnce([&fired] { ++fired; }, 0.3f);
  gameScheduleOnce([&fired, p = kept.get()] { ++*p, ++fired; }, 0.3f, kept);
  gameScheduleOnce([&fired, p = dropped.get()] { ++*p, ++fired; }, 0.3f, dropped);
  dropped.reset();  // the object goes while its timer waits
  ASSERT_TRUE(droppedWeak.expired());

  SwitchScene("WorldScene");
  step(40);
  ASSERT_EQ(running(), "WorldScene");
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(*kept, 1);
  step(60);
  EXPECT_EQ(fired, 2);  // once each
}

TEST_F(SceneSwitchTest, UnscheduleScriptEntryCancelsByIdAndIgnoresNone) {
  int fired = 0;
  const uint64_t id = gScheduler->scheduleOnce([&fired](float) { ++fired; }, {}, 0.1f);
  unscheduleScriptEntry(0);
  unscheduleScriptEntry(id);
  step(20);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace fui

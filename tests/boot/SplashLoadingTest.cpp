/*
 * Drives the loading screen frame by frame and checks what it leaves behind. LoadingCoroutine is
 * first tested alone with hand-made steps; the fixture then runs the real splash until the title
 * takes over, collecting the percent label after each frame. Later tests look at what the loading
 * filled on the way, such as the save, the animation cache and the sound, and one inserts a
 * throwing step to follow the failure as far as the message box. The director is shared state, so
 * a test that runs the splash more than once resets it between rounds.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "BootFixture.h"
#include "Common/dialogs/InfoDlg.h"
#include "Common/progress/SaveKeys.h"
#include "Lib/UILoader.h"
#include "LoadingScene/LoadingCoroutine.h"
#include "LoadingScene/LoadingFailureDlgHost.h"
#include "LoadingScene/SplashAssets.h"
#include "LoadingScene/SplashLoadingScene.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/render/Animation.h"

namespace boot_test {
namespace {

// The percentage is steps * 100 / total, rounded up and capped at 100: 1 of 65 is 1.54 and reads
// 2, 64 of 65 is 98.46 and reads 99.
TEST(LoadingPercent, RoundsUpAndHoldsAtAHundred) {
  struct Case {
    int steps;
    int percent;
  };
  // 66 steps against a total of 65: the last two both read 100.
  for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 4}, Case{3, 5}, Case{4, 7}, Case{13, 20},
                        Case{64, 99}, Case{65, 100}, Case{66, 100}}) {
    EXPECT_EQ(loadingPercent(c.steps, SplashLoadingScene::kResTotal), c.percent) << c.steps;
  }
  // One step is worth about 1.54 points, more than a whole percent, so rounding up can never give
  // two neighbours the same value.
  for (int n = 1; n <= 65; ++n) {
    EXPECT_GT(loadingPercent(n, 65), loadingPercent(n - 1, 65)) << "every step moves the bar";
  }
}

// A step holds a name, an action and a function that may supply further steps. Here "more" has no
// action and is replaced by "b" and "c"; it gets no number of its own, so the counts read 1, 2, 3.
// A count is reported at the resume after its step, which is why three actions need four resumes,
// the last one reporting 3 and running the tail.
TEST(LoadingCoroutineTest, CountsEachStepAtTheNextResumeAndRunsTheTailAfterTheLast) {
  std::vector<std::string> log;
  LoadingCoroutine co(
      {{"a", [&] { log.push_back("a"); }, {}},
       {"more",
        {},
        [&] {
          return std::vector<LoadingCoroutine::Step>{{"b", [&] { log.push_back("b"); }, {}},
                                                     {"c", [&] { log.push_back("c"); }, {}}};
        }}},
      [&] { log.push_back("tail"); }, [&](int n) { log.push_back(std::to_string(n)); });
  EXPECT_EQ(co.resume().status, LoadingCoroutine::Status::Suspended);
  EXPECT_EQ(co.resume().status, LoadingCoroutine::Status::Suspended);
  EXPECT_EQ(co.resume().status, LoadingCoroutine::Status::Suspended);
  EXPECT_EQ(co.resume().status, LoadingCoroutine::Status::Finished);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "1", "b", "2", "c", "3", "tail"}));
  // Resuming an ended loading is a failure, not a second tail.
  EXPECT_EQ(co.resume().status, LoadingCoroutine::Status::Failed);
}

// The exception does not leave resume: it comes back as a Failed result whose error holds both the
// step's name and the exception's text. The tail and the counter are empty functions here, so the
// coroutine has to cope without them.
TEST(LoadingCoroutineTest, AStepThatThrowsEndsTheLoadingAndNamesTheStep) {
  bool laterRan = false;
  LoadingCoroutine co({{"atlas", [] {}, {}},
                       {"broken", [] { throw std::runtime_error("no such file"); }, {}},
                       {"later", [&] { laterRan = true; }, {}}},
                      {}, {});
  // The first resume runs the harmless "atlas" step, the second reaches "broken".
  co.resume();
  auto result = co.resume();
  EXPECT_EQ(result.status, LoadingCoroutine::Status::Failed);
  EXPECT_NE(result.error.find("broken"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("no such file"), std::string::npos) << result.error;
  EXPECT_TRUE(co.isOver());
  EXPECT_EQ(co.resume().status, LoadingCoroutine::Status::Failed);
  EXPECT_FALSE(laterRan);
}

// The parameter says whether a save exists before the start. The TEST_F cases use the same fixture
// but must not call GetParam, which has no value outside a TEST_P.
class SplashLoading : public BootTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Runs the splash until the title replaces it; the percent label after every frame.
  std::vector<std::string> runToTitle(int maxFrames = 200) {
    auto scene = SplashLoadingScene::createScene();
    splash = std::static_pointer_cast<SplashLoadingScene>(scene->getChildren().front());
    engine::director().runWithScene(scene);
    std::vector<std::string> labels;
    // The frame limit turns a loading that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < maxFrames && runningSceneName() == "LoadingScene"; ++frame) {
      step();
      // The label is read even in the frame that switches to the title; the fixture's shared
      // pointer keeps the splash alive for that.
      labels.push_back(splash->progressLabel()->getString());
    }
    return labels;
  }
  std::shared_ptr<SplashLoadingScene> splash;
};

TEST_P(SplashLoading, BothSavePathsTakeSixtySixStepsAndEndOnTheTitle) {
  const bool existingSave = GetParam();
  // The earlier save is written through the same saver but with a separate user and level list, so
  // the fixture's user can get the 77 only by loading it. A first run ends with 30, which tells
  // the two paths apart.
  if (existingSave) {
    LevelList otherLevels;
    User earlier(*saver, otherLevels, engine::director().clock());
    int level = 0;
    earlier.createNewSave(level);
    earlier.saveInt("Gold", 77);
  }

  const std::vector<std::string> labels = runToTitle();

  EXPECT_EQ(runningSceneName(), "MainScene");
  // Frame 1 runs step 1 with nothing counted yet, so labels[i] shows i finished steps. Frame 67
  // counts the 66th step and brings the title.
  ASSERT_EQ(labels.size(), 67u) << "one step a frame, and the title in the frame after the last";
  EXPECT_EQ(splash->yCount(), 66);
  EXPECT_EQ(labels[0], "0%");
  EXPECT_EQ(labels[1], "2%");
  EXPECT_EQ(labels[2], "4%");
  // 65 and 66 steps both read 100, because the total is 65 and the percentage is capped.
  EXPECT_EQ(labels[65], "100%");
  EXPECT_EQ(labels[66], "100%");
  EXPECT_FLOAT_EQ(splash->loadingBar()->getPercent(), 100);

  EXPECT_EQ(saver->readBool(kSaveDataExistKey), true);
  EXPECT_EQ(user->Gold, existingSave ? 77 : 30);
  EXPECT_EQ(levels.size(), Config.LEVEL_TOTAL);
  // The start is counted, in the store too.
  EXPECT_EQ(saver->readInt("LoginCount"), 1);
  EXPECT_TRUE(user->loginFromRankDialog);
  ASSERT_TRUE(gMapNode);
  ASSERT_TRUE(gFBRankDlg);
  EXPECT_EQ(gMapNode->getName(), "Map");
  EXPECT_EQ(gFBRankDlg->getName(), "FBRankDlg");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The generator names the cases FirstRun and Load in place of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(FirstRunAndLoad, SplashLoading, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Load" : "FirstRun"; });

// first and last are both included in a table row's range, so a row from 1 to 8 must give 8
// frames.
TEST_F(SplashLoading, FillsTheAnimationCacheAsTheTableSays) {
  runToTitle();
  for (const SplashAnimation& a : splashAnimations()) {
    auto animation = animations->animation(a.name);
    ASSERT_TRUE(animation) << a.name;
    EXPECT_EQ(static_cast<int>(animation->frames.size()), a.last - a.first + 1) << a.name;
    EXPECT_FLOAT_EQ(animation->delayPerUnit, a.delay) << a.name;
    EXPECT_TRUE(animation->restoreOriginalFrame) << a.name;
  }
  EXPECT_EQ(splashAnimationFrames(splashAnimations().front()).front(), "huo_daiji_01.png");
  EXPECT_TRUE(frames->hasSpriteFrame("btn_green_l.png")) << "the level atlas is loaded";
  for (const auto& picture : splashParticlePictures()) {
    EXPECT_FALSE(textures->isPlaceholder(textures->addImage(picture))) << picture;
  }
}

// Records what the loading asks of the sound.
class RecordingAudio final : public engine::Audio {
 public:
  void playMusic(const std::string& file, bool) override { music.push_back(file); }
  void stopMusic() override {}
  void preloadEffect(const std::string& file) override { preloaded.push_back(file); }
  void playEffect(const std::string&) override {}
  void stopAllEffects() override {}
  void setMusicVolume(float volume) override { musicVolume_ = volume; }
  void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
  float musicVolume() const override { return musicVolume_; }
  float effectsVolume() const override { return effectsVolume_; }

  std::vector<std::string> music;
  std::vector<std::string> preloaded;

 private:
  // The loading sets 0 or 1, so -1 shows up as a mismatch if a volume was never set.
  float musicVolume_ = -1;
  float effectsVolume_ = -1;
};

TEST_F(SplashLoading, PreloadsTheBuiltSoundFilesAndSetsTheVolumesFromTheSavedSwitches) {
  struct Case {
    bool music;
    bool sound;
  };
  // Each round writes a save with its own switches, loads it with a new recorder and then resets
  // the director. The two switches differ in two of the rounds, so a mix-up of music and effects
  // would be noticed.
  for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string("Music ") + (c.music ? "on" : "off") + ", Sound " +
                 (c.sound ? "on" : "off"));
    {
      LevelList otherLevels;
      User earlier(*saver, otherLevels, engine::director().clock());
      int level = 0;
      earlier.createNewSave(level);
      earlier.saveBool("Music", c.music);
      earlier.saveBool("Sound", c.sound);
    }
    RecordingAudio audio;
    engine::director().setAudio(&audio);
    runToTitle();
    // The director was given the address of a local variable, so it is reset here while audio
    // still exists; setUpDirector then prepares it for the next round.
    engine::director().reset();
    setUpDirector();

    EXPECT_EQ(audio.musicVolume(), c.music ? 1.0f : 0.0f);
    EXPECT_EQ(audio.effectsVolume(), c.sound ? 1.0f : 0.0f);
    ASSERT_EQ(audio.preloaded.size(), 30u);
    EXPECT_EQ(audio.preloaded.front(), "Sound/click_generic.ogg") << "the files the build makes";
  }
}

TEST_F(SplashLoading, AFailingStepReportsTheErrorAndShowsTheMessageBoxWhoseOkEndsTheGame) {
  // The callback may edit the step list before the loading starts. Inserting at index 2 leaves two
  // good steps in front of the broken one.
  auto scene = SplashLoadingScene::createScene([](std::vector<SplashLoadingScene::Step>& steps) {
    steps.insert(steps.begin() + 2,
                 {"broken", [] { throw std::runtime_error("picture list unreadable"); }, {}});
  });
  splash = std::static_pointer_cast<SplashLoadingScene>(scene->getChildren().front());
  engine::director().runWithScene(scene);
  // One step a frame: two good ones, then the broken one in the third.
  step(3);

  // A failure also counts as done, so this flag alone does not mean that the resources were
  // loaded.
  EXPECT_TRUE(splash->resLoadDone());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("picture list unreadable"), std::string::npos) << errors[0];
  ASSERT_TRUE(splash->notice());
  InfoDlg* box = splash->notice()->infoDlg();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isOpen());
  EXPECT_EQ(box->text(), SplashLoadingScene::kFailureText);

  // The later steps never run, the screen stays, and nothing else is reported.
  step(120);
  EXPECT_EQ(runningSceneName(), "LoadingScene");
  // The two good steps were counted; the broken one was not.
  EXPECT_EQ(splash->yCount(), 2);
  EXPECT_EQ(errors.size(), 1u);
  // The failure itself does not end the game, even after 120 more frames; that waits for the OK
  // button.
  EXPECT_EQ(gameEnds, 0);

  auto ok = UILoader::seekNodeByName(splash->notice(), "InfoDlgOkBtn");
  ASSERT_TRUE(ok);
  tap(*ok);
  // The box needs some frames to close, so its state is read only after a second's worth of them.
  step(60);
  EXPECT_FALSE(box->isOpen());
  EXPECT_EQ(gameEnds, 1);
}

}  // namespace
}  // namespace boot_test

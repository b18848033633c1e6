/*
 * Tests which input groups each gating operation switches, and how a level's teaching moves from
 * the banner through picture and text to play. LevelTeaching acts on two things the tests can
 * inspect: the gates, read back as a six-letter word, and a view that records what it is told to
 * show. The tests play the part of the level screen, so they clear the flags themselves before
 * calling processTeach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conf/Config.h"
#include "GameScene/Teach/InputGating.h"
#include "GameScene/Teach/LevelTeaching.h"
#include "engine/base/Random.h"

namespace teach {
namespace {

// The six groups as a word: B board, K back key, O boosters, S skills, E settings,
// L launcher; a dash for a group that is off.
std::string gatesText(const InputGates& g) {
  // The letters stand in the order of the InputGroup values, because the loop index is cast to a
  // group. Reordering that enum, or adding a group, needs the same change here.
  const char* letters = "BKOSEL";
  std::string out;
  for (int i = 0; i < kInputGroupCount; ++i) {
    out += g.isOn(static_cast<InputGroup>(i)) ? letters[i] : '-';
  }
  return out;
}

TEST(InputGating, EachOperationSwitchesItsGroupsAndLeavesTheRest) {
  struct Case {
    GatingOp op;
    const char* fromAllOff;  // the groups after the operation, starting with all off
    const char* fromAllOn;   // and starting with all on
  };
  // A group that an operation writes shows the same in both columns, while one it leaves alone
  // keeps its starting state. For enableTouchForSkillTeach the skills read off in the first word
  // and on in the second, so they were not touched.
  const Case cases[] = {
      {GatingOp::disableShowGameGoalTouches, "------", "B-----"},
      {GatingOp::enableShowGameGoalTouches, "-KOSEL", "BKOSEL"},
      {GatingOp::disableTouchForTextTeach, "------", "B-----"},
      {GatingOp::enableTouchForTextTeach, "BKOSEL", "BKOSEL"},
      {GatingOp::disableTouchForSkillTeach, "------", "---S--"},
      {GatingOp::enableTouchForSkillTeach, "BKO-EL", "BKOSEL"},
      {GatingOp::disableTouchForBoosterTeach, "------", "------"},
      {GatingOp::enableTouchForBoosterTeach, "BKOSEL", "BKOSEL"},
      {GatingOp::disableTouch, "------", "-KOSEL"},
      {GatingOp::enableTouch, "B-----", "BKOSEL"},
      {GatingOp::disableKeyboard, "------", "B-OSEL"},
      {GatingOp::enableKeyboard, "-K----", "BKOSEL"},
      {GatingOp::disableBoosterTouch, "------", "BK-SEL"},
      {GatingOp::enableBoosterTouch, "--O---", "BKOSEL"},
      {GatingOp::disableSkillTouch, "------", "BKO-EL"},
      {GatingOp::enableSkillTouch, "---S--", "BKOSEL"},
      {GatingOp::disableSettingTouch, "------", "BKOS-L"},
      {GatingOp::enableSettingTouch, "----E-", "BKOSEL"},
      {GatingOp::disableLauncherTouch, "------", "BKOSE-"},
      {GatingOp::enableLauncherTouch, "-----L", "BKOSEL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(gatingOpName(c.op));
    InputGates off;
    // New gates start with every group on. This operation switches all six off, as its own row in
    // the table shows, and so gives the other starting point.
    off.apply(GatingOp::disableTouchForBoosterTeach);
    off.apply(c.op);
    EXPECT_EQ(gatesText(off), c.fromAllOff);
    InputGates on;
    on.apply(c.op);
    EXPECT_EQ(gatesText(on), c.fromAllOn);
  }
}

TEST(InputGating, TheListenerHearsEveryGroupAnOperationTouches) {
  InputGates gates;
  std::vector<std::pair<InputGroup, bool>> heard;
  // The gates start fully on, so each of the five calls expected below reports a real change.
  gates.setListener([&](InputGroup g, bool on) { heard.push_back({g, on}); });
  gates.apply(GatingOp::disableTouchForSkillTeach);
  // Skills are left alone; the other five are told.
  ASSERT_EQ(heard.size(), 5u);
  for (const auto& [g, on] : heard) {
    EXPECT_NE(g, InputGroup::Skills);
    EXPECT_FALSE(on);
  }
}

// Stands in for the screen: each command adds a line to the log, in call order. The position
// queries answer from simple formulas and log nothing, so an empty log means the view was never
// told to show or hide anything.
class RecordingView final : public TeachView {
 public:
  void showGraphTeachDlg(const GraphTeachRecord& r) override {
    log.push_back("graph " + r.PicName);
  }
  void showTextTeachDlg(const TextTeachRecord& r) override { log.push_back("text " + r.Text); }
  void hideTextTeachDlg() override { log.push_back("hideText"); }
  void showTeachHand() override { log.push_back("hand"); }
  void hideTeachHand() override { log.push_back("hideHand"); }
  void removeBlackMask() override { log.push_back("unmask"); }
  void showWatchVideoDlg() override { log.push_back("video"); }
  // The placement is kept whole as well, since the log line alone cannot show where the arrow
  // points.
  void showArrow(const ArrowPlacement& a) override {
    arrows.push_back(a);
    log.push_back("arrow");
  }
  void hideArrow() override { log.push_back("hideArrow"); }
  // Buttons sit at round, predictable places so that a test can work out the arrow offset: button
  // 2 is at (200, 60).
  engine::Vec2 skillButtonPos(int index) const override { return {100.0f * index, 60}; }
  engine::Vec2 boosterSlotPos(int slot) const override { return {400.0f + 70 * slot, 80}; }
  bool boosterSlotHasButton(int slot) const override { return slot != 4; }
  void setBoosterSlotTouch(int slot, bool enabled) override {
    log.push_back("slot " + std::to_string(slot) + (enabled ? " on" : " off"));
  }
  // Matches a whole entry, such as "slot 2 on", and says nothing about order or how often it
  // occurs.
  bool has(const std::string& entry) const {
    return std::find(log.begin(), log.end(), entry) != log.end();
  }
  std::vector<std::string> log;
  std::vector<ArrowPlacement> arrows;
};

// A level at its start: the banner shows and the five groups beside the board are off.
struct TeachRig {
  // The context holds pointers to this rig's own config and isRetry, so the rig has to stay where
  // it was built for as long as teaching is used.
  explicit TeachRig(int level, ConfigTable cfg = makeDefaultConfig()) : config(std::move(cfg)) {
    gates.apply(GatingOp::disableShowGameGoalTouches);
    TeachContext ctx;
    ctx.level = level;
    ctx.config = &config;
    ctx.isRetry = &isRetry;
    ctx.bubblePos = [](int row, int col) { return engine::Vec2{col * 60.0f, 1000.0f - row}; };
    ctx.visibleOffsetX = 20;
    teaching = std::make_unique<LevelTeaching>(
        TeachFlags{state.statusShowGameGoal, state.teaching, state.teachText}, gates, view, ctx);
  }
  struct State {
    bool statusShowGameGoal = true;
    bool teaching = true;
    bool teachText = false;
  };
  ConfigTable config;
  State state;
  // Another name for state, so a write through flags changes the same booleans.
  State& flags = state;
  InputGates gates;
  RecordingView view;
  // Starts true so that the test for level one can see doTeach clear it.
  bool isRetry = true;
  // Declared last and so destroyed first, before the gates and the view it works on.
  std::unique_ptr<LevelTeaching> teaching;
};

TEST(LevelTeachingTest, LevelOneShowsThePictureThenTheHandAndTheFirstTouchGivesEverythingBack) {
  TeachRig rig(1);
  EXPECT_EQ(gatesText(rig.gates), "B-----");
  EXPECT_EQ(rig.teaching->phase(), TeachPhase::WaitingForBanner);
  rig.teaching->doTeach();
  rig.flags.statusShowGameGoal = false;  // the screen clears it once the banner is gone
  EXPECT_TRUE(rig.view.has("graph Teach/teach_aim.png"));
  EXPECT_EQ(rig.teaching->phase(), TeachPhase::Picture);
  EXPECT_FALSE(rig.isRetry);

  rig.teaching->continueTeach();  // the picture's OK
  EXPECT_TRUE(rig.view.has("hand"));
  EXPECT_FALSE(rig.view.has("text Free all the kittens to win!"));  // level 1: no panel
  ASSERT_EQ(rig.view.arrows.size(), 1u);
  // An arrow is still sent to the view on this level, but marked as not visible.
  EXPECT_FALSE(rig.view.arrows[0].visible);
  EXPECT_EQ(gatesText(rig.gates), "B-----");
  EXPECT_EQ(rig.teaching->phase(), TeachPhase::Text);

  // The level screen's first touch on the board.
  rig.flags.teachText = false;
  // The first touch ends the lesson: the hand goes away and the five groups closed since the
  // banner open again.
  rig.teaching->processTeach();
  EXPECT_EQ(gatesText(rig.gates), "BKOSEL");
  EXPECT_EQ(rig.teaching->phase(), TeachPhase::Playing);
  EXPECT_TRUE(rig.view.has("hideHand"));
}

TEST(LevelTeachingTest, ALevelWithoutRecordsPlaysAtTheEndOfTheBannerWithEveryInputOn) {
  TeachRig rig(2);
  rig.teaching->doTeach();
  EXPECT_EQ(rig.teaching->phase(), TeachPhase::Playing);
  EXPECT_EQ(gatesText(rig.gates), "BKOSEL");
  EXPECT_TRUE(rig.view.log.empty());
}

TEST(LevelTeachingTest, LevelSevenKeepsTheBoardOffUntilASkillIsPressed) {
  // This level has no picture step. One doTeach call brings up the arrow and leaves only the
  // skills on, with no continueTeach needed.
  TeachRig rig(7);
  rig.teaching->doTeach();
  EXPECT_EQ(gatesText(rig.gates), "---S--");
  ASSERT_EQ(rig.view.arrows.size(), 1u);
  const ArrowPlacement& a = rig.view.arrows[0];
  // Skill button 1 is at (100, 60) in the recording view, so the arrow stands 120 to its right and
  // 20 lower, at (220, 40).
  EXPECT_EQ(a.pos, (engine::Vec2{100 + 120, 60 - 20}));
  EXPECT_EQ(a.bob, ArrowBob::Left);
  EXPECT_EQ(a.rotation, -90);
  // The skill button's handler.
  rig.flags.teachText = false;
  rig.flags.teaching = false;
  rig.teaching->processTeach();
  EXPECT_EQ(gatesText(rig.gates), "BKOSEL");
}

TEST(LevelTeachingTest, BoosterTeachingLeavesOnlyThePointedButtonWorking) {
  for (int level : {11, 12, 13}) {
    SCOPED_TRACE(level);
    TeachRig rig(level);
    rig.teaching->doTeach();
    rig.teaching->continueTeach();
    // Levels 11, 12 and 13 teach slots 1, 2 and 3.
    const int slot = level - 10;
    EXPECT_EQ(gatesText(rig.gates), "------");
    // The booster group itself is off, so the one working button is switched on through the view,
    // slot by slot.
    EXPECT_TRUE(rig.view.has("slot " + std::to_string(slot) + " on"));
    ASSERT_EQ(rig.view.arrows.size(), 1u);
    // For slot 2 this is x = 400 + 140 - 20 = 520, with y 100 above the slot's 80.
    EXPECT_EQ(rig.view.arrows[0].pos, (engine::Vec2{400.0f + 70 * slot - 20, 180}));
    EXPECT_EQ(rig.view.arrows[0].rotation, 180);
  }
}

TEST(LevelTeachingTest, AskingForATextTeachingOnALevelWithoutOneChangesNothing) {
  TeachRig rig(2);
  rig.teaching->doTeach();
  rig.teaching->doTextTeach(true, {10, 10}, "left");
  EXPECT_EQ(rig.teaching->phase(), TeachPhase::Playing);
  EXPECT_EQ(gatesText(rig.gates), "BKOSEL");
  EXPECT_TRUE(rig.view.log.empty());
}

TEST(LevelTeachingTest, TheFirstChargedSkillOfATeachingLevelPointsAtItsButtonOnce) {
  TeachRig rig(8);
  rig.teaching->doTeach();
  rig.flags.teachText = false;
  rig.teaching->processTeach();
  // The opening lesson is over by now and put up no arrow, so the single arrow counted next comes
  // from this charge.
  rig.teaching->onSkillCharged(2);
  ASSERT_EQ(rig.view.arrows.size(), 1u);
  // Button 2 gets its arrow on the left, 120 before x 200, where button 1 has it on the right. The
  // bob direction turns with it.
  EXPECT_EQ(rig.view.arrows[0].pos, (engine::Vec2{200 - 120, 40}));
  EXPECT_EQ(rig.view.arrows[0].bob, ArrowBob::Right);
  EXPECT_EQ(gatesText(rig.gates), "---S--");
  // A second charge, even of another skill, must not start the lesson again.
  rig.teaching->onSkillCharged(1);
  EXPECT_EQ(rig.view.arrows.size(), 1u);
}

TEST(LevelTeachingTest, TheVideoOfferComesOnlyOnAndroidFromItsLevelWithAVideo) {
  struct Case {
    const char* name;
    bool android;
    int userLevel;
    bool video;
    bool mayOffer;
  };
  const Case cases[] = {
      {"android at 18 with a video", true, 18, true, true},
      {"below 18", true, 17, true, false},
      {"not android", false, 40, true, false},
      {"no video", true, 40, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int offers = 0;
    // Each seed gets a fresh teaching, view and generator, so one run adds at most one offer.
    // Fixed seeds make the total repeatable.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      engine::Random random(seed);
      bool banner = true, teachingOn = true, text = false;
      InputGates gates;
      RecordingView view;
      const ConfigTable config = makeDefaultConfig();
      TeachContext ctx;
      // The default config has no lesson for level 2, so a video entry cannot be mixed up with
      // teaching. The offer depends on userLevel, not on this number.
      ctx.level = 2;
      ctx.config = &config;
      ctx.android = c.android;
      ctx.userLevel = c.userLevel;
      ctx.videoAvailable = [&] { return c.video; };
      ctx.random = &random;
      LevelTeaching(TeachFlags{banner, teachingOn, text}, gates, view, ctx).doTeach();
      offers += view.has("video") ? 1 : 0;
    }
    if (c.mayOffer) {
      // One chance in three.
      EXPECT_GT(offers, 5);
      EXPECT_LT(offers, 40);
    } else {
      EXPECT_EQ(offers, 0);
    }
  }
}

}  // namespace
}  // namespace teach

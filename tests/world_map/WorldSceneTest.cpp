/*
 * Builds the map twice over: as a bare Map node from Map::createMap, and as a whole WorldScene
 * from openMap, whose host opens the dialogs. A scene test first prepares user, levels, saver and
 * the fake dialogs, then opens the map, because entry reads that state and acts on it at once.
 * Time moves on only through step, seconds or direct director ticks, so timers and walks can be
 * checked just before and just after they end. Results are read from both the live objects and the
 * saved keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/dialogs/MaskLayer.h"
#include "Conf/MotionTimes.h"
#include "Lib/UILoader.h"
#include "MapFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace map_test {
namespace {

using MapNodeTest = MapTest;
using WorldSceneTest = MapTest;

TEST_F(MapNodeTest, StartsWithTheFramesAroundTheSavedScrollAndEveryButtonOnTheLayout) {
  auto node = Map::createMap();
  for (int id = 1; id <= 14; ++id) EXPECT_EQ(node->frameSprite(id) != nullptr, id <= 3) << id;
  EXPECT_EQ(node->frameSprite(2)->getPosition().y, 980);
  EXPECT_EQ(node->frameSprite(3)->getPosition().x, 360);
  // The level number is the index, so 195 levels need 196 slots. Slot 0 is left out of the checks
  // below, and the lock list has the same extra slot.
  ASSERT_EQ(node->lvBtnList().size(), 196u);
  ASSERT_EQ(node->lockBtnList().size(), Config.MapLockInfo.size() + 1);
  for (int i = 1; i <= 195; ++i) ASSERT_TRUE(node->lvBtnList()[i]) << i;
  for (size_t i = 1; i < node->lockBtnList().size(); ++i) ASSERT_TRUE(node->lockBtnList()[i]);
  // The user data holds weak links to the lock button and the flag, so each has to be locked
  // before use. They must point at the very objects this node built.
  EXPECT_EQ(user->mapLock[1].lock.lock(), node->lockBtnList()[1]);
  EXPECT_TRUE(user->userFlag.lock());
  EXPECT_FALSE(user->userFlag.lock()->isVisible());
}

TEST_F(MapNodeTest, TheButtonsFollowOneRoadUpTheMapAndStayClearOfEachOther) {
  auto node = Map::createMap();
  for (int i = 1; i <= 195; ++i) {
    const engine::Vec2 p = node->levelButtonPosition(i);
    EXPECT_GE(p.x, 60) << i;
    EXPECT_LE(p.x, 660) << i;
    // Below the map's top, less the top bar, so the last level shows when scrolled up.
    EXPECT_LE(p.y, 8800 - 160) << i;
    EXPECT_GE(p.y, 100) << i;
    // Starting at i + 1 measures each pair once, neighbours or not, so a road that winds back
    // close to an earlier stretch is caught as well.
    for (int j = i + 1; j <= 195; ++j) {
      const engine::Vec2 q = node->levelButtonPosition(j);
      EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 70) << i << " and " << j;
    }
  }
  EXPECT_LT(node->levelButtonPosition(1).y, node->levelButtonPosition(195).y);
}

TEST_F(MapNodeTest, ALateLoadOfAFrameNoLongerPresentIsDropped) {
  auto node = Map::createMap();
  node->preloadMap(-621 - 720 * 2);  // frames 4..6 asked for, 1 freed
  node->preloadMap(0);               // back before the pictures arrived: 4..6 freed again
  // No frame has run since the two preloads, so the pictures asked for first can only arrive now,
  // when frames 4..6 are no longer wanted.
  step(2);
  for (int id = 1; id <= 14; ++id) {
    EXPECT_EQ(node->frameSprite(id) != nullptr, node->frameWindow().present(id)) << id;
  }
  EXPECT_EQ(node->frameSprite(4), nullptr);
  EXPECT_EQ(textures->textureForKey(Map::framePicture(4)), nullptr) << "its picture is let go";
  EXPECT_NE(node->frameSprite(1), nullptr) << "asked for again and shown once";
  // Frame sprites are the children at z order -1. Counting them shows a frame 1 that was added
  // twice, which the pointer check above would miss.
  int frameSprites = 0;
  for (const auto& child : node->getChildren()) frameSprites += child->getLocalZOrder() == -1;
  EXPECT_EQ(frameSprites, 3);
}

TEST_F(MapNodeTest, ButtonsShowTheirLevelsState) {
  // Passing three levels leaves level 4 open and level 5 locked. Level 1 keeps its three stars,
  // while 2 and 3 are overwritten to cover one star and none.
  passLevels(3);
  levels.at(2).star = 1;
  levels.at(3).star = 0;
  auto node = Map::createMap();
  node->updateLvPoints();
  auto marks = [&](int level) { return node->lvBtnList()[level]->getChildByName("Marks"); };
  auto count = [&](int level, const char* what) {
    int n = 0;
    // Counts only unnamed sprites whose frame matches. Named children such as LevelNumber are
    // skipped, and a child that is no sprite casts to null and adds 0.
    for (const auto& c : marks(level)->getChildren()) {
      auto sprite = std::dynamic_pointer_cast<engine::Sprite>(c);
      n += sprite && c->getName().empty() && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame()->name == what;
    }
    return n;
  };
  EXPECT_EQ(count(1, "dtgk_xing_zhong.png"), 3);
  EXPECT_EQ(count(2, "dtgk_xing_zhong.png"), 1);
  EXPECT_EQ(count(3, "dtgk_xing_zhong.png"), 0);
  EXPECT_TRUE(marks(3)->getChildByName("LevelNumber")) << "a passed level without stars";
  EXPECT_TRUE(marks(4)->getChildByName("LevelNumber")) << "the open level";
  EXPECT_FALSE(marks(5)->getChildByName("LevelNumber")) << "locked: no number";
  EXPECT_FALSE(node->lvBtnList()[5]->isEnabled());
  EXPECT_TRUE(node->lvBtnList()[4]->isEnabled());
  EXPECT_EQ(marks(5)->getChildrenCount(), 1u) << "only the mode icon";
}

TEST_F(WorldSceneTest, OrdinaryEntryPutsTheNodeBackAndPopsTheAvatarOverTheLevel) {
  // Nine passed levels make level 10 the current one, which is where the flag is expected.
  passLevels(9);
  user->FirstEnter = false;
  WorldScene& scene = openMap();
  Map* node = scene.mapNode();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->getParent(), &scene);
  EXPECT_EQ(node->getLocalZOrder(), 10);
  EXPECT_TRUE(scene.gameStart());
  EXPECT_TRUE(node->currentLevelEmitter());
  seconds(1);
  const auto& flag = node->userFlag();
  EXPECT_TRUE(flag->isVisible());
  EXPECT_NEAR(flag->getPositionX(), node->levelButtonPosition(10).x, 0.5);
  // The height has a far wider tolerance than the x: the flag may be 67 to 93 points above the
  // button.
  EXPECT_NEAR(flag->getPositionY(), node->levelButtonPosition(10).y + 80, 13);
  EXPECT_EQ(user->LastLevel, 10) << "from the title";
  EXPECT_TRUE(scene.keyboardEnabled());
}

TEST_F(WorldSceneTest, FirstStartWithoutAStoryPanelOpensLevelOne) {
  ASSERT_TRUE(user->FirstEnter);
  WorldScene& scene = openMap();
  EXPECT_EQ(saver->readBool("FirstEnter"), false);
  // With no Story panel registered there is no page to show, so the start goes straight on to
  // opening level 1.
  EXPECT_EQ(scene.currentStory(), -1);
  seconds(1.0);
  EXPECT_FALSE(levels.at(1).locked);
  EXPECT_EQ(saver->readBool("L1Locked"), false);
  // The level is unlocked in the data within the first second. Its button and the flag are checked
  // only after 2.5 seconds in all.
  seconds(1.5);
  EXPECT_TRUE(scene.mapNode()->lvBtnList()[1]->isEnabled());
  EXPECT_NEAR(scene.mapNode()->userFlag()->getPositionY(),
              scene.mapNode()->levelButtonPosition(1).y + 100, 13);
}

TEST_F(WorldSceneTest, StoryPagesTurnOnEachTouchAndTheLastStartsLevelOne) {
  registerFake("Story", false);
  WorldScene& scene = openMap();
  ASSERT_EQ(scene.currentStory(), 1);
  const size_t pages = Config.Story.front().size();
  EXPECT_FALSE(scene.keyboardEnabled());
  auto& dispatch = engine::director().eventDispatcher();
  // Page n must be up before touch n, and the count of shows must equal n, so a touch that turned
  // two pages or none fails here. Pages count from 1, the configured texts from 0.
  for (size_t page = 1; page <= pages; ++page) {
    EXPECT_EQ(fake("Story")->shows.size(), page);
    EXPECT_EQ(fake("Story")->shows.back().text, Config.Story.front()[page - 1].Text);
    dispatch.touchBegan({300, 600});
    dispatch.touchEnded({300, 600});
    step(1);
  }
  EXPECT_EQ(scene.currentStory(), -1);
  EXPECT_TRUE(scene.keyboardEnabled());
  seconds(1);
  EXPECT_FALSE(levels.at(1).locked);
}

TEST_F(WorldSceneTest, AWalkOpensTheNewLevelsEntryAtItsEnd) {
  passLevels(10);
  user->FirstEnter = false;
  user->moveForward = true;
  registerFake("EnterDlg", false);
  WorldScene& scene = openMap("GameScene");
  EXPECT_TRUE(scene.walking()) << "the walk mask keeps the map shut";
  // The two waits bracket the end of the walk: no dialog 0.1 seconds before it, the dialog 0.1
  // seconds after.
  seconds(kWalkSeconds - 0.1);
  EXPECT_EQ(scene.host()->dialog("EnterDlg"), nullptr);
  seconds(0.2);
  ASSERT_TRUE(scene.host()->dialog("EnterDlg"));
  EXPECT_EQ(fake("EnterDlg")->shows.front().level, 11);
  EXPECT_EQ(scene.host()->dlgNest(), 1) << "the host counts the entry dialog";
  EXPECT_FALSE(scene.walking());
  EXPECT_FALSE(user->moveForward);
  EXPECT_EQ(saver->readInt("LastLevel"), 11);
}

TEST_F(WorldSceneTest, APaidLockStillShutAtEntryOpens) {
  passLevels(45);
  user->Level = 45;
  levels.at(46).locked = true;
  user->FirstEnter = false;
  user->saveInt("CurrentLock", 1);
  // Only 100 seconds of the wait have gone, far less than the 86400 that end it in the countdown
  // test. The paid flag alone can open this lock.
  user->saveInt("UnlockStartTime", now() - 100);
  user->saveBool("MapLock1Unlocked", true);  // paid; the game ended before the lock opened
  WorldScene& scene = openMap();
  EXPECT_EQ(user->Level, 46);
  EXPECT_EQ(saver->readInt("Level"), 46);
  // -1 stands for no lock and no running countdown, so the next entry does not open the same lock
  // again.
  EXPECT_EQ(saver->readInt("CurrentLock"), -1);
  EXPECT_EQ(saver->readInt("UnlockStartTime"), -1);
  EXPECT_EQ(saver->readBool("L46Locked"), false);
  EXPECT_FALSE(scene.mapNode()->lockBtnList()[1]->isEnabled());
  seconds(2.5);
  EXPECT_NEAR(scene.mapNode()->userFlag()->getPositionX(),
              scene.mapNode()->levelButtonPosition(46).x, 0.5);
}

TEST_F(WorldSceneTest, LivesAwayAreCreditedWhenTheMapIsBuilt) {
  user->FirstEnter = false;
  user->saveInt("Life", 2);
  // A life takes 1800 seconds. 3700 seconds give two lives, 2 + 2 = 4, and leave 100 seconds over.
  // The saved time becomes now - 100, and the label shows 1800 - 100 = 1700 seconds, or 28:20.
  user->saveInt("LifeConsumeTime", now() - 3700);
  WorldScene& scene = openMap();
  EXPECT_EQ(user->Life, 4);
  EXPECT_EQ(saver->readInt("Life"), 4);
  EXPECT_EQ(saver->readInt("LifeConsumeTime"), kEpoch - 100);
  EXPECT_EQ(scene.host()->lifeNumLabel()->getString(), "4");
  EXPECT_EQ(scene.host()->lifeRecoverTmLabel()->getString(), "28:20");
  seconds(1);
  EXPECT_EQ(scene.host()->lifeRecoverTmLabel()->getString(), "28:19");
}

TEST_F(WorldSceneTest, ATickAfterAStoppedLoopCreditsEveryWholePeriod) {
  user->FirstEnter = false;
  WorldScene& scene = openMap();
  user->Life = 1;
  // Three whole periods and 10 seconds: 1 + 3 = 4 lives, still below the full 5, so the remainder
  // keeps counting. 1790 seconds are left, shown as 29:50.
  user->LifeConsumeTime = now() - 1800 * 3 - 10;  // as if the loop had stopped that long
  scene.updateLife();
  EXPECT_EQ(user->Life, 4);
  EXPECT_EQ(saver->readInt("LifeConsumeTime"), now() - 10);
  EXPECT_EQ(scene.host()->lifeRecoverTmLabel()->getString(), "29:50");
}

TEST_F(WorldSceneTest, UnlimitedLivesShowTheSignAndEndWithFullLives) {
  user->FirstEnter = false;
  WorldScene& scene = openMap();
  user->Life = 2;
  scene.setUnlimitedLife(2);
  EXPECT_EQ(saver->readInt("UnlimitedLifeTM"), 7200);
  EXPECT_TRUE(scene.host()->unlimitedImg()->isVisible());
  EXPECT_FALSE(scene.host()->lifeNumLabel()->isVisible());
  EXPECT_EQ(user->Life, 5);
  // The argument is in hours and adds to the running time: 7200 + 1800 = 9000 seconds. The label
  // shows these 2.5 hours as 3.
  scene.setUnlimitedLife(0.5);  // a wheel gift of 30 minutes on top
  EXPECT_EQ(saver->readInt("UnlimitedLifeTM"), 9000);
  scene.updateLife();
  EXPECT_EQ(scene.host()->lifeRecoverTmLabel()->getString(), "3 Hours");
  // The elapsed time now equals the duration exactly, which must already count as over. Life is
  // lowered to 3 so that the 5 below proves a refill.
  user->saveInt("UnlimitedLifeStartTM", now() - 9000);
  user->Life = 3;
  scene.updateLife();
  EXPECT_EQ(saver->readBool("UnlimitedLife"), false);
  EXPECT_EQ(saver->readInt("UnlimitedLifeTM"), -1);
  EXPECT_EQ(user->Life, 5);
  EXPECT_FALSE(scene.host()->unlimitedImg()->isVisible());
}

TEST_F(WorldSceneTest, DialogsOpenThroughTheHostTheirCountNeverBelowZero) {
  user->FirstEnter = false;
  WorldScene& scene = openMap();
  WorldSceneUI& host = *scene.host();
  host.showBuyLifeDlg();  // none registered: nothing opens, nothing is counted
  EXPECT_EQ(host.dlgNest(), 0);
  EXPECT_EQ(host.maskLayer(), nullptr);

  registerFake("BuyLifeDlg");
  host.showBuyLifeDlg();
  EXPECT_EQ(host.dlgNest(), 1);
  EXPECT_FALSE(scene.keyboardEnabled());
  fake("BuyLifeDlg")->close();
  EXPECT_EQ(host.dlgNest(), 0);
  EXPECT_TRUE(scene.keyboardEnabled());
  EXPECT_EQ(host.maskLayer(), nullptr);
  // The count must stop at 0. At -1, the next dialog to open would bring it only to 0, as if none
  // were open.
  host.removeDlgNest();  // a dialog that closes twice
  EXPECT_EQ(host.dlgNest(), 0);
  EXPECT_TRUE(scene.keyboardEnabled());

  // Registered first, so its absence below can only come from the open BuyLifeDlg and not from a
  // missing dialog.
  registerFake("NewEpisodeStartDlg");
  host.showBuyLifeDlg();
  host.showNewEpisodeStartDlg();  // skipped while another dialog is open
  EXPECT_EQ(host.dialog("NewEpisodeStartDlg"), nullptr);
}

TEST_F(WorldSceneTest, EpisodeCountdownFeedsTheUnlockDialogAndEndsWithTheNewEpisode) {
  passLevels(45);
  user->Level = 45;
  user->FirstEnter = false;
  user->saveInt("CurrentLock", 1);
  user->saveInt("UnlockStartTime", now() - 3600);
  registerFake("UnlockDlg");
  registerFake("NewEpisodeStartDlg");
  WorldScene& scene = openMap("GameScene");
  WorldSceneUI& host = *scene.host();
  host.doLockBtnClick(1);
  ASSERT_TRUE(host.dialog("UnlockDlg"));
  seconds(1);
  // 3601 seconds have passed of 86400. The 82799 left are 0 days, 22 hours and 59 minutes 59
  // seconds, and the started minute counts as whole, hence 60.
  EXPECT_EQ(fake("UnlockDlg")->countdown, "0,22,60");
  // A full day has now passed, so the next tick ends the wait. The unlock dialog has to go first,
  // since the new episode dialog is skipped while another is open; the count is then 1, not 2.
  user->UnlockStartTime = now() - 86400;
  seconds(1);
  EXPECT_FALSE(fake("UnlockDlg")->isShown()) << "taken away at once";
  ASSERT_TRUE(host.dialog("NewEpisodeStartDlg"));
  EXPECT_EQ(host.dlgNest(), 1);
}

TEST_F(WorldSceneTest, AFlingGlidesOnAfterTheReleaseAndADragPastTheEdgeStops) {
  user->FirstEnter = false;
  WorldScene& scene = openMap();
  Map& node = *scene.mapNode();
  auto& dispatch = engine::director().eventDispatcher();
  dispatch.touchBegan({360, 900});
  // Fifteen moves of 20 points, one a frame, make 300 points in a quarter second. The map follows
  // the finger down to -300.
  for (int i = 1; i <= 15; ++i) {
    dispatch.touchMoved({360, 900.f - i * 20});
    step(1);
  }
  dispatch.touchEnded({360, 600});
  const float released = node.getPositionY();
  EXPECT_NEAR(released, -300, 0.5);
  // The position is saved at the release, before the glide has moved the map any further.
  EXPECT_EQ(saver->readFloat("MapY"), released);
  seconds(1);
  // 300 points in a quarter second: 12 a frame, then 10, 8, 6, 4 and 2 more.
  EXPECT_NEAR(node.getPositionY(), released - 30, 0.5) << "the fling glides on";
  const float stopped = node.getPositionY();
  seconds(1);
  EXPECT_EQ(node.getPositionY(), stopped) << "and comes to rest";
  EXPECT_LE(node.frameWindow().presentCount(), 5);

  dispatch.touchBegan({360, 200});
  // From -330 a drag of 1050 points would carry the map to 720, so the result of 0 shows the clamp
  // at work.
  dispatch.touchMoved({360, 1250});
  dispatch.touchEnded({360, 1250});
  EXPECT_EQ(node.getPositionY(), 0) << "the bottom edge stays at the bottom";
}

TEST_F(WorldSceneTest, TheFirstPassOfARatingLevelAsksOnceAndHoldsTheWalk) {
  const int rateLevel = Config.RateLevels.front();
  passLevels(rateLevel);
  user->FirstEnter = false;
  user->LevelFirstPass = true;
  user->moveForward = true;
  registerFake("RateDlg");
  WorldScene& scene = openMap("GameScene");
  seconds(0.2);
  ASSERT_TRUE(scene.host()->dialog("RateDlg"));
  EXPECT_TRUE(engine::director().isPaused());
  EXPECT_EQ(saver->readBool("ShowRate1"), false);
  // Taken after the pause has set in, so the exact comparison after 120 more ticks fails on the
  // slightest movement.
  const engine::Vec2 before = scene.mapNode()->userFlag()->getPosition();
  for (int i = 0; i < 120; ++i) {
    engine::director().tick(engine::Director::kFrameInterval);
  }
  EXPECT_EQ(scene.mapNode()->userFlag()->getPosition().y, before.y) << "the walk waits";
  scene.resumeGame();
  // The walk needs its whole length after the resume, because the paused ticks did not count
  // towards it.
  seconds(kWalkSeconds + 0.1);
  EXPECT_NEAR(scene.mapNode()->userFlag()->getPositionX(),
              scene.mapNode()->levelButtonPosition(rateLevel + 1).x, 0.5);
}

TEST_F(WorldSceneTest, LevelTapsOpenEntryOrBuyLivesAndADragCancelsThem) {
  passLevels(4);
  user->FirstEnter = false;
  registerFake("EnterDlg", false);
  registerFake("BuyLifeDlg");
  WorldScene& scene = openMap();
  WorldSceneUI& host = *scene.host();
  // A tap that ends a drag is swallowed and clears the mark, so the same call right after it opens
  // the entry.
  scene.setTouchMoved(true);
  host.doLvEnter(3);
  EXPECT_EQ(host.dialog("EnterDlg"), nullptr);
  EXPECT_FALSE(scene.touchMoved());
  host.doLvEnter(3);
  ASSERT_TRUE(host.dialog("EnterDlg"));
  EXPECT_EQ(gCurrentLevel, 3);
  user->Life = 0;
  host.doLvEnter(4);
  EXPECT_TRUE(host.dialog("BuyLifeDlg"));
  // Still one show: without lives the tap on level 4 went to BuyLifeDlg and did not reach the
  // entry dialog.
  EXPECT_EQ(fake("EnterDlg")->shows.size(), 1u);
}

}  // namespace
}  // namespace map_test

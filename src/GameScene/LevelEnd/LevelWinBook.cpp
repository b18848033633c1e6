/*
 * Books a won level into the player's saved progress and gathers the same changes in a table for
 * the server. The order matters: the old record is compared with the result before it is
 * overwritten, and the lock of an episode is settled before the player may move on. The saves are
 * made without flushing and go out together at the end, as does the server table. A level without
 * a record leaves early, with only its stars worked out.
 */
#include "GameScene/LevelEnd/LevelWinBook.h"

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/services/Analytics.h"
#include "Common/services/PushService.h"
#include "GameScene/LevelEnd/ScoreReport.h"
#include "GameScene/Lives/LevelLives.h"
#include "GameScene/Rules/Scoring.h"
#include "Lib/Log.h"
#include "engine/base/Clock.h"

namespace {

// Every write of the win waits for the one flush at its end.
constexpr SaveFlags kMirrored{.upload = true, .noFlush = true};
// For the returned life and the high score, which are saved without the upload flag.
constexpr SaveFlags kLocal{.upload = false, .noFlush = true};

// Lock levels at or below this one count as ordinary levels.
constexpr int kFirstLockLevel = 30;

}  // namespace

// Returns the lock's place in MapLockInfo counted from 1, so that 0 can mean no lock: a match at
// index 2 gives 3. If two entries name the level, the later one wins.
int episodeLockOf(const User& user, int level) {
  if (level <= kFirstLockLevel) return 0;
  int lock = 0;
  const auto& locks = user.config().MapLockInfo;
  for (size_t i = 0; i < locks.size(); ++i) {
    if (locks[i].Level == level) lock = static_cast<int>(i) + 1;
  }
  return lock;
}

WinBook bookLevelWin(const LevelResult& result, WinServices& s) {
  User& user = s.user;
  GameSaver& saver = user.saver();
  LevelList& levels = user.levels();
  const int n = result.level;
  WinBook book;
  // The stars of the score the level ended with, not of the last frame's roll.
  book.lvStarNum =
      board::starsForScore(result.score, result.star1Score, result.star2Score, result.star3Score);
  if (!levels.has(n)) {
    Log::e("level end: level %d has no record; nothing is booked", n);
    return book;
  }

  if (s.lives) book.lifeGivenBack = s.lives->giveBackLife(kLocal);

  LevelRecord& record = levels.at(n);
  // Taken before the pass is saved below. The later steps use this copy, since the record no
  // longer tells a first win from a repeat.
  book.firstPass = !record.passed;
  const std::string starKey = levelStarKey(n);
  if (book.firstPass) {
    saveLevelPassed(saver, levels, n, true, kMirrored);
    book.serverTable[levelPassedKey(n)] = true;
    user.LevelFirstPass = true;
    if (result.petMode)
      user.saveInt("SaveBabyNum", user.SaveBabyNum + result.goalNumTotal, kMirrored);
    user.saveInt("UseSkillNum", user.UseSkillNum + result.useSkillNum, kMirrored);
    user.saveInt("ShootBubbleNum", user.ShootBubbleNum + result.collectableBubbleNum, kMirrored);
    if (s.analytics) {
      s.analytics->recPlayerLevel(n);
      s.analytics->recFirstPassStars(n, book.lvStarNum);
    }
    saveLevelStar(saver, levels, n, book.lvStarNum, kMirrored);
    user.StarNum += book.lvStarNum;
    // Comes after the total was raised, so the report for levels 15, 30 and so on includes the
    // stars just won.
    if (n % 15 == 0 && s.analytics) s.analytics->recStarsCollected(n, user.StarNum);
  } else if (book.lvStarNum > record.star) {
    // A repeat adds only the gain: going from 2 stars to 3 adds 1. The old count is needed for
    // this, so the total is raised before the new stars are saved.
    user.StarNum += book.lvStarNum - record.star;
    saveLevelStar(saver, levels, n, book.lvStarNum, kMirrored);
  }

  const int lock = episodeLockOf(user, n);
  // Level 0 of the lock numbering means no lock, so it is tested before the number is used as an
  // index.
  const bool lockOpen = lock != 0 && user.MapLockUnlocked[lock];
  // The first win at a closed lock starts the wait instead of moving the player on. A repeat win
  // does not restart the clock.
  if (lock != 0 && book.firstPass && !lockOpen) {
    const int64_t t = s.clock.epochSeconds();
    user.saveInt("UnlockStartTime", t, kMirrored);
    user.saveInt("CurrentLock", lock, kMirrored);
    user.ShowEpisodeLockDlg = true;
    book.lockWaitStarted = true;
    if (s.push)
      s.push->setEpisodeUnlockNotification("New Episode Unlocked!", "Continue the rescue!");
  }
  // A lock that is already open stands in no one's way: its level moves the player on.
  const bool ordinary = lock == 0 || lockOpen;
  // The last level has no next one to open. Otherwise a first win at level 12 stores 13 as the
  // current level and unlocks it, both in the save and in the server table.
  if (ordinary && book.firstPass && n < user.config().LEVEL_TOTAL) {
    user.moveForward = true;
    user.saveInt("Level", n + 1, kMirrored);
    saver.saveBool(levelLockedKey(n + 1), false, kMirrored);
    book.serverTable["Level"] = n + 1;
    book.serverTable[levelLockedKey(n + 1)] = false;
    book.movedOn = true;
  }

  // An equal score is not a new record. On Android the score also goes into the server table, and
  // straight to the server for a player with a FacebookID.
  if (result.score > record.highScore) {
    book.newHighScore = true;
    saveLevelHighScore(saver, levels, n, static_cast<int>(result.score), kLocal);
    if (s.android) {
      book.serverTable[levelHighScoreKey(n)] = result.score;
      if (!user.FacebookID.empty() && s.server)
        s.server->submitScore(user.FacebookID, n, result.score);
    }
  }
  book.serverTable[starKey] = book.lvStarNum;
  // Sent once, after the last entry has been added to the table.
  if (!user.FacebookID.empty() && s.server)
    s.server->saveMultiData(user.FacebookID, book.serverTable);
  if (s.analytics) s.analytics->recFinishLevel(n);
  // The saves above were all marked noFlush, so a new step that saves something belongs before
  // this line.
  saver.flush();
  return book;
}

/*
 * Plays a level without a screen and sums up batches of such plays. prepare has to succeed first,
 * because it installs the caches and level data that the rest reads. playLevel then steps a
 * HeadlessLevel frame by frame: when mayFire agrees, sweepAims lists the landing cells within
 * reach with their values, chooseAim picks one, and the shot goes through the game's own guide
 * line and shoot calls. summarize turns the results into wins and score percentiles, and the two
 * line functions print them.
 */
#include "Bot/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>

#include "Bot/AimChoice.h"
#include "Bot/HeadlessLevel.h"
#include "Conf/Config.h"
#include "Conf/DesignSize.h"
#include "Conf/LevelData.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/AimGate.h"
#include "GameScene/Rules/AimPath.h"
#include "GameScene/Rules/BoardGrid.h"
#include "GameScene/Rules/Connectivity.h"
#include "GameScene/Rules/Matching.h"
#include "GameScene/Rules/Scoring.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SearchPaths.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace bot {
namespace {

using board::BubbleType;
using board::GridCell;

// What stays for the whole process: the headless screen and its caches.
struct Engine {
  // Members are destroyed in reverse order, so the caches go before the renderer and the search
  // paths they were built from.
  engine::SearchPaths paths;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::SpriteFrameCache> frames;
  std::unique_ptr<engine::AnimationCache> animations;
};

Engine& theEngine() {
  static Engine e;
  return e;
}

// Popped + dropped + goal items of a shot of `colour` that lands in `landing`.
int shotValue(const board::BoardView& view, GridCell landing, int colour) {
  // A colour that isBubbleColor rejects is worth 0 wherever it lands.
  if (!board::isBubbleColor(colour)) return 0;
  // The trial runs on a private copy, so the takes below leave the real board alone.
  board::BoardGrid grid;
  view.forEachBubble([&](GridCell c, const board::BoardBubble& b) {
    board::BoardBubble copy = b;
    copy.removed = false;
    grid.place(c, copy);
  });
  board::BoardBubble shot;
  shot.color = colour;
  if (!grid.place(landing, shot)) return 0;
  const board::MatchResult match = board::findMatchedBubbles(grid, landing, colour, 0);
  if (!match.bubbleMatched) return 0;
  int value = 0;
  for (const auto& entry : match.bubbleMatchTable) {
    const board::BoardBubble* b = grid.at(entry.cell);
    if (!b || !entry.counted) continue;
    // A matched animal or star bubble counts 2, any other 1. Three matched bubbles with one animal
    // among them give 4.
    value += 1 + ((b->type == BubbleType::ANIMAL_BUBBLE || b->star) ? 1 : 0);
    // Matched bubbles have to leave the grid before planDrop, which looks for what hangs loose
    // without them.
    grid.take(entry.cell);
  }
  for (const GridCell c : board::planDrop(grid).loose) {
    const board::BoardBubble* b = grid.at(c);
    // A loose animal also counts 2, but a loose star bubble only 1, unlike in the match above.
    value += 1 + (b && b->type == BubbleType::ANIMAL_BUBBLE ? 1 : 0);
  }
  return value;
}

// Touch points swept across the upper half-plane, deduplicated by landing cell.
std::vector<Candidate> sweepAims(const GameLogic& logic) {
  std::vector<Candidate> found;
  const engine::Vec2 from = logic.readyBubblePos;
  const int colour = logic.readyBubble ? logic.readyBubble->color : board::NoColor;
  for (int degrees = 12; degrees <= 168; ++degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    // Solves from.y + sin(a) * reach >= TouchBottom + 20 for reach, with 400 as the least. If that
    // line lies 150 above the bubble, 12 degrees needs about 721, while 90 degrees needs 150 and
    // takes 400.
    const double reach = std::max(400.0, (GameConfig::TouchBottom + 20 - from.y) / std::sin(a));
    const engine::Vec2 touch{static_cast<float>(from.x + std::cos(a) * reach),
                             static_cast<float>(from.y + std::sin(a) * reach)};
    board::AimSetup setup;
    setup.readyPos = from;
    setup.target = board::touchToGameRect(touch, kDesignWidth);
    setup.topY = logic.getTopBubbleY();
    setup.poolCapacity = 0;
    const board::AimPath path = board::aimAtTouch(logic.aimGate(touch.y), logic.boardView(), setup);
    if (!path.ok) continue;
    const bool seen = std::any_of(found.begin(), found.end(), [&](const Candidate& c) {
      return c.landing == path.landingCell;
    });
    // The lowest angle that reaches a cell supplies its touch point. Leaving here also keeps
    // shotValue, which copies the board, to one run per cell.
    if (seen) continue;
    found.push_back({touch, path.landingCell,
                     shotValue(logic.boardView(), path.landingCell, colour),
                     landsByDeath(logic.boardView(), path.landingCell)});
  }
  return found;
}

// True when a shot is left and no shot, move, colour change or removal is in progress. No touch is
// chosen yet, so the gate is asked about a point 100 above TouchBottom; sweepAims asks again with
// each real height.
bool mayFire(const GameLogic& g) {
  return g.readyBubble && !g.bubbleShot && g.canShootBubble && !g.changingBubble &&
         !g.bubblesMoving && !g.bubblesMovingUp && !g.initMoving && !g.changingColor &&
         !g.changingSkillBubble && g.removeCount == 0 && !g.levelComplete && g.bubbleNum > 0 &&
         board::canAim(g.aimGate(GameConfig::TouchBottom + 100));
}

// With --boosters: a charged skill goes into the ready bubble before the aim.
void useChargedSkill(GameLogic& g) {
  // btnSkillUsed blocks a second skill until the game clears it.
  if (g.btnSkillUsed || !g.bubbleSwitchable()) return;
  for (int i = 1; i <= 4; ++i) {
    auto& button = g.skillBtnTable[static_cast<size_t>(i - 1)];
    if (!button.offered || !button.charged) continue;
    button.charged = false;
    g.btnSkillUsed = true;
    ++g.useSkillNum;
    // The lowest charged button wins and the search ends: button 1 passes 401, button 4 passes
    // 404.
    g.changeShootBubbleToSkillBubble(400 + i);
    return;
  }
}

}  // namespace

bool prepare(const std::string& resDir, std::string& error) {
  Engine& e = theEngine();
  engine::Director& d = engine::director();
  d.reset();
  // The renderer doubles as the "already built" mark. A failed createHeadless leaves it null, so a
  // later call tries again.
  if (!e.renderer) {
    e.paths.add(resDir);
    e.renderer = engine::SdlRenderer::createHeadless(72, 128, error);
    if (!e.renderer) return false;
    e.textures = std::make_unique<engine::TextureCache>(*e.renderer, e.paths);
    e.frames = std::make_unique<engine::SpriteFrameCache>(*e.textures);
    e.animations = std::make_unique<engine::AnimationCache>();
    e.frames->addSpriteFramesWithFile("Tex/gamesceneui.json");
  }
  // The director gets raw pointers while Engine keeps ownership. They are handed over on each call
  // because of the reset above.
  d.setTextureCache(e.textures.get());
  d.setSpriteFrameCache(e.frames.get());
  d.setAnimationCache(e.animations.get());
  d.setFrameSize(72, 128);
  d.setDesignResolution(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
  // Uses the resDir of this call, even when the search paths still hold the first one.
  loadLevelData(resDir);
  if (levelData().levelTotal() <= 0) {
    error = "no level data under " + resDir;
    return false;
  }
  return true;
}

bool levelExists(int level) {
  // The range test comes first, so isLevelStartable is asked only about numbers within the data.
  return level >= 1 && level <= levelData().levelTotal() && isLevelStartable(level);
}

int levelTotal() {
  return levelData().levelTotal();
}

PlayResult playLevel(const PlayOptions& options) {
  PlayResult result;
  result.level = options.level;
  result.seed = options.seed;
  HeadlessLevel headless(options.level, options.seed);
  GameLogic* logic = &headless.logic();
  // The overrides come before the counters below are read, so shotsGiven and shotsSpent are
  // measured from the overridden number of shots.
  if (options.shots > 0) logic->bubbleNum = options.shots;
  if (options.oneStar > 0) logic->star1Score = options.oneStar;
  if (options.floorAway) logic->star1Score = 0;
  engine::Random choice(options.seed ^ 0x5eedb07ULL);  // the bot's own draws
  result.shotsGiven = logic->bubbleNum;
  const int sheetShots = logic->bubbleNum;
  int fewestLeft = logic->bubbleNum;
  int lastShots = logic->bubbleNum;
  const int maxFrames = static_cast<int>(options.maxSeconds * 60);
  int frame = 0;
  for (; frame < maxFrames; ++frame) {
    // levelComplete alone does not end the loop: a win plays on through its reward phase until
    // levelEndBooked.
    if (logic->levelEndBooked || (logic->levelComplete && logic->gameFail)) break;
    if (!logic->levelComplete && logic->bubbleNum > lastShots) {
      // Only rises are added. With 20 shots at the start, a fall to 15 and then a rise to 18 make
      // shotsGiven 23.
      result.shotsGiven += logic->bubbleNum - lastShots;
    }
    lastShots = logic->bubbleNum;
    if (!logic->gameWin) fewestLeft = std::min(fewestLeft, logic->bubbleNum);
    // A goalScore of 0 stands for "win not recorded yet". The line above skips the winning frame,
    // so min takes its count in here: 20 shots, 4 at the fewest and 6 now give 20 - 4 = 16 spent.
    if (logic->gameWin && result.goalScore == 0) {
      result.goalScore = logic->score;
      result.shotsSpent = sheetShots - std::min(fewestLeft, logic->bubbleNum);
    }
    if (mayFire(*logic)) {
      // The skill changes the ready bubble, so it has to come before sweepAims reads that bubble's
      // colour.
      if (options.boosters) useChargedSkill(*logic);
      const auto aim = chooseAim(sweepAims(*logic), options.policy, choice);
      if (aim) {
        // Cleared for each aim, so a count from an earlier guide line does not carry over.
        logic->simCount = 0;
        if (logic->simGuideLine(aim->touch)) {
          logic->hideGuideLine();
          // Only a shot the game accepts is counted; otherwise the bot aims again on a later frame
          // that allows it.
          if (logic->shootBubble(aim->touch)) ++result.shotsFired;
        }
      }
    }
    // Runs whether or not a shot was fired, since the level moves on only through this call.
    headless.frame();
  }
  result.virtualSeconds = frame / 60.0;
  result.won = logic->levelEndBooked;
  // Running out of frames leaves this false, which resultLine prints as "(stuck)" after "lost".
  result.ended = logic->levelEndBooked || (logic->levelComplete && logic->gameFail);
  result.score = logic->score;
  result.skillsUsed = logic->useSkillNum;
  result.stars = result.won ? logic->lvStarNum
                            : board::starsForScore(logic->score, logic->star1Score,
                                                   logic->star2Score, logic->star3Score);
  return result;
}

std::string resultLine(const PlayResult& r) {
  std::ostringstream out;
  out << "level " << r.level << " seed " << r.seed << ' ' << (r.won ? "won" : "lost") << " score "
      << r.score << " stars " << r.stars << " shots " << r.shotsFired << '/' << r.shotsGiven;
  if (!r.ended) out << " (stuck)";
  return out.str();
}

Summary summarize(const std::vector<PlayResult>& results) {
  Summary s;
  s.plays = static_cast<int>(results.size());
  std::vector<long long> scores;
  for (const auto& r : results) {
    s.wins += r.won ? 1 : 0;
    scores.push_back(r.score);
  }
  std::sort(scores.begin(), scores.end());
  // Nearest rank: the smallest score at or above the share p of the plays.
  auto percentile = [&](double p) -> long long {
    // Besides having no answer, an empty list would give clamp an upper bound below its lower one,
    // which is undefined.
    if (scores.empty()) return 0;
    // With 7 plays, 0.2 gives 1.4 and so the 2nd lowest score, 0.5 gives the 4th and 0.9 the 7th.
    // The clamp keeps the rank within 1 and the number of plays.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(scores.size())));
    return scores[std::clamp<size_t>(rank, 1, scores.size()) - 1];
  };
  s.p20 = percentile(0.2);
  s.p50 = percentile(0.5);
  s.p90 = percentile(0.9);
  return s;
}

std::string summaryLine(const Summary& s) {
  std::ostringstream out;
  // Starting with 100.0 keeps the division out of integers: 1 win in 3 plays prints 33.3. No plays
  // give 0.
  const double rate = s.plays > 0 ? 100.0 * s.wins / s.plays : 0;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << "summary plays " << s.plays << " won " << s.wins << " win rate " << rate << "% score p20 "
      << s.p20 << " p50 " << s.p50 << " p90 " << s.p90;
  return out.str();
}

}  // namespace bot

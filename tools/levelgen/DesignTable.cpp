#include "levelgen/DesignTable.h"

#include <algorithm>
#include <map>

#include "Conf/Config.h"
#include "engine/base/Random.h"

namespace levelgen {

const char* featureName(Feature f) {
  switch (f) {
    case Feature::Plus:
      return "plus";
    case Feature::Ice:
      return "ice";
    case Feature::Iron:
      return "iron";
    case Feature::Vary:
      return "question";
    case Feature::Thorn:
      return "thorn";
    case Feature::Crystal:
      return "crystal";
    case Feature::Minus:
      return "minus";
    case Feature::Cloud:
      return "cloud";
    case Feature::Charge:
      return "charge";
    case Feature::SkillBubble:
      return "skill";
    case Feature::Chain:
      return "chain";
    case Feature::Death:
      return "death";
    case Feature::Group:
      return "group";
    case Feature::Random:
      return "random";
  }
  return "?";
}

const char* shapeName(Shape s) {
  switch (s) {
    case Shape::Block:
      return "block";
    case Shape::Funnel:
      return "funnel";
    case Shape::Tent:
      return "tent";
    case Shape::Pillars:
      return "pillars";
    case Shape::Diamonds:
      return "diamonds";
    case Shape::Stalactites:
      return "stalactites";
    case Shape::Waves:
      return "waves";
    case Shape::Cage:
      return "cage";
    case Shape::Bands:
      return "bands";
    case Shape::Hourglass:
      return "hourglass";
  }
  return "?";
}

namespace {

// Where each kind of bubble first appears; that level teaches it with a picture.
const std::map<int, Feature>& introductions() {
  static const std::map<int, Feature> intro = {
      {6, Feature::Plus},    {9, Feature::Ice},          {15, Feature::Iron},  {17, Feature::Vary},
      {18, Feature::Thorn},  {21, Feature::Crystal},     {22, Feature::Minus}, {24, Feature::Cloud},
      {26, Feature::Charge}, {28, Feature::SkillBubble}, {31, Feature::Chain}, {34, Feature::Death},
      {37, Feature::Group},  {41, Feature::Random},
  };
  return intro;
}

// One row per episode of 15 levels: the kinds it leans on and the outlines it favours.
struct Episode {
  const char* name;
  std::vector<Feature> theme;
  std::vector<Shape> shapes;
};

const std::vector<Episode>& episodes() {
  using F = Feature;
  using S = Shape;
  static const std::vector<Episode> table = {
      {"First steps", {}, {S::Block, S::Tent, S::Funnel, S::Stalactites, S::Bands}},
      {"Kitten woods", {F::Thorn, F::Vary, F::Crystal}, {S::Pillars, S::Waves, S::Tent, S::Block}},
      {"Chained hills", {F::Chain, F::Death, F::Group}, {S::Diamonds, S::Funnel, S::Bands}},
      {"Ice caves", {F::Ice, F::Crystal, F::Iron}, {S::Cage, S::Block, S::Stalactites}},
      {"Cloud tops", {F::Cloud, F::Plus, F::Minus}, {S::Waves, S::Hourglass, S::Diamonds}},
      {"Thorn garden", {F::Thorn, F::Iron, F::Death}, {S::Pillars, S::Cage, S::Tent}},
      {"Mystery marsh", {F::Vary, F::Group, F::Random}, {S::Bands, S::Waves, S::Funnel}},
      {"Skill tower", {F::SkillBubble, F::Charge, F::Ice}, {S::Hourglass, S::Pillars, S::Block}},
      {"Locked keep", {F::Chain, F::Ice, F::Minus}, {S::Cage, S::Diamonds, S::Stalactites}},
      {"Storm pass", {F::Cloud, F::Death, F::Vary}, {S::Waves, S::Tent, S::Hourglass}},
      {"Iron mines", {F::Iron, F::Chain, F::Group}, {S::Block, S::Pillars, S::Cage}},
      {"Bramble maze", {F::Thorn, F::Minus, F::Cloud}, {S::Diamonds, S::Bands, S::Funnel}},
      {"Dragon castle",
       {F::Chain, F::Death, F::Iron, F::Thorn, F::Group, F::Ice},
       {S::Cage, S::Hourglass, S::Diamonds, S::Block}},
  };
  return table;
}

// Skills a level offers once they are known, and the charge each needs. The skill that
// the level teaches charges fastest, so it is the first to light up.
void planSkills(LevelPlan& p) {
  const int lv = p.level;
  std::vector<int> skills;
  if (lv >= 16) {
    skills = {401, 402, 403, 404};
  } else if (lv >= 14) {
    skills = {401, 402, 403};
  } else if (lv >= 8) {
    skills = {401, 402};
  } else if (lv >= 5) {
    skills = {401};
  }
  std::vector<int> kept;
  for (int s : skills) {
    if (s - 400 <= p.colours) kept.push_back(s);
  }
  p.skills = kept;
  const int base = 14 + static_cast<int>(10 * p.difficulty) + (p.rows > 16 ? 4 : 0);
  p.charges.clear();
  for (int s : p.skills) {
    int charge = base;
    const bool taught = (lv == 5 && s == 401) || (lv == 8 && s == 402) || (lv == 14 && s == 403) ||
                        (lv == 16 && s == 404);
    const bool teachingLevel = lv == 5 || lv == 8 || lv == 14 || lv == 16;
    if (teachingLevel) charge = taught ? 10 : 30;
    p.charges.push_back(charge);
  }
  if (lv == 5) p.charges = {15};
}

}  // namespace

std::vector<LevelPlan> makeDesignTable(unsigned long long seed) {
  engine::Random random(seed);
  const ConfigTable shipped = makeDefaultConfig();
  std::vector<LevelPlan> plans;
  std::vector<Feature> known;

  for (int lv = 1; lv <= shipped.LEVEL_TOTAL; ++lv) {
    LevelPlan p;
    p.level = lv;
    p.episode = (lv - 1) / 15 + 1;
    p.place = (lv - 1) % 15 + 1;
    const Episode& ep = episodes()[static_cast<size_t>(p.episode - 1)];
    p.hard = shipped.isHardLevel(lv);
    p.breather = shipped.isHardLevel(lv - 1);

    auto intro = introductions().find(lv);
    if (intro != introductions().end()) {
      p.features.push_back(intro->second);
      p.introduces = true;
    }

    double d = 0.05 + 0.055 * (p.episode - 1) + 0.25 * (p.place - 1) / 14.0;
    if (p.hard) d += 0.2;
    if (p.breather) d -= 0.2;
    if (p.introduces) d -= 0.1;
    p.difficulty = std::clamp(d, 0.0, 1.0);

    // The road: each episode starts easy and ends hard; the first two episodes stay gentle
    // (a fresh player wins most of them), a hard level bites, and the level after it lets
    // the player breathe. No level asks the bot to win under 40 % of its plays.
    const double start = p.episode <= 2 ? 0.95 : 0.90;
    const double end = p.episode <= 2 ? 0.80 : 0.52 - 0.01 * p.episode;
    double win = start + (end - start) * (p.place - 1) / 14.0;
    if (p.hard) win -= 0.12;
    if (p.breather) win += 0.10;
    p.targetWin = std::clamp(win, 0.40, 0.95);

    // Mode: rescue levels first; star levels from level 10 on, three an episode later.
    const bool star =
        lv == 10 || lv == 13 || (p.episode >= 2 && (p.place == 3 || p.place == 7 || p.place == 12));
    p.mode = star ? "star" : "pet";

    p.colours = 4;
    if (lv == 1 || lv == 7 || (p.episode <= 3 && p.breather)) p.colours = 3;

    int rows = 9 + std::min(p.episode - 1, 8) + static_cast<int>(5 * p.difficulty) +
               static_cast<int>(random.range(-1, 1));
    if (p.hard) rows += 2;
    if (p.breather) rows -= 2;
    if (p.place == 8 && p.episode >= 2) rows += 8;  // one tall scroller an episode
    if (star) rows -= 3;  // the stars hang from row 1: every row lies between them and the shot
    p.rows = std::clamp(rows, 8, 34);

    if (p.mode == "pet") {
      p.kittens = std::clamp(4 + static_cast<int>(5 * p.difficulty) + (p.episode - 1) / 3 +
                                 static_cast<int>(random.range(0, 1)),
                             4, 12);
    } else {
      p.starGoal = std::clamp(6 + static_cast<int>(6 * p.difficulty), 6, 12);
    }

    // Other kinds mixed in: none in the first levels, more as episodes go on, drawn from
    // those already taught, the episode's own first.
    int extra = lv < 10 ? 0 : std::min(3, 1 + (p.episode - 1) / 4);
    if (p.breather) extra = std::max(0, extra - 1);
    if (p.introduces) extra = std::min(extra, 1);
    std::vector<Feature> themePool;
    std::vector<Feature> otherPool;
    for (Feature f : known) {
      if (std::find(p.features.begin(), p.features.end(), f) != p.features.end()) continue;
      const bool themed = std::find(ep.theme.begin(), ep.theme.end(), f) != ep.theme.end();
      (themed ? themePool : otherPool).push_back(f);
    }
    for (int i = 0; i < extra && !(themePool.empty() && otherPool.empty()); ++i) {
      // Two draws in three come from the episode's theme while it has any left.
      const bool fromTheme = !themePool.empty() && (otherPool.empty() || random.range(1, 3) <= 2);
      auto& pool = fromTheme ? themePool : otherPool;
      const auto at = static_cast<size_t>(random.range(0, static_cast<int64_t>(pool.size()) - 1));
      p.features.push_back(pool[at]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (p.mode == "star") {
      // Row 1 carries the stars, so the death bubble, which lives there, stays out.
      p.features.erase(std::remove(p.features.begin() + (p.introduces ? 1 : 0), p.features.end(),
                                   Feature::Death),
                       p.features.end());
    }
    if (p.introduces) known.push_back(p.features.front());

    p.shape =
        ep.shapes[static_cast<size_t>(random.range(0, static_cast<int64_t>(ep.shapes.size()) - 1))];
    if (p.place == 8 && p.episode >= 2) p.shape = Shape::Stalactites;

    p.pictures = p.mode == "pet" ? "animate_100.png,task2.png" : "animate_100.png,task1.png";
    planSkills(p);
    plans.push_back(std::move(p));
  }

  // Levels whose rows are set by hand.
  auto fix = [&](int lv) -> LevelPlan& { return plans[static_cast<size_t>(lv - 1)]; };
  {
    LevelPlan& p = fix(1);
    p.mode = "pet";
    p.colours = 3;
    p.rows = 8;
    p.kittens = 4;
    p.shape = Shape::Block;
    p.fixedShots = 25;
    p.fixedScores[0] = 3000, p.fixedScores[1] = 9000, p.fixedScores[2] = 12000;
    p.sequence = "1,3,2";
    p.pictures.clear();
  }
  {
    LevelPlan& p = fix(2);
    p.mode = "pet";
    p.colours = 4;
    p.rows = 10;
    p.kittens = 8;
    p.shape = Shape::Tent;
    p.fixedShots = 25;
    p.fixedScores[0] = 5000, p.fixedScores[1] = 20000, p.fixedScores[2] = 30000;
    p.sequence.clear();
    p.pictures = "animate_100.png,task2.png";
  }
  {
    LevelPlan& p = fix(3);
    p.mode = "pet";
    p.colours = 4;
    p.rows = 8;
    p.kittens = 6;
    p.shape = Shape::Funnel;
  }
  {
    LevelPlan& p = fix(4);
    p.mode = "pet";
    p.colours = 4;
    p.rows = 21;
    p.kittens = 6;
    p.shape = Shape::Stalactites;
  }
  {
    LevelPlan& p = fix(5);
    p.mode = "pet";
    p.colours = 4;
    p.rows = 12;
    p.kittens = 7;
    p.shape = Shape::Bands;
    p.fixedShots = 40;
    p.fixedScores[0] = 10000, p.fixedScores[1] = 60000, p.fixedScores[2] = 90000;
    p.sequence = "1,3,1";
    p.pictures = "animate_100.png,task2.png";
    p.skills = {401};
    p.charges = {15};
  }
  {
    LevelPlan& p = fix(6);
    p.rows = 27;
    p.kittens = 6;
    p.shape = Shape::Stalactites;
  }
  return plans;
}

}  // namespace levelgen

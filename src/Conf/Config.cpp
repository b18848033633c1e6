/*
 * Builds the one configuration table that game code reads through the Config reference.
 * makeDefaultConfig fills a fresh ConfigTable with the fill functions, each writing its own group
 * of records; buildConfig then sets the save key and the drawn sale wait and installs the result.
 * The table lives in a static inside storage(), and install overwrites that object in place.
 * ScopedConfigOverride swaps tables by the same route and puts the old one back. The lookups and
 * boosterPackPrice only read.
 */
#include "Conf/Config.h"

#include <utility>

#include "engine/base/Random.h"
#include "engine/settings/Settings.h"

namespace {

// The arguments are positional and the first five are all strings, so a swapped pair still
// compiles. The price stands before the two arrays, the unlock level and starting stock after
// them: `6, one, none, 4, 0` means price 6, unlock at level 4, stock 0.
BoosterRecord booster(std::string name, std::string desc, std::string type, std::string icon,
                      std::string iconGray, int price, std::array<int, 4> buyCount,
                      std::array<int, 4> buyDiscount, int unlockLevel, int initNum) {
  BoosterRecord b;
  b.Name = std::move(name);
  b.Desc = std::move(desc);
  b.Type = std::move(type);
  b.Icon = std::move(icon);
  b.Icon_Gray = std::move(iconGray);
  b.Price = price;
  b.BuyCount = buyCount;
  b.BuyDiscount = buyDiscount;
  b.UnlockLevel = unlockLevel;
  b.InitNum = initNum;
  return b;
}

// The map keys are what findBooster looks up. The booster keys also appear in the name sets of
// LevelData.cpp and must change together with them; the display name may differ, as with ColorBall
// and Rainbow Ball.
void fillBoosters(ConfigTable& c) {
  // Packs of 1, 3, 5 and 10 with growing discounts; skills are bought one fill at a time.
  constexpr std::array<int, 4> packs{1, 3, 5, 10};
  constexpr std::array<int, 4> discounts{0, 10, 20, 30};
  constexpr std::array<int, 4> one{1, 1, 1, 1};
  constexpr std::array<int, 4> none{0, 0, 0, 0};
  // Each name unlocks by the first win of the level before its teaching level.
  c.Booster["Fire"] = booster("Fire", "Sets the bubbles around its hit ablaze.", "Skill",
                              "booster_fire.png", "booster_fire_gray.png", 6, one, none, 4, 0);
  c.Booster["Flash"] = booster("Flash", "Strikes every yellow bubble joined to its hit.", "Skill",
                               "booster_flash.png", "booster_flash_gray.png", 6, one, none, 7, 0);
  c.Booster["Ice"] = booster("Ice", "Shatters the whole row where it lands.", "Skill",
                             "booster_ice.png", "booster_ice_gray.png", 8, one, none, 13, 0);
  c.Booster["Wind"] = booster("Wind", "Blows away a tall strip of bubbles above its hit.", "Skill",
                              "booster_wind.png", "booster_wind_gray.png", 8, one, none, 15, 0);
  c.Booster["ColorBall"] =
      booster("Rainbow Ball", "Matches any colour it touches.", "Booster", "booster_colorball.png",
              "booster_colorball_gray.png", 8, packs, discounts, 10, 1);
  c.Booster["GuideLine"] =
      booster("Guide Line", "Shows the whole path of your next shots.", "Booster",
              "booster_guideline.png", "booster_guideline_gray.png", 6, packs, discounts, 11, 1);
  c.Booster["ThreeBall"] =
      booster("Three Bubbles", "Three bubbles wait in the launcher to choose from.", "Booster",
              "booster_threeball.png", "booster_threeball_gray.png", 8, packs, discounts, 12, 1);
  c.Booster["DragonEgg"] =
      booster("Dragon Egg", "Hatches a phoenix that clears a band of rows.", "Booster",
              "booster_dragonegg.png", "booster_dragonegg_gray.png", 10, packs, discounts, 18, 1);
  c.Booster["Add5Ball"] =
      booster("+5 Bubbles", "Start the level with five more shots.", "Booster",
              "booster_add5ball.png", "booster_add5ball_gray.png", 8, packs, discounts, 19, 1);
  c.Booster["GoldBall"] =
      booster("Golden Pegs", "Start the level with golden scoring pegs.", "Booster",
              "booster_goldball.png", "booster_goldball_gray.png", 6, packs, discounts, 22, 1);
}

void fillShop(ConfigTable& c) {
  // The same amounts the iPhone store grants, so both platforms sell the same packs.
  c.Shop["Diamond1"] = {10, 0.99, "$0.99"};
  c.Shop["Diamond2"] = {32, 2.99, "$2.99"};
  c.Shop["Diamond3"] = {68, 4.99, "$4.99"};
  c.Shop["Diamond4"] = {120, 9.99, "$9.99"};
  c.Shop["Diamond5"] = {250, 19.99, "$19.99"};
  c.Shop["Diamond6"] = {650, 49.99, "$49.99"};
  // Sale 1 is the newcomer offer; each discount is measured against the shop pack of the
  // same price.
  c.SuperSale["Sale1"] = {50, 0.99, "$0.99", "-80%"};
  // The percentage is fixed text, not computed, so it must be edited along with the amounts: 150
  // diamonds against the 68 of Diamond3 at the same price is 1 - 68/150, about 55%.
  c.SuperSale["Sale2"] = {150, 4.99, "$4.99", "-55%"};
  c.SuperSale["Sale3"] = {300, 9.99, "$9.99", "-60%"};
  c.SuperSale["Sale4"] = {600, 19.99, "$19.99", "-58%"};
  c.OnSaleType = 4;
}

// The place in the list decides what Num means, so inserting one entry would turn the minutes
// after it into diamonds. The weights sum to 100: 41 for the life prizes (20+12+6+3) and 59 for
// the diamonds (25+20+12+2).
void fillLottery(ConfigTable& c) {
  // Odd places: minutes of unlimited lives; even places: diamonds. Big prizes are rare.
  c.LotteryGift = {
      {30, 20, "chengjiujiangli_tili.png"}, {2, 25, "chengjiujiangli_zuanshi.png"},
      {60, 12, "chengjiujiangli_tili.png"}, {5, 20, "chengjiujiangli_zuanshi.png"},
      {120, 6, "chengjiujiangli_tili.png"}, {10, 12, "chengjiujiangli_zuanshi.png"},
      {240, 3, "chengjiujiangli_tili.png"}, {30, 2, "chengjiujiangli_zuanshi.png"},
  };
}

void fillLocks(ConfigTable& c) {
  // Episodes of 15 levels; the first three are open, a lock stands before each later one.
  c.MapLockInfo.clear();
  c.UnlockOpenGraphObject.clear();
  // Runs over 45, 60 and so on to 180, which gives ten locks; 195 is left out because no episode
  // follows it. Both lists grow in the same pass, so one index names a lock and its object.
  for (int level = 45; level < 195; level += 15) {
    c.MapLockInfo.push_back({level});
    c.UnlockOpenGraphObject.push_back({"plinkora_episode_key_" + std::to_string(level)});
  }
  c.LifeGraphObjectID = "plinkora_life";
  c.UnlockIn = "Unlock in";
}

// Keys are level numbers without leading zeros, since the lookups build them with std::to_string.
// A graphic record ending in true needs a TextTeach entry under the same key, as levels 1, 6, 11,
// 12, 13 and 19 have. Booster and skill lessons follow UnlockLevel: Fire unlocks by winning 4 and
// is taught on 5, so moving one means moving the other.
void fillTeaching(ConfigTable& c) {
  c.GraphTeach["1"] = {
      "Touch and drag to aim, let go to shoot. Pop 3 or more bubbles of one "
      "colour to free the kittens!",
      "Teach/teach_aim.png", true};
  c.TextTeach["1"] = {"Free all the kittens to win!", "teach_arrow.png"};
  c.TextTeach["5"] = {"Pop red bubbles to charge the Fire skill, then tap it when it glows!",
                      "teach_arrow.png"};
  c.GraphTeach["6"] = {"Pop a plus bubble to win 2 extra shots!", "Teach/teach_plus.png", true};
  c.TextTeach["6"] = {"Here is a plus bubble. Aim for it!", "teach_arrow.png"};
  c.TextTeach["7"] = {"Tap the Fire skill. Your first charge is free!", "teach_arrow.png"};
  c.TextTeach["8"] = {"Pop yellow bubbles to charge the Flash skill, then tap it!",
                      "teach_arrow.png"};
  c.GraphTeach["9"] = {"Ice bubbles need two pops: the first one only melts the ice.",
                       "Teach/teach_ice.png", false};
  c.GraphTeach["10"] = {"Collect the stars on the top row to win!", "Teach/teach_star.png", false};
  c.GraphTeach["11"] = {"The Rainbow Ball matches any colour it touches.",
                        "Teach/teach_colorball.png", true};
  c.TextTeach["11"] = {"Tap here to load a Rainbow Ball. This one is free!", "teach_arrow.png"};
  c.GraphTeach["12"] = {"The Guide Line shows the whole path of your shots.",
                        "Teach/teach_guideline.png", true};
  c.TextTeach["12"] = {"Tap here to turn on the Guide Line. It is free on this level!",
                       "teach_arrow.png"};
  c.GraphTeach["13"] = {"Three Bubbles puts three bubbles in the launcher: pick the one you need.",
                        "Teach/teach_threeball.png", true};
  c.TextTeach["13"] = {"Tap here to load three bubbles. It is free on this level!",
                       "teach_arrow.png"};
  c.TextTeach["14"] = {"Pop green bubbles to charge the Ice skill, then tap it!",
                       "teach_arrow.png"};
  c.GraphTeach["15"] = {"Iron bubbles never pop. Cut them loose to drop them!",
                        "Teach/teach_iron.png", false};
  c.TextTeach["16"] = {"Pop blue bubbles to charge the Wind skill, then tap it!",
                       "teach_arrow.png"};
  c.GraphTeach["17"] = {"Question bubbles change colour after every shot.", "Teach/teach_vary.png",
                        false};
  c.GraphTeach["18"] = {"Careful! A shot that sticks next to a thorn bubble is lost.",
                        "Teach/teach_thorn.png", false};
  c.GraphTeach["19"] = {"The Dragon Egg hatches a phoenix that clears a band of rows.",
                        "Teach/teach_dragonegg.png", true};
  c.TextTeach["19"] = {"Tap here to load the Dragon Egg. This one is free!", "teach_arrow.png"};
  c.GraphTeach["21"] = {"Crystal bubbles take the colour of a bubble popped beside them.",
                        "Teach/teach_crystal.png", false};
  c.GraphTeach["22"] = {"Watch out for minus bubbles: popping one takes 2 shots away!",
                        "Teach/teach_minus.png", false};
  c.GraphTeach["24"] = {"Clouds hold bubbles up like the top row. Hit one to burst it!",
                        "Teach/teach_cloud.png", false};
  c.GraphTeach["26"] = {"Pop a skill bubble to fill that colour's skill at once!",
                        "Teach/teach_charge.png", false};
  c.GraphTeach["28"] = {"Stick a shot next to a skill bubble to set off its skill!",
                        "Teach/teach_skillbubble.png", false};
  c.GraphTeach["31"] = {
      "Chained bubbles cannot pop. Pop the padlock of the same colour to "
      "break the chain!",
      "Teach/teach_chain.png", false};
  c.GraphTeach["34"] = {"Never pop the skull bubble, or the level is lost!",
                        "Teach/teach_death.png", false};
  c.GraphTeach["37"] = {"Question bubbles with the same mark always share one colour.",
                        "Teach/teach_group.png", false};
  c.StartBoosterTeach["20"] = {"Choose +5 Bubbles to start with five more shots!"};
  c.StartBoosterTeach["23"] = {"Choose Golden Pegs to start with golden scoring pegs!"};
}

void fillLevels(ConfigTable& c) {
  // From the second episode on, the 10th and the 14th level of each episode are hard; the
  // level after each is a breather.
  for (int first = 16; first <= 195; first += 15) {
    // first is 16, 31 and so on to 181, the opening level of an episode, so the first pass marks
    // 25 and 29 and the last 190 and 194.
    c.HardLevels[first + 9] = true;
    c.HardLevels[first + 13] = true;
  }
  c.RateLevels = {10, 22, 40};
}

void fillStory(ConfigTable& c) {
  c.Story = {{
      {"Cat", "Help! The dragon has stolen my babies and locked them in bubbles!"},
      {"Princess", "Don't cry, little cat. I will pop every bubble until they are all home."},
      {"Dragon", "Ha! The kittens are mine now, hidden deep in my bubble towers."},
      {"Dragon", "Catch me if you can, princess. You will never reach my castle!"},
  }};
}

// A function-local static is built on the first call, so the table exists by the time the Config
// reference below is bound to it.
ConfigTable& storage() {
  static ConfigTable table = makeDefaultConfig();
  return table;
}

// Every change of the run's table goes through here, so the log's level follows it.
void install(ConfigTable table) {
  // Assigns into the existing object, so Config stays valid. Pointers to records inside the old
  // table, such as a findBooster result, do not survive this.
  storage() = std::move(table);
  Log::setLevel(storage().LOG_LEVEL);
}

}  // namespace

// Bound during this file's static initialisation, which may come after another file's; that is why
// other static initialisers must not read it.
const ConfigTable& Config = storage();

ConfigTable makeDefaultConfig() {
  ConfigTable c;
  fillBoosters(c);
  fillShop(c);
  fillLottery(c);
  fillLocks(c);
  fillTeaching(c);
  fillLevels(c);
  fillStory(c);
  return c;
}

// Starts from the defaults again, so nothing carries over from the table installed before. The new
// one is finished in a local first and swapped in whole at the end.
void buildConfig(const engine::Settings& settings, engine::Random& random) {
  ConfigTable c = makeDefaultConfig();
  c.TEA_KEY = settings.getString("saveKey", c.TEA_KEY);
  c.ONSALE_WAIT_TM = 86400 * static_cast<int>(random.range(1, 3));
  install(std::move(c));
}

// Uses find because operator[] would insert an empty record for an unknown name and cannot be
// called on a const map. The pointer leads into the table and is good only until the next install.
const BoosterRecord* ConfigTable::findBooster(const std::string& name) const {
  auto it = Booster.find(name);
  return it == Booster.end() ? nullptr : &it->second;
}

const GraphTeachRecord* ConfigTable::graphTeachFor(int level) const {
  auto it = GraphTeach.find(std::to_string(level));
  return it == GraphTeach.end() ? nullptr : &it->second;
}

const TextTeachRecord* ConfigTable::textTeachFor(int level) const {
  auto it = TextTeach.find(std::to_string(level));
  return it == TextTeach.end() ? nullptr : &it->second;
}

const StartBoosterTeachRecord* ConfigTable::startBoosterTeachFor(int level) const {
  auto it = StartBoosterTeach.find(std::to_string(level));
  return it == StartBoosterTeach.end() ? nullptr : &it->second;
}

bool ConfigTable::isHardLevel(int level) const {
  auto it = HardLevels.find(level);
  return it != HardLevels.end() && it->second;
}

// The division drops the fraction, so the price rounds down: three Rainbow Balls at 8 with 10% off
// are 24 x 90 / 100 = 21.6, returned as 21. An index outside 0..3 gives 0 instead of reading past
// the arrays, so 0 there is not a real price.
int boosterPackPrice(const BoosterRecord& booster, int pack) {
  if (pack < 0 || pack > 3) return 0;
  // Whole-number arithmetic so 10 x 5 x 90% is exactly 45, not 44.999.
  const long long full = static_cast<long long>(booster.Price) * booster.BuyCount[pack];
  return static_cast<int>(full * (100 - booster.BuyDiscount[pack]) / 100);
}

// saved_ is copied in the initialiser list, before install overwrites the table. The replacement
// is copied as well, so the caller's table stays untouched.
ScopedConfigOverride::ScopedConfigOverride(const ConfigTable& replacement) : saved_(storage()) {
  install(replacement);
}

// Restoring through install also brings the old log level back. Nested guards must end in the
// reverse of the order they began, or a stale table is left installed.
ScopedConfigOverride::~ScopedConfigOverride() {
  install(std::move(saved_));
}

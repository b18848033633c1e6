#pragma once

#include <optional>

#include "GameScene/Rules/BubbleType.h"

// Points of the board: removals by kind with the combo, loose bubbles, the board cleared
// at a win, big drops, pegs, bucket slots and the stars a score earns.
namespace board {

inline constexpr int MaxCombo = 6;

// Every removal score during play is the base times this.
int comboFactor(int combo);
// The combo after a shot that kept it going: one more, held at MaxCombo.
int nextCombo(int combo);
// The HUD shows the combo from this level on.
inline constexpr int ShowComboFrom = 3;

struct RemovalInfo {
  BubbleType type = BubbleType::BUBBLE;
  int combo = 0;
  bool skillRemove = false;  // a skill (or the flash recolouring) reached it
  bool star = false;         // it carries a star
  bool forced = false;       // an ice bubble pops instead of melting
};

struct RemovalScore {
  int shown = 0;               // the popup; 0 for none
  int added = 0;               // what the level's score gains
  bool starCollected = false;  // its star flies to the goal; the star's popup is `shown`
  bool iceMelts = false;       // only the shell goes; the bubble stays as a plain one
};

// The score of one bubble removed by a match, a skill or a clearing. A star's popup and
// an ice shell's popup add nothing to the score; a kitten is never taken for its star.
RemovalScore removalScore(const RemovalInfo& info);

// Points of a crystal changed beside a removal.
int crystalChangeScore(int combo, bool crystalSkillRemove);

// Points of a bubble let go by the drop pass that score at once (kitten, ice, chain, lock);
// 0 for the kinds that fall and score on the pegs and in the bucket.
int looseBubbleScore(BubbleType type, int combo);
// A cloud that nothing touches any more.
int loneCloudScore(int combo);

// Flat points of a bubble cleared off the board at a win; nullopt for the kinds that fall
// as balls instead.
std::optional<int> winDropScore(BubbleType type);

enum class MultiRemoveWord { None, Cool, Great, Amazing };
struct BigDropBonus {
  int score = 0;
  MultiRemoveWord word = MultiRemoveWord::None;
};
// The bonus for the number of bubbles one drop pass let go; not multiplied by the combo.
BigDropBonus bigDropBonus(int letGo);
const char* multiRemoveWordText(MultiRemoveWord word);  // "Cool", "Great", "Amazing", ""

// A falling ball's peg hit, after `hitCount` earlier hits.
int pegHitScore(int hitCount, bool goldBall);

// Points of a bucket slot by its tag: 100, 300, 500, 300, 100 from 101 to 105; 0 for any
// other tag.
int bucketSlotScore(int tag);

// Stars a score earns: one for each star score it is strictly above, counted up from the
// first; thresholds of 0 or less earn nothing.
int starsForScore(long long score, long long star1Score, long long star2Score,
                  long long star3Score);

}  // namespace board

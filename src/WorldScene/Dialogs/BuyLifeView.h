#pragma once

// Which view the buy-lives dialog sets up when it shows, and where its buttons stand.

enum class BuyLifeViewKind { SomeLives, NoLife, Unlimited, Full };

// Where the ask-friends button stands: the lowest place, just above the refill button, or
// at the top above the video button.
enum class AskPlace { Lowest, Middle, Top };

struct BuyLifeView {
  BuyLifeViewKind kind = BuyLifeViewKind::Full;
  bool timerLine = false;
  bool lifeCount = true;
  bool unlimitedSign = false;
  bool refill = false;
  bool video = false;
  bool tip = true;
  AskPlace askPlace = AskPlace::Lowest;
  const char* tipKey = "AskForLivesInfo";
};

// The first matching view: some lives (0 < life < total), no life, unlimited, full.
// `videoReady`: a rewarded video is ready and the lives video's cool-down has passed.
BuyLifeView buyLifeViewOf(int life, int lifeTotal, bool unlimited, bool videoReady);

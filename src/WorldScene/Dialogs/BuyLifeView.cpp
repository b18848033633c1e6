/*
 * Picks the first view that fits the life count, then the unlimited flag; a life of 5 out of 5
 * without that flag matches no branch and keeps the struct's defaults, the Full view.
 */
#include "WorldScene/Dialogs/BuyLifeView.h"

BuyLifeView buyLifeViewOf(int life, int lifeTotal, bool unlimited, bool videoReady) {
  BuyLifeView v;
  if (life > 0 && life < lifeTotal) {
    v.kind = BuyLifeViewKind::SomeLives;
    v.timerLine = true;
  } else if (life <= 0) {
    v.kind = BuyLifeViewKind::NoLife;
    v.timerLine = true;
    v.refill = true;
    v.video = videoReady;
    v.tip = !videoReady;
    v.askPlace = videoReady ? AskPlace::Top : AskPlace::Middle;
  } else if (unlimited) {
    v.kind = BuyLifeViewKind::Unlimited;
    v.lifeCount = false;
    v.unlimitedSign = true;
    v.tipKey = "YouHaveUnlimitedLives";
    v.askPlace = AskPlace::Middle;
  }
  return v;
}

// The map's clockwork on the scene: lives credited while away and every second, unlimited
// lives, the episode countdown and the sale countdown. The rules are in Timers/; this file
// applies them to the player record, the saves and the labels.
#include <cmath>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Common/services/UnlimitedLife.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "WorldScene/Hud/WorldSceneUI.h"
#include "WorldScene/Timers/LifeTimers.h"
#include "WorldScene/Timers/TimeTexts.h"
#include "WorldScene/WorldScene.h"
#include "engine/core/Director.h"

namespace {

int64_t now() {
  return engine::director().clock().epochSeconds();
}

LifeState livesOf(const User& user) {
  return {user.Life, user.LifeTotal, user.LifeConsumeTime};
}

PushService* push() {
  return hasHostServices() ? &hostServices().push : nullptr;
}

}  // namespace

void WorldScene::initLife() {
  if (!gUser) return;
  User& user = *gUser;
  if (Config.NO_LIFE) {
    addUserLife(-user.Life);
    user.saveInt("Life", user.Life);
  } else if (user.Life < user.LifeTotal) {
    const LifeCredit credit = creditLivesAway(livesOf(user), now(), Config.LIFE_RECOVER_TM);
    if (credit.added > 0) addUserLife(credit.added);
    if (credit.consumeTime != user.LifeConsumeTime)
      user.saveInt("LifeConsumeTime", credit.consumeTime);
    if (credit.added > 0) user.saveInt("Life", user.Life);
    ui_->setRecoverTime(credit.full ? "Full" : minutesSeconds(credit.secondsLeft));
  } else {
    ui_->setRecoverTime("Full");
  }
  ui_->setLife(user.Life);
  refreshLifeLabels(now());
}

void WorldScene::updateLife() {
  if (!gUser || !ui_) return;
  User& user = *gUser;
  const int64_t t = now();
  MapDialog* buyLife = ui_->dialog("BuyLifeDlg");
  if (user.Life < user.LifeTotal) {
    const LifeCredit credit = tickLives(livesOf(user), t, Config.LIFE_RECOVER_TM);
    if (credit.added > 0) {
      addUserLife(credit.added);
      user.saveInt("Life", user.Life);
      user.saveInt("LifeConsumeTime", credit.consumeTime);
    }
    const std::string text = credit.full ? langText("Full") : minutesSeconds(credit.secondsLeft);
    ui_->setRecoverTime(text);
    if (buyLife && !credit.full) buyLife->setTimeText(text);
  } else {
    if (buyLife) buyLife->setTimeBoxVisible(false);
    ui_->setRecoverTime(langText("Full"));
  }

  const UnlimitedState unlimited{user.UnlimitedLife, user.UnlimitedLifeStartTM,
                                 user.UnlimitedLifeTM};
  switch (unlimitedPhase(unlimited, t)) {
    case UnlimitedPhase::Ended:
      user.saveBool("UnlimitedLife", false);
      user.saveInt("UnlimitedLifeTM", -1);
      user.saveInt("UnlimitedLifeStartTM", -1);
      ui_->showUnlimited(false);
      ui_->setRecoverTime(langText("Full"));
      addUserLife(user.LifeTotal);
      user.saveInt("LifeConsumeTime", -1);
      user.saveInt("Life", user.Life);
      break;
    case UnlimitedPhase::Running:
      refreshLifeLabels(t);
      break;
    case UnlimitedPhase::None:
      break;
  }
}

void WorldScene::refreshLifeLabels(int64_t t) {
  if (!gUser || !ui_) return;
  const User& user = *gUser;
  const UnlimitedState unlimited{user.UnlimitedLife, user.UnlimitedLifeStartTM,
                                 user.UnlimitedLifeTM};
  if (unlimitedPhase(unlimited, t) != UnlimitedPhase::Running) {
    ui_->showUnlimited(false);
    return;
  }
  const std::string left =
      unlimitedText(unlimitedLeft(unlimited, t), langText("Days"), langText("Hours"));
  ui_->showUnlimited(true);
  ui_->setRecoverTime(left);
  if (MapDialog* buyLife = ui_->dialog("BuyLifeDlg")) {
    buyLife->setTimeText(langText("UnlimiteTMRemain") + left);
  }
}

void WorldScene::addUserLife(int n) {
  if (!gUser) return;
  User& user = *gUser;
  user.Life += n;
  if (user.Life >= user.LifeTotal) {
    user.Life = user.LifeTotal;
    if (push()) {
      push()->cancelFirstLifeNotification();
      push()->cancelLivesFullNotification();
    }
  } else if (user.Life <= 0) {
    user.Life = 0;
    if (push()) {
      push()->setFirstLiveNotification();
      push()->setLivesFullNotification();
    }
  } else if (push()) {
    push()->setLivesFullNotification();
  }
  if (ui_) ui_->setLife(user.Life);
}

void WorldScene::setUnlimitedLife(double hours) {
  if (!gUser) return;
  startUnlimitedLife(*gUser, push(), now(), hours);
  if (!ui_) return;
  ui_->setSaleVisible(false);
  ui_->setLife(gUser->Life);
  refreshLifeLabels(now());
}

void WorldScene::updateEpisode() {
  if (!gUser || !ui_) return;
  const User& user = *gUser;
  if (user.UnlockStartTime < 0 || user.CurrentLock == -1) return;
  const int64_t t = waitLeft(user.UnlockStartTime, now(), Config.EPISODE_UNLOCK_TM);
  if (t <= 0) {
    unschedule("updateEpisode");
    MapDialog* unlock = ui_->dialog("UnlockDlg");
    if (unlock && unlock->isShown()) ui_->hideUnlockDlg();
    ui_->showNewEpisodeStartDlg();
    return;
  }
  const EpisodeParts parts = episodeParts(t);
  ui_->updateEpisodeUnlock(std::to_string(parts.day), std::to_string(parts.hour),
                           std::to_string(parts.minute));
}

void WorldScene::updateOnSale() {
  if (!gUser || !ui_) return;
  User& user = *gUser;
  if (user.OnSaleStartTM <= 0) return;
  const int64_t t = waitLeft(user.OnSaleStartTM, now(), Config.ONSALE_TM);
  if (t <= 0) {
    ui_->setSaleVisible(false);
    MapDialog* sale = ui_->dialog("SuperSaleDlg");
    if (sale && sale->isShown()) {
      ui_->removeDlgNest();
      ui_->removeBlackMask();
      sale->closeAtOnce();
    }
    user.saveInt("OnSaleWaitStartTM", now());
    user.saveInt("OnSaleStartTM", -1);
    return;
  }
  ui_->setSaleTime(saleClock(t));
}

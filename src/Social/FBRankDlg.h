#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/services/SocialServices.h"
#include "Social/FriendRanking.h"
#include "engine/core/Node.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

// The friends' ranking strip (gFBRankDlg): the player and the friends who play, as a row of
// cards ordered by their best score on one level. Made once at start-up and kept for the
// run; the entry, win and retry dialogs hang it under their RankDlg node. It asks the score
// server for a level's scores once per run and keeps them; the player's own score follows
// the local best. Everything it knows of friends goes when the player's Facebook id changes
// (a logout, another account).
class FBRankDlg final : public engine::Node, public FBRankDlgApi {
 public:
  using RankDone = std::function<void(const std::optional<FriendRanking>& answer)>;
  struct Services {
    // The network answers and a Facebook session exists.
    std::function<bool()> sessionReady;
    // The score server's ranking request for a level and the friends' ids ("id-id").
    std::function<void(int level, const std::vector<std::string>& ids, RankDone done)> request;
    // The level's local best score, -1 when never scored.
    std::function<int64_t(int level)> localBest;
    // Facebook exists here (Android) / the network check answers true. Unset: no.
    std::function<bool()> onAndroid;
    std::function<bool()> networkUp;
  };

  static constexpr float kCardWidth = 220;
  static constexpr float kCardHeight = 100;

  // The run's services: the host bridge, the Facebook session, gMyServer and gLevelList.
  static Services runServices();
  static std::shared_ptr<FBRankDlg> create(Services services = runServices());

  // FBRankDlgApi. requestRanking is getRank without a callback.
  void requestRanking(int level) override;
  std::optional<int> getMyRanking(int level) override;
  std::optional<RankEntry> getFirstRankingFriend(int level) override;
  std::optional<RankEntry> getSecondRankingFriend(int level) override;

  // `placed` runs when the player's own card is placed.
  void getRank(int level, std::function<void()> placed = {});
  bool isUserRanked(int level, const std::string& id) const;
  // Takes every card off the view; the cards stay for reuse.
  void clear();
  // Forgets the ranking cache and the cards (their pictures with them): the friends of
  // the account that logged out are no one's business now.
  void forgetFriends();

  // The Connect / Invite button (Android only): without network the notice, without a
  // session a login through the screen's connect dialog, with one the invite picker in
  // place of the dialog that holds the strip.
  void btnConnectToFacebookClicked();
  // The card of a person (the player's id or a friend's), or null before it is made.
  std::shared_ptr<engine::Node> cardOf(const std::string& id) const;

  engine::Label* fbLabel() const { return fbLabel_.get(); }
  std::shared_ptr<engine::Node> btnConnectToFacebook() const { return button_; }
  // The cards on the view, left to right: their "Num", "Name" and "Score" texts (tests).
  struct CardText {
    std::string num, name, score;
  };
  std::vector<CardText> shownCards() const;

  explicit FBRankDlg(Services services);

 private:
  void build();
  void forgetIfAnotherPlayer();
  void createRank(int level, const std::function<void()>& placed);
  std::shared_ptr<engine::Node> cardFor(const std::string& id, const std::string& name,
                                        const std::string& pictureUrl);
  void inviteInPlaceOfHolder();

  Services services_;
  std::map<int, FriendRanking> rank_;
  std::optional<int> myRanking_;
  int rankLevel_ = 0;
  std::string rankedFor_;  // the Facebook id the cache and cards belong to
  std::map<std::string, std::shared_ptr<engine::Node>> cards_;
  std::vector<std::shared_ptr<engine::Node>> shown_;
  std::shared_ptr<engine::Node> layout_;
  std::shared_ptr<engine::ScrollView> view_;
  std::shared_ptr<engine::Node> button_;
  std::shared_ptr<engine::Label> fbLabel_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

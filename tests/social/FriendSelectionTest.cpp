/*
 * Drives the friend picker's selection model without a screen. fill() loads the rows, taps change
 * them, and expectLook() compares the count, the select-all box, Send and the ticked ids after
 * each step. The last tests check the arithmetic that places the rows and the comma-joined id
 * lists used for sending.
 */
#include <gtest/gtest.h>

#include "Social/FacebookSends.h"
#include "Social/FriendSelection.h"

namespace {

std::vector<PickerRow> threeFriends() {
  return {{"11", "Mara", "a", false}, {"12", "Teo", "b", false}, {"13", "Ilse", "c", false}};
}

struct Look {
  int count;
  bool selectAll, send;
  std::vector<std::string> ids;
};

void expectLook(const FriendSelection& s, const Look& look) {
  EXPECT_EQ(s.selectedFriendsNumber(), look.count);
  EXPECT_EQ(s.selectAllTicked(), look.selectAll);
  EXPECT_EQ(s.sendEnabled(), look.send);
  EXPECT_EQ(s.tickedIds(), look.ids);
}

// Each step is the player's next tap, 0 for the select-all box and k for row k.
TEST(FriendSelection, TapsMoveTheCountTheBoxesAndSend) {
  struct Step {
    int tap;
    Look after;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The box does not simply mirror the rows: unticking rows by hand leaves it ticked even at a
  // count of 0, yet ticking the last missing row ticks it. Send follows the count alone.
  const Case cases[] = {
      {"rows open ticked; unticking one disables nothing, all three disable Send",
       {{2, {2, true, true, {"11", "13"}}},
        {1, {1, true, true, {"13"}}},
        {3, {0, true, false, {}}},
        {3, {1, true, true, {"13"}}}}},
      {"unticking the select-all box unticks all; a row tap then selects just that row",
       {{0, {0, false, false, {}}}, {2, {1, false, true, {"12"}}}}},
      {"ticking the select-all box again ticks every row",
       {{0, {0, false, false, {}}}, {0, {3, true, true, {"11", "12", "13"}}}}},
      {"the last row ticked by hand ticks the select-all box",
       {{0, {0, false, false, {}}},
        {1, {1, false, true, {"11"}}},
        {2, {2, false, true, {"11", "12"}}},
        {3, {3, true, true, {"11", "12", "13"}}}}},
      {"a tap beside the rows changes nothing", {{4, {3, true, true, {"11", "12", "13"}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FriendSelection s;
    s.fill(threeFriends());
    expectLook(s, {3, true, true, {"11", "12", "13"}});
    for (const auto& step : c.steps) {
      SCOPED_TRACE(step.tap);
      if (step.tap == 0) {
        // setSelectAll() takes the wanted state and does not toggle, so a tap has to pass the
        // opposite of the present one.
        s.setSelectAll(!s.selectAllTicked());
      } else {
        s.tapRow(step.tap);
      }
      expectLook(s, step.after);
    }
  }
}

TEST(FriendSelection, NoFriendsGreysTheSelectAllBoxForGood) {
  FriendSelection s;
  s.fill({});
  EXPECT_FALSE(s.selectAllEnabled());
  s.setSelectAll(false);  // a grey box takes no tap
  EXPECT_TRUE(s.selectAllTicked());
  // A later fill ticks and counts its rows as usual, but the box stays disabled for the life of
  // the object.
  s.fill(threeFriends());
  EXPECT_FALSE(s.selectAllEnabled());
  EXPECT_EQ(s.selectedFriendsNumber(), 3);
}

TEST(FriendSelection, ARefillStartsFromEveryFriendTicked) {
  FriendSelection s;
  s.fill(threeFriends());
  s.tapRow(1);
  s.fill({{"14", "Noor", "d", false}});
  expectLook(s, {1, true, true, {"14"}});
}

// A line is 96 high and holds two rows. Three rows need 2 * 96 = 192, so the view's 500 wins; 13
// rows need seven lines, 672. Places are row centres measured up from the bottom: row 13 opens the
// seventh line, at 672 - 6 * 96 - 48 = 48.
TEST(FriendSelection, RowsSitInTwoColumnsFromTheTop) {
  EXPECT_EQ(pickerContentHeight(3, 500), 500);  // two lines fit in the view
  EXPECT_EQ(pickerContentHeight(13, 500), 7 * 96);
  struct Case {
    int k;
    engine::Vec2 at;
  };
  const Case cases[] = {
      {1, {150, 672 - 48}}, {2, {450, 672 - 48}}, {3, {150, 672 - 144}}, {13, {150, 48}}};
  for (const auto& c : cases) {
    const engine::Vec2 at = pickerRowPlace(c.k, 600, 672);
    EXPECT_FLOAT_EQ(at.x, c.at.x) << c.k;
    EXPECT_FLOAT_EQ(at.y, c.at.y) << c.k;
  }
}

TEST(FacebookSendsIds, JoinsAndTellsAnEmptyList) {
  EXPECT_EQ(FacebookSends::joinIds({"11", "12", "13"}), "11,12,13");
  EXPECT_EQ(FacebookSends::joinIds({"11"}), "11");
  EXPECT_EQ(FacebookSends::joinIds({}), "");
  // This form puts a comma before the first id too, so namesAnyone() cannot go by length: it must
  // find something besides commas.
  EXPECT_EQ(FacebookSends::joinIdsEachPrefixed({"11", "12"}), ",11,12");
  EXPECT_TRUE(FacebookSends::namesAnyone("11"));
  EXPECT_TRUE(FacebookSends::namesAnyone(",11"));
  EXPECT_FALSE(FacebookSends::namesAnyone(",,"));
  EXPECT_FALSE(FacebookSends::namesAnyone(""));
}

}  // namespace

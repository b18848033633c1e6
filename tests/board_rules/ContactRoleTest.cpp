#include <gtest/gtest.h>

#include "GameScene/Rules/ContactRole.h"

namespace board {
namespace {

TEST(ContactRoleTest, EachTagRangeHasItsRoleAndTheEdgesOfEachRangeStayOutside) {
  constexpr int kWall = 3;
  struct Case {
    int tag;
    ContactRole role;
  };
  const Case cases[] = {
      {3, ContactRole::Wall},   {6, ContactRole::Ball},   {11, ContactRole::Peg},
      {16, ContactRole::Peg},   {101, ContactRole::Slot}, {105, ContactRole::Slot},
      {5, ContactRole::None},                             // board bubbles raise no rule
      {10, ContactRole::None},  {17, ContactRole::None},  // just outside the pegs
      {100, ContactRole::None},                           // the slots start above BUCKET_TAG
      {0, ContactRole::None},   {20, ContactRole::None},
  };
  for (const auto& c : cases) EXPECT_EQ(contactRole(c.tag, kWall), c.role) << c.tag;
  // The wall is whatever tag the configuration gives it.
  EXPECT_EQ(contactRole(7, 7), ContactRole::Wall);
  EXPECT_EQ(contactRole(3, 7), ContactRole::None);
}

}  // namespace
}  // namespace board

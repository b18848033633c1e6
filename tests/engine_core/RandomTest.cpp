/*
 * Checks that equal seeds repeat a sequence and that integer and floating-point draws keep to
 * their bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/base/Random.h"

namespace {

using engine::Random;

std::vector<int64_t> draws(Random& r, int count) {
  std::vector<int64_t> out;
  for (int i = 0; i < count; ++i) out.push_back(r.range(0, 1000000));
  return out;
}

TEST(Random, ASeedGivesTheSameDrawsAndReseedingStartsThemAgain) {
  Random a(42), b(42), other(43);
  const auto first = draws(a, 20);
  EXPECT_EQ(first, draws(b, 20));
  // Neighbouring seeds may share a value now and then, but twenty equal draws from 1,000,001
  // values would mean the seed is ignored.
  EXPECT_NE(first, draws(other, 20));
  a.seed(42);
  EXPECT_EQ(draws(a, 20), first);
}

TEST(Random, RangesIncludeBothEndsAndStayInside) {
  Random r(7);
  std::set<int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int64_t v = r.range(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    seen.insert(v);
    const double u = r.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const double x = r.real(-2.5, 2.5);
    // Unlike range, unit and real exclude their high end.
    ASSERT_GE(x, -2.5);
    ASSERT_LT(x, 2.5);
  }
  EXPECT_EQ(seen.size(), 6u) << "every face of the die comes up";
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(9, 3), 9) << "an empty range gives its low end";
}

}  // namespace

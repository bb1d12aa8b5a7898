// Tests of the flume ratings and their range table against the rating
// equations written out by hand.

#include "flume_rating.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using flume::discharge;
using flume::Fault;

float Q(float W, float H) {
  auto q = discharge(W, H);
  EXPECT_TRUE(q.ok()) << "W = " << W;
  return q.value();
}

TEST(FlumeRating, RangeRowsAndTheirBoundaries) {
  const float H = 1.7f;
  const float q3 = 0.992f * std::pow(H, 1.547f);
  const float q6 = 2.06f * std::pow(H, 1.58f);
  const float q9 = 3.07f * std::pow(H, 1.53f);
  auto qw = [&](float W) { return 4 * W * std::pow(H, 1.522f * std::pow(W, 0.026f)); };
  auto ql = [&](float W) { return (3.6875f * W + 2.5f) * std::pow(H, 1.6f); };
  EXPECT_FLOAT_EQ(Q(0.25f, H), q3);
  EXPECT_FLOAT_EQ(Q(0.375f, H), (q3 + q6) / 2);  // halfway
  EXPECT_FLOAT_EQ(Q(0.5f, H), q6);
  EXPECT_FLOAT_EQ(Q(0.75f, H), q9);
  // The far end of 0.75..1 is the 1-8 ft rating at the actual width.
  EXPECT_FLOAT_EQ(Q(0.875f, H), (q9 + qw(0.875f)) / 2);
  EXPECT_FLOAT_EQ(Q(1.0f, H), 4 * std::pow(H, 1.522f));
  EXPECT_FLOAT_EQ(Q(8.0f, H), qw(8.0f));
  EXPECT_FLOAT_EQ(Q(9.0f, H), (qw(9.0f) + ql(9.0f)) / 2);
  EXPECT_FLOAT_EQ(Q(10.0f, H), 39.375f * std::pow(H, 1.6f));
  EXPECT_FLOAT_EQ(Q(50.0f, H), ql(50.0f));
  EXPECT_EQ(discharge(50.01f, H).fault(), Fault::AboveLargest);
}

TEST(FlumeRating, WidthsOutsideTheRatedSizes) {
  // 3 in = 0.25 ft is the smallest rated flume, 50 ft the largest; 0.0762 m
  // converts to exactly 0.25 ft in single precision and is rated too.
  const struct {
    float W;
    Fault fault;
  } cases[] = {
      {1.0f / 12, Fault::BelowSmallest},  // a 1-inch flume
      {0.2499f, Fault::BelowSmallest},   {0.25f, Fault::None},
      {0.0762f / 0.3048f, Fault::None},  {50.0f, Fault::None},
      {50.01f, Fault::AboveLargest},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(discharge(c.W, 0.2f).fault(), c.fault) << "W = " << c.W;
    // The width is tested before the head: an unrated width is said even
    // under a head that would overflow.
    if (c.fault != Fault::None) {
      EXPECT_EQ(discharge(c.W, 1e30f).fault(), c.fault) << "W = " << c.W;
    }
  }
}

TEST(FlumeRating, UnitHeadOfATwoFootFlume) {
  // 4 x W x 1^(...) = 8 cfs for W = 2 ft, H = 1 ft.
  EXPECT_FLOAT_EQ(Q(2.0f, 1.0f), 8.0f);
}

}  // namespace

namespace {

TEST(FlumeRating, AHeadThatOverflowsASingle) {
  // 0.992 x (1E+30)^1.547 is about 1E+46, beyond the largest single
  // (3.4E+38); the last head still rated lies near 0.992^(-1/1.547) x
  // (3.4E+38)^(1/1.547) = 8E+24.
  EXPECT_EQ(discharge(0.25f, 1e30f).fault(), Fault::TooLarge);
  EXPECT_TRUE(discharge(0.25f, 1e24f).ok());
}

}  // namespace

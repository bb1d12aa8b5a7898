// Tests of the flume ratings and their range table against the rating
// equations written out by hand.

#include "flume_rating.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using flume::flume_discharge;

TEST(FlumeRating, RangeRowsAndTheirBoundaries) {
  const float H = 1.7f;
  const float q3 = 0.992f * std::pow(H, 1.547f);
  const float q6 = 2.06f * std::pow(H, 1.58f);
  const float q9 = 3.07f * std::pow(H, 1.53f);
  auto qw = [&](float W) { return 4 * W * std::pow(H, 1.522f * std::pow(W, 0.026f)); };
  auto ql = [&](float W) { return (3.6875f * W + 2.5f) * std::pow(H, 1.6f); };
  EXPECT_FLOAT_EQ(*flume_discharge(0.25f, H), q3);
  EXPECT_FLOAT_EQ(*flume_discharge(0.375f, H), (q3 + q6) / 2);  // halfway
  EXPECT_FLOAT_EQ(*flume_discharge(0.5f, H), q6);
  EXPECT_FLOAT_EQ(*flume_discharge(0.75f, H), q9);
  // The far end of 0.75..1 is the 1-8 ft rating at the actual width.
  EXPECT_FLOAT_EQ(*flume_discharge(0.875f, H), (q9 + qw(0.875f)) / 2);
  EXPECT_FLOAT_EQ(*flume_discharge(1.0f, H), 4 * std::pow(H, 1.522f));
  EXPECT_FLOAT_EQ(*flume_discharge(8.0f, H), qw(8.0f));
  EXPECT_FLOAT_EQ(*flume_discharge(9.0f, H), (qw(9.0f) + ql(9.0f)) / 2);
  EXPECT_FLOAT_EQ(*flume_discharge(10.0f, H), 39.375f * std::pow(H, 1.6f));
  EXPECT_FLOAT_EQ(*flume_discharge(50.0f, H), ql(50.0f));
  EXPECT_FALSE(flume_discharge(50.01f, H).has_value());
}

TEST(FlumeRating, WidthsOutsideTheRatedSizes) {
  // 3 in = 0.25 ft is the smallest rated flume, 50 ft the largest; 0.0762 m
  // converts to exactly 0.25 ft in single precision and is rated too.
  const struct {
    float W;
    flume::FlumeRange range;
  } cases[] = {
      {1.0f / 12, flume::FlumeRange::BelowSmallest},  // a 1-inch flume
      {0.2499f, flume::FlumeRange::BelowSmallest},   {0.25f, flume::FlumeRange::Rated},
      {0.0762f / 0.3048f, flume::FlumeRange::Rated}, {50.0f, flume::FlumeRange::Rated},
      {50.01f, flume::FlumeRange::AboveLargest},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flume::flume_range(c.W), c.range) << "W = " << c.W;
    EXPECT_EQ(flume_discharge(c.W, 0.2f).has_value(), c.range == flume::FlumeRange::Rated) << "W = " << c.W;
  }
}

TEST(FlumeRating, UnitHeadOfATwoFootFlume) {
  // 4 x W x 1^(...) = 8 cfs for W = 2 ft, H = 1 ft.
  EXPECT_FLOAT_EQ(*flume_discharge(2.0f, 1.0f), 8.0f);
}

}  // namespace

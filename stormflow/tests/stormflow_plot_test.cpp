// stormflow_plot_test.cpp -- which ordinate the plot puts on which line,
// the one-skip rule, line 60 and the degenerate hydrographs.

#include "stormflow_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace stormflow {
namespace {

// A hydrograph of count ordinates rising and falling (a triangle).
Current triangle(int count) {
  Current Q{};
  for (int K = 1; K <= count; ++K) Q[K] = static_cast<float>(K <= count / 2 ? K : count - K + 1) * 10.0f;
  return Q;
}

// The point of every line, 0 where a line has none.
std::vector<int> points(const Plot& p) {
  std::vector<int> v;
  for (int L = 1; L <= kPlotLines; ++L) v.push_back(p.line[L].point);
  return v;
}

std::vector<int> linesWithPoints(const Plot& p) {
  std::vector<int> v;
  for (int L = 1; L <= kPlotLines; ++L)
    if (p.line[L].point > 0) v.push_back(L);
  return v;
}

TEST(Plot, TenOrdinates) {
  for (float dt : {1.0f, 0.5f, 0.25f}) {
    Plot p = buildPlot(triangle(10), 10, dt);
    EXPECT_EQ(linesWithPoints(p), (std::vector<int>{1, 8, 15, 21, 28, 35, 41, 48, 55, 60})) << "dt " << dt;
    int k = 0;
    for (int L : linesWithPoints(p)) EXPECT_EQ(p.line[L].point, ++k);
  }
}

TEST(Plot, FortyOrdinatesNeverPlotTheLast) {
  Plot p = buildPlot(triangle(40), 40, 0.5f);
  std::vector<int> v = points(p);
  EXPECT_EQ(v[59], 39);  // line 60
  for (int k = 1; k <= 39; ++k) EXPECT_NE(std::find(v.begin(), v.end(), k), v.end()) << k;
  EXPECT_EQ(std::find(v.begin(), v.end(), 40), v.end());
}

TEST(Plot, HundredOrdinatesFillEveryLineSkippingAtMostOne) {
  Plot p = buildPlot(triangle(100), 100, 0.5f);
  std::vector<int> v = points(p);
  EXPECT_EQ(v[59], 98);
  for (int L = 1; L <= kPlotLines; ++L) {
    EXPECT_GT(v[static_cast<size_t>(L - 1)], 0) << "line " << L;
    if (L > 1) {
      EXPECT_LE(v[static_cast<size_t>(L - 1)] - v[static_cast<size_t>(L - 2)], 2) << "line " << L;
    }
  }
}

TEST(Plot, ScaleAndColumns) {
  // Triangle of 10: 10, 20, 30, 40, 50, 50, 40, ... 10: dQ = 40 / 50 = 0.8.
  Plot p = buildPlot(triangle(10), 10, 1);
  EXPECT_FLOAT_EQ(p.minQ, 10);
  EXPECT_FLOAT_EQ(p.maxQ, 50);
  EXPECT_FLOAT_EQ(p.maxT, 9);
  EXPECT_EQ(p.line[1].NS, 0);    // smallest: floor(0 - 0.01) = -1, printed as none
  EXPECT_EQ(p.line[28].NS, 49);  // point 5, the largest: floor(50 - 0.01)
  EXPECT_EQ(p.line[8].NS, 12);   // point 2: floor(10 / 0.8 - 0.01) = floor(12.49)
  // The axis label runs down the first eight lines.
  const char* label = "TIME-HRS";
  for (int L = 1; L <= 8; ++L) EXPECT_EQ(p.line[L].label, label[L - 1]);
  EXPECT_EQ(p.line[9].label, ' ');
  EXPECT_FLOAT_EQ(p.line[60].time, 59 * (9.0f / 60.0f));
}

TEST(Plot, DegenerateHydrographs) {
  Current Q{};
  EXPECT_EQ(buildPlot(Q, 0, 1).count, 0);  // empty: nothing to plot

  // Flat (here all zero): the scale is the value itself, every point in
  // the first column; the start values 9E-09 and 9E+09 never show.
  Plot flat = buildPlot(Q, 10, 1);
  EXPECT_EQ(flat.minQ, 0.0f);
  EXPECT_EQ(flat.maxQ, 0.0f);
  for (int L : linesWithPoints(flat)) EXPECT_EQ(flat.line[L].NS, 0);
  EXPECT_EQ(linesWithPoints(flat).size(), 10u);

  // One ordinate: on line 1 alone, at time 0.
  Q[1] = 42;
  Plot one = buildPlot(Q, 1, 1);
  EXPECT_EQ(linesWithPoints(one), std::vector<int>{1});
  EXPECT_FLOAT_EQ(one.maxT, 0);
  EXPECT_FLOAT_EQ(one.maxQ, 42);
  EXPECT_FLOAT_EQ(one.minQ, 42);
}

}  // namespace
}  // namespace stormflow

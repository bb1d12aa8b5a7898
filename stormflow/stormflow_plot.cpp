// stormflow_plot.cpp -- scale and line layout of the hydrograph plot.
//
// Glossary:
//   t, q     times and discharges of the points, 1-based
//   kLabel   the axis label "TIME-HRS", one character per line

#include "stormflow_plot.h"

#include <cmath>

namespace stormflow {

Plot buildPlot(const Current& Q, int len, float dt) {
  Plot p;
  std::array<float, kCurrentCap + 1> t{}, q{};
  int count = len < kCurrentCap ? len : kCurrentCap;
  if (count < 1) return p;
  p.count = count;
  for (int K = 1; K <= count; ++K) {
    t[K] = static_cast<float>(K - 1) * dt;
    q[K] = roundHundredths(Q[K]);
  }
  // Start values of the search for the extremes; comparisons are strict.
  p.maxQ = 9E-09f;
  p.maxT = 9E-09f;
  p.minQ = 9E+09f;
  p.minT = 9E+09f;
  bool flatQ = true, flatT = true;
  for (int K = 1; K <= count; ++K) {
    if (q[K] > p.maxQ) p.maxQ = q[K];
    if (q[K] < p.minQ) p.minQ = q[K];
    if (t[K] > p.maxT) p.maxT = t[K];
    if (t[K] < p.minT) p.minT = t[K];
    if (q[K] != q[1]) flatQ = false;
    if (t[K] != t[1]) flatT = false;
  }
  // All equal: the start values would make a scale of nothing.
  if (flatQ) p.minQ = p.maxQ = q[1];
  if (flatT) p.minT = p.maxT = t[1];
  p.dT = (p.maxT - p.minT) / 60.0f;
  p.dQ = (p.maxQ - p.minQ) / 50.0f;

  // The axis label is consumed one character per line; then a space.
  static constexpr char kLabel[] = "TIME-HRS";
  constexpr int kLabelLength = sizeof(kLabel) - 1;
  int R = 1;
  for (int L = 1; L <= kPlotLines; ++L) {
    PlotLine& line = p.line[L];
    line.label = L <= kLabelLength ? kLabel[L - 1] : ' ';
    line.time = static_cast<float>(L - 1) * p.dT + p.minT;
    if (R + 1 < count && t[R + 1] < line.time) R = R + 1;  // at most one point skipped per line
    if (R <= count && (L == kPlotLines || !(t[R] > line.time))) {
      float pos = 0;
      if (p.dQ > 0 && std::isfinite(p.dQ)) pos = std::floor((q[R] - p.minQ) / p.dQ - 0.01f);
      line.NS = std::isfinite(pos) && pos > 0 ? static_cast<int>(pos) : 0;
      line.point = R;
      R = R + 1;
    }
  }
  return p;
}

}  // namespace stormflow

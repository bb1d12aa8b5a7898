// stormflow_plot.h -- the printer plot of the current hydrograph, laid out.
//
// Purpose: the scale and the 60 lines of the character plot: time runs
// down the page (60 lines from the earliest to the latest time), discharge
// across (50 positions from the smallest to the largest ordinate). A plain
// function of the hydrograph; the report prints the result.
//
// Glossary:
//   point K    time (K - 1) dt and the ordinate Q(K) rounded to hundredths
//   minQ, maxQ smallest and largest discharge; minT, maxT the same for time
//   dT, dQ     time per line, (maxT - minT) / 60; discharge per position,
//              (maxQ - minQ) / 50
//   R          the next point to plot
//   NS         spaces before the "*" of a line's point
//   label      the character of "TIME-HRS" a line carries (a space after 8)
#pragma once

#include <array>

#include "stormflow_state.h"

namespace stormflow {

constexpr int kPlotLines = 60;

struct PlotLine {
  char label = ' ';
  float time = 0;
  int point = 0;  // index of the point on this line, 0 for none
  int NS = 0;
};

struct Plot {
  int count = 0;  // number of points; 0: nothing to plot
  float minQ = 0, maxQ = 0, minT = 0, maxT = 0, dT = 0, dQ = 0;
  std::array<PlotLine, kPlotLines + 1> line{};  // lines 1..60
};

// When every ordinate is the same (dQ = 0) all points stand in the first
// column; when every time is the same (one point) the extremes are that
// point's own values and the point stands on line 1 alone.
Plot buildPlot(const Current& Q, int len, float dt);

}  // namespace stormflow

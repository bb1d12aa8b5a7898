// lossline_summary.h -- the energy equation between points 1 and 2 of the
// series pipe system.
//
// Glossary:
//   D1, D2     diameters at points 1 and 2
//   VH1, VH2   velocity heads (Q / (0.7854 D^2))^2 / (2 g)
//   point      1: P1 is found from P2; 2: P2 is found from P1; any other
//              value: neither is found
//   fittings   sum of the fitting type totals
//   total      total friction loss: fittings + pipes
//   dZ, dVH, dP  elevation, kinetic energy and pressure head losses
//              Z1 - Z2, VH1 - VH2, P1 - P2
#pragma once

#include "lossline_state.h"

namespace lossline {

struct Summary {
  float fittings = 0;
  float total = 0;
  float D2 = 0;
  float VH1 = 0;
  float VH2 = 0;
  float P1 = 0;
  float P2 = 0;
  float dZ = 0;
  float dVH = 0;
  float dP = 0;
};

// The velocity head through diameter D with 0.7854 for pi/4.
float velocityHead(float Q, float D, float g);

// The diameter at point 2: that of segment 1 when the diameter answer is
// "N" or "n", otherwise that of the last segment.
float diameterAtPoint2(const LosslineState& st);

// Closes the energy equation with the state's pressures, elevations and
// sums; the pressure not found keeps its value. Fault::SummaryTooLarge when
// a figure of the summary passes the single range.
rt::Outcome<Summary, Fault> summary(const LosslineState& st, float g);

}  // namespace lossline

// stormflow_runoff.h -- rainfall excess, unit hydrograph and design
// hydrograph of one subbasin.
//
// Purpose: the three computations that turn the storm into a subbasin's
// design hydrograph: the curve-number rainfall excess of the directly
// connected impervious, urban pervious and rural parts; the log-normal unit
// hydrograph fitted to the time to peak and peak discharge; the
// convolution of the two. Plain functions of plain values.
//
// Glossary:
//   P(k), N    rainfall increments of the storm, inches
//   PE(k)      rainfall excess of step k, inches
//   Pc         cumulative rainfall, inches
//   S, Ia      potential retention and initial loss, inches (curve number)
//   V          tp qp / (111.809 A), the fitting constant of the unit graph
//   sigma      standard deviation of log10 of time
//   mu, tm     log-mean of time and the median time 10^mu, hours
//   U(k), NU   unit hydrograph ordinates (U(1) = 0 at time 0), cfs
//   QD(I), NQ  design hydrograph ordinates, cfs; NQ = NR + NU - 1
#pragma once

#include <array>

#include "stormflow_state.h"

namespace stormflow {

struct ExcessData {
  float DCIA = 0;
  float CNu = 0, Iu = 0;
  float CNr = 0, Ir = 0, RP = 0;
};

// PE(1..N) of the storm. False when a value overflows (not finite).
bool runoff_excess(const Rain& P, int N, const ExcessData& d, Excess& PE);

struct SigmaFit {
  float sigma = 0;
  int rounds = 0;
};

// The damped fixed-point iteration for sigma, at most 20 rounds.
SigmaFit runoff_sigma(float V);

using Unit = std::array<float, kUnitCap + 1>;

struct UnitHydrograph {
  float V = 0, sigma = 0, mu = 0, tm = 0;
  float sum = 0;  // every computed ordinate, the closing one included
  int NU = 0;
  bool fits = true;    // false: cut at kUnitCap ordinates before it fell below the threshold
  bool finite = true;  // false: the data overflow single precision
  Unit U{};            // U[1] = 0 at time 0
  Unit t{};            // the printed time of each ordinate, hours
};

// A, tp, qp and dt must be positive.
UnitHydrograph runoff_unitHydrograph(float A, float tp, float qp, float dt);

// QD(1..min(NQ, kDesignCap)); returns NQ, which may exceed the capacity.
int runoff_convolve(const Unit& U, int NU, const Excess& PE, int NR, Design& QD);

}  // namespace stormflow

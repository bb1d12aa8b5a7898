// peakstat_stats.h -- log-Pearson type III computations of peakstat.
//
// Purpose: the plain computations of a flood frequency analysis: sorting
// the annual peaks, plotting positions, the statistics of the base-10
// logarithms, the mean square error of the station skew, the weighted skew,
// the standard normal deviate of an exceedence probability (Chebyshev
// series), the frequency factor K and the flood flow of a probability.
// No console: every function is a function of plain values.
//
// Glossary:
//   Q        annual peak flows (single precision, any unit)
//   N        number of floods
//   m        order number of a flood in the list sorted from high to low
//   A, B     parameters of the plotting formula P = (m - A) / (N - A - B + 1)
//   x        log10 of a flood (single)
//   mean     mean of the logs (single)
//   S, G     standard deviation and skew of the logs (double)
//   MSE      mean square error of the station skew G (single)
//   Gg       generalized (regional) skew
//   Ga       adopted skew
//   P        exceedence probability (fraction)
//   z        standard normal deviate exceeded with probability P (double)
//   K        log-Pearson type III frequency factor (single)
//   logQ     log10 of the flood flow of a probability (single)
#pragma once

#include <span>
#include <vector>

#include "rt_outcome.h"

namespace peakstat {

// Why a computation gives no usable result.
enum class Fault {
  None,
  NoSpread,         // the logs of the floods have no spread: no skew
  ZeroDenominator,  // N - A - B + 1 is zero
  NoPositions,      // A and B give plotting positions that are not finite
  SkewUndefined,    // the weighted skew is not finite
  OutOfRange,       // 2P - 1 lies outside -1..1: no deviate
  AtLimit,          // 1 - (2P - 1)^2 is zero in single precision: no deviate
  FlowTooLarge,     // K, the log flow or the flood flow is not finite
};

// Exchange sort from high to low; equal floods are exchanged too.
void sortHighToLow(std::span<float> Q);

// (m - A) / (N - A - B + 1), in single precision.
float plottingPosition(int m, int N, float A, float B);

// The positions of orders 1..N; ZeroDenominator or NoPositions when they
// cannot be printed.
rt::Outcome<std::vector<float>, Fault> plottingPositions(int N, float A, float B);

struct LogStats {
  float mean = 0;
  double S = 0;
  double G = 0;
};

// Statistics of the base-10 logs of the floods (all greater than zero,
// at least three). NoSpread when the logs have no spread (S = 0), so that
// the skew is undefined.
rt::Outcome<LogStats, Fault> logStatistics(std::span<const float> Q);

// Mean square error of the station skew G for N years of record.
float skewMSE(double G, int N);

// (0.302 G + MSE Gg) / (0.302 + MSE); SkewUndefined when not finite.
rt::Outcome<double, Fault> weightedSkew(double G, float MSE, double Gg);

struct Deviate {
  float x = 0;   // 2P - 1
  double z = 0;  // the deviate (0 on a fault)
};

// The standard normal deviate z exceeded with probability P:
// z = -sqrt(2) * inverse error function of (2P - 1), from three Chebyshev
// series in single precision. OutOfRange or AtLimit when P has none.
rt::Outcome<Deviate, Fault> normalDeviate(float P);

// Frequency factor for deviate z and skew Ga (series in k = Ga / 6).
// May be infinite for an extreme skew; logFlow checks.
float frequencyFactor(double z, double Ga);

// log10 of the flood flow: mean + K S, stored as a single. FlowTooLarge
// when K, the log flow or its flood flow is not finite (not printable).
rt::Outcome<float, Fault> logFlow(float mean, float K, double S);

// The flood flow 10^logQ (single); infinite when it overflows.
float flow(float logQ);

}  // namespace peakstat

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

#include <optional>
#include <span>

namespace peakstat {

// Exchange sort from high to low; equal floods are exchanged too.
void peakstat_sortHighToLow(std::span<float> Q);

// (m - A) / (N - A - B + 1), in single precision.
float peakstat_plottingPosition(int m, int N, float A, float B);

struct LogStats {
  float mean;
  double S;
  double G;
};

// Statistics of the base-10 logs of the floods (all greater than zero,
// at least three). No value when the logs have no spread (S = 0), so
// that the skew is undefined.
std::optional<LogStats> peakstat_logStatistics(std::span<const float> Q);

// Mean square error of the station skew G for N years of record.
float peakstat_skewMSE(double G, int N);

// (0.302 G + MSE Gg) / (0.302 + MSE).
double peakstat_weightedSkew(double G, float MSE, double Gg);

struct Deviate {
  enum class Kind {
    Ok,          // z holds the deviate
    OutOfRange,  // 2P - 1 lies outside -1..1: no deviate
    AtLimit,     // 1 - (2P - 1)^2 is zero in single precision: no deviate
  };
  Kind kind;
  float x;   // 2P - 1
  double z;  // the deviate when kind is Ok, else 0
};

// The standard normal deviate z exceeded with probability P:
// z = -sqrt(2) * inverse error function of (2P - 1), from three Chebyshev
// series in single precision.
Deviate peakstat_normalDeviate(float P);

// Frequency factor for deviate z and skew Ga (series in k = Ga / 6).
// May be infinite for an extreme skew; the caller checks.
float peakstat_frequencyFactor(double z, double Ga);

// log10 of the flood flow: mean + K S, stored as a single.
float peakstat_logFlow(float mean, float K, double S);

// The flood flow 10^logQ (single); infinite when it overflows.
float peakstat_flow(float logQ);

}  // namespace peakstat

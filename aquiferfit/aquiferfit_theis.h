// aquiferfit_theis.h -- the computations of the aquifer test: the Theis
// well function by its series, the first estimate by Jacob's straight line,
// the match of one observation against the last, and the screened averages.
//
// Glossary:
//   u          r^2 S / (4 T t), t in days
//   W(u)       Theis well function, seven terms of its series
//   Q          discharge in cubic feet or cubic metres per day
//   R          distance from the pumped well to the observation well
//   TM, D      time (min) and drawdown of an observation
//   T0         first estimate of the transmissivity (observations 1 and 2)
//   S0         starting storativity: 0.01 confined, 0.1 unconfined
//   alpha      S / T, carried from one observation to the next
//   f          correction factor of alpha (one Newton step on ln alpha)
//   T, S       transmissivity (square feet or metres per day), storativity
//   mT, mS     means; sT, sS sample standard deviations
#pragma once

#include <array>
#include <span>

namespace aquiferfit {

// W(u) = -0.5772 - ln u + u - u^2/4 + u^3/18 - u^4/96 + u^5/600 - u^6/4320
// + u^7/35280, summed in pairs of terms as the series is written.
float aquiferfit_wellFunction(float u);

enum class EstimateStatus { Ok, EqualDrawdowns, NotPositive };

// T0 = Q ln(TM1 / TM2) / ((D1 - D2) 12.57); NotPositive when T0 is not a
// finite positive number (alpha = S0 / T0 would not be positive).
struct Estimate {
  EstimateStatus status;
  float T0;
};
Estimate aquiferfit_firstEstimate(float Q, float TM1, float D1, float TM2, float D2);

// The most repetitions of the correction of alpha for one observation.
inline constexpr int kMaxRepetitions = 1000;

enum class MatchStatus {
  Ok,
  UNotPositive,   // a time, the distance or alpha is not positive
  AlphaVanished,  // alpha fell to zero: no Theis curve through the two drawdowns
  EqualTimes,     // the observation has the time of the last one
  DrawdownRatio,  // D(I) / D(N) is not positive
  WellFunction,   // W(u) is not positive (u beyond the series' range)
  NoConvergence,  // alpha did not settle in kMaxRepetitions
  NotFinite,      // a value overflowed
};

// Matches observation (TMi, Di) against the last (TMN, DN), starting from
// alpha; on Ok, alpha is the converged ratio, T and S the results.
struct Match {
  MatchStatus status;
  float alpha, T, S;
  int repetitions;
};
Match aquiferfit_match(float TMi, float Di, float TMN, float DN, float R, float Q, float alpha);

// Means, sample standard deviations and the averages of the values that
// lie within two standard deviations of both means (bounds inclusive).
// One value is its own average. No member (only by rounding): the averages
// of all values, with screened = false.
struct Averages {
  bool ok;  // false: a sum overflowed
  float mT, mS, sT, sS;
  float T, S;
  int members;
  bool screened;
};
Averages aquiferfit_averages(std::span<const float> T, std::span<const float> S);

inline constexpr int kMaxMatched = 49;  // observations 1..N-1 of at most 50

enum class AnalysisStatus {
  Ok,
  TooFew,
  EqualDrawdowns,
  EstimateNotPositive,
  NoMatch,
  NoneMatched,
  AveragesOverflow
};

// Whether a failed match leaves only that observation unmatched: its
// correction of alpha ran away (no settling, u beyond the series, an
// overflow) from where the earlier observations had left it. The other
// failures are faults of the data as a whole and end the analysis.
bool aquiferfit_leftOut(MatchStatus status);

// The whole analysis: the first estimate from observations 1 and 2, each
// observation I = 1..N-1 matched against N with alpha carried from one
// matched observation to the next, and the averages of the matched ones.
// `done` observations were taken; `matched[K]` tells how observation K + 1
// fared: Ok, or a status for which aquiferfit_leftOut holds (no T or S; left
// out of the averages). On NoMatch, `match` tells why observation done + 1
// ended the analysis; NoneMatched: every observation was left out.
struct Analysis {
  AnalysisStatus status;
  float T0;
  int done;
  MatchStatus match;
  std::array<float, kMaxMatched> T, S;
  std::array<MatchStatus, kMaxMatched> matched;
  int leftOut;
  Averages averages;
};
Analysis aquiferfit_analyse(float Q, float R, float S0, std::span<const float> TM, std::span<const float> D);

}  // namespace aquiferfit

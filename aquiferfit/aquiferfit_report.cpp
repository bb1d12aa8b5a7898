// aquiferfit_report.cpp -- input data, per-observation results and the
// averages of an aquifer test, all on the printer.
//
// Glossary:
//   L          the printer
//   alpha      S / T, started from S0 / T0 and carried from one
//              observation to the next
//   T, S       per-observation transmissivity (square feet or metres per
//              day) and storativity, K = 1..N-1
//   KT         divides a transmissivity for printing (see aquiferfit_units)

#include "aquiferfit_report.h"

#include <array>
#include <cmath>
#include <string>

#include "aquiferfit_theis.h"

namespace aquiferfit {

namespace {

// A failure message on the console and the printer; the run ends.
[[noreturn]] void fail(rt::Session& s, const std::string& message) {
  s.con() << message << rt::nl;
  s.lpt() << message << rt::nl;
  s.stop(rt::kExitError);
}

std::string matchReason(MatchStatus status) {
  switch (status) {
    case MatchStatus::UNotPositive:
      return "A TIME, THE DISTANCE OR S/T IS NOT POSITIVE";
    case MatchStatus::EqualTimes:
      return "ITS TIME IS THE TIME OF THE LAST OBSERVATION";
    case MatchStatus::DrawdownRatio:
      return "ITS DRAWDOWN AND THE LAST ONE ARE ZERO OR DIFFER IN SIGN";
    case MatchStatus::WellFunction:
      return "U IS TOO LARGE FOR THE WELL FUNCTION SERIES";
    case MatchStatus::NoConvergence:
      return "S/T DID NOT SETTLE IN " + std::to_string(kMaxRepetitions) + " REPETITIONS";
    default:
      return "A VALUE OVERFLOWS";
  }
}

void inputData(rt::Out& L, const AquiferTest& a) {
  const Units& un = a.units();
  L << a.title << rt::nl << rt::nl << "INPUT DATA" << rt::nl << rt::nl;
  L << "DISCHARGE                    = " << a.Q / un.KQ << un.discharge << rt::nl;
  L << "DISTANCE TO OBSERVATION WELL = " << a.R << un.length << rt::nl;
  L << "AQUIFER IS " << a.aquifer << rt::nl << rt::nl;
  L << "TIME-DRAWDOWN MEASUREMENTS" << rt::nl;
  L << "TIME                DRAWDOWN" << rt::nl;
  L << "(MIN)                " << un.length << rt::nl;
  for (size_t i = 0; i < static_cast<size_t>(a.N); ++i) L << a.TM[i] << rt::tab(20) << a.D[i] << rt::nl;
}

}  // namespace

void aquiferfit_report(rt::Session& s, const AquiferTest& a) {
  rt::Out& L = s.lpt();
  const Units& un = a.units();
  if (!std::isfinite(a.Q)) fail(s, "THE DISCHARGE IS TOO LARGE TO COMPUTE WITH");
  inputData(L, a);
  L << rt::nl << "OUTPUT DATA" << rt::nl << rt::nl;
  L << "TIME   TRANSMISSIVITY      STORATIVITY" << rt::nl;
  L << "(MIN)   " << un.transmissivity << rt::nl;

  if (a.N < 2) fail(s, "AT LEAST TWO OBSERVATIONS ARE NEEDED: NONE CAN BE MATCHED");
  Estimate e = aquiferfit_firstEstimate(a.Q, a.TM[0], a.D[0], a.TM[1], a.D[1]);
  if (e.status == EstimateStatus::EqualDrawdowns)
    fail(s, "THE FIRST TWO DRAWDOWNS ARE EQUAL: NO FIRST ESTIMATE OF T CAN BE MADE");
  if (e.status != EstimateStatus::Ok)
    fail(s, "THE FIRST TWO OBSERVATIONS GIVE A FIRST ESTIMATE OF T THAT IS NOT POSITIVE");

  float alpha = a.S0() / e.T0;
  const size_t last = static_cast<size_t>(a.N - 1);
  std::array<float, kMaxObservations> T{}, S{};
  for (size_t i = 0; i < last; ++i) {
    Match m = aquiferfit_match(a.TM[i], a.D[i], a.TM[last], a.D[last], a.R, a.Q, alpha);
    float shown = m.T / un.KT;
    if (m.status == MatchStatus::Ok && !std::isfinite(shown)) m.status = MatchStatus::NotFinite;
    if (m.status != MatchStatus::Ok)
      fail(s, "NO MATCH FOR OBSERVATION " + std::to_string(i + 1) + ": " + matchReason(m.status));
    alpha = m.alpha;
    T[i] = m.T;
    S[i] = m.S;
    L << a.TM[i] << rt::tab(10) << shown << rt::tab(27) << m.S << rt::nl;
    s.con() << "WORKING" << rt::nl;
  }

  Averages avg = aquiferfit_averages(std::span(T).first(last), std::span(S).first(last));
  float avgT = avg.T / un.KT;
  if (!avg.ok || !std::isfinite(avgT)) fail(s, "THE AVERAGES OVERFLOW: CHECK THE DATA");
  L << rt::nl << "*** RESULTS ***" << rt::nl << rt::nl;
  if (!avg.screened)
    L << "NO VALUE LIES WITHIN TWO STANDARD DEVIATIONS OF BOTH MEANS: ALL ARE AVERAGED" << rt::nl;
  L << "AVERAGE TRANSMISSIVITY = " << avgT << " " << un.transmissivity << rt::nl;
  L << "AVERAGE STORATIVITY    = " << avg.S << rt::nl;
}

}  // namespace aquiferfit

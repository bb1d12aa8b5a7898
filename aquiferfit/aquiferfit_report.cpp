// aquiferfit_report.cpp -- input data, per-observation results and the
// averages of an aquifer test, all on the printer.
//
// Glossary:
//   L          the printer
//   an         the analysis: per-observation transmissivity (square feet
//              or metres per day) and storativity, K = 1..N-1, averages
//   KT         divides a transmissivity for printing (see aquiferfit_units)

#include "aquiferfit_report.h"

#include <cmath>
#include <string>

#include "aquiferfit_theis.h"

namespace aquiferfit {

namespace {

std::string matchReason(MatchStatus status) {
  switch (status) {
    case MatchStatus::UNotPositive:
      return "A TIME, THE DISTANCE OR S/T IS NOT POSITIVE";
    case MatchStatus::AlphaVanished:
      return "S/T FELL TO ZERO: NO THEIS CURVE FITS ITS DRAWDOWN";
    case MatchStatus::EqualTimes:
      return "ITS TIME IS THE TIME OF THE LAST OBSERVATION";
    case MatchStatus::DrawdownRatio:
      return "A ZERO DRAWDOWN OR DRAWDOWNS OF OPPOSITE SIGNS";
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
  if (!std::isfinite(a.Q)) s.fail("THE DISCHARGE IS TOO LARGE TO COMPUTE WITH");
  inputData(L, a);
  L << rt::nl << "OUTPUT DATA" << rt::nl << rt::nl;
  L << "TIME   TRANSMISSIVITY      STORATIVITY" << rt::nl;
  L << "(MIN)   " << un.transmissivity << rt::nl;

  Analysis an = aquiferfit_analyse(a.Q, a.R, a.S0(), a.tm(), a.d());
  for (size_t i = 0; i < static_cast<size_t>(an.done); ++i) {
    if (an.matched[i] != MatchStatus::Ok) {
      // The row keeps its time; the console hears it in place of WORKING.
      std::string why = "NOT MATCHED: " + matchReason(an.matched[i]);
      L << a.TM[i] << rt::tab(10) << why << rt::nl;
      s.con() << "OBSERVATION " << std::to_string(i + 1) << " " << why << rt::nl;
      continue;
    }
    float shown = an.T[i] / un.KT;
    if (!std::isfinite(shown))
      s.fail("THE TRANSMISSIVITY OF OBSERVATION " + std::to_string(i + 1) + " OVERFLOWS");
    L << a.TM[i] << rt::tab(10) << shown << rt::tab(27) << an.S[i] << rt::nl;
    s.con() << "WORKING" << rt::nl;
  }
  switch (an.status) {
    case AnalysisStatus::Ok:
      break;
    case AnalysisStatus::TooFew:
      s.fail("AT LEAST TWO OBSERVATIONS ARE NEEDED: NONE CAN BE MATCHED");
    case AnalysisStatus::EqualDrawdowns:
      s.fail("THE FIRST TWO DRAWDOWNS ARE EQUAL: NO FIRST ESTIMATE OF T CAN BE MADE");
    case AnalysisStatus::EstimateNotPositive:
      s.fail("THE FIRST TWO OBSERVATIONS GIVE A FIRST ESTIMATE OF T THAT IS NOT POSITIVE");
    case AnalysisStatus::NoMatch:
      s.fail("NO MATCH FOR OBSERVATION " + std::to_string(an.done + 1) + ": " + matchReason(an.match));
    case AnalysisStatus::NoneMatched:
      s.fail("NO OBSERVATION IS MATCHED: NO AVERAGES CAN BE FORMED");
    case AnalysisStatus::AveragesOverflow:
      s.fail("THE AVERAGES OVERFLOW: CHECK THE DATA");
  }
  const Averages& avg = an.averages;
  float avgT = avg.T / un.KT;
  if (!std::isfinite(avgT)) s.fail("THE AVERAGES OVERFLOW: CHECK THE DATA");
  L << rt::nl << "*** RESULTS ***" << rt::nl << rt::nl;
  if (an.leftOut > 0) L << "OBSERVATIONS NOT MATCHED ARE LEFT OUT OF THE AVERAGES" << rt::nl;
  if (!avg.screened)
    L << "NO VALUE LIES WITHIN TWO STANDARD DEVIATIONS OF BOTH MEANS: ALL ARE AVERAGED" << rt::nl;
  L << "AVERAGE TRANSMISSIVITY = " << avgT << " " << un.transmissivity << rt::nl;
  L << "AVERAGE STORATIVITY    = " << avg.S << rt::nl;
}

}  // namespace aquiferfit

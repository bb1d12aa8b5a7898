// peakstat_report.cpp -- printer lines of the flood frequency report.
//
// Glossary:
//   kFlowPicture       whole flows with thousands separators
//   kPositionPicture   plotting positions and probabilities, 3 decimals

#include "peakstat_report.h"

#include "peakstat_stats.h"
#include "rt_format.h"

namespace peakstat {

namespace {
constexpr const char* kFlowPicture = "#######,.";
constexpr const char* kPositionPicture = "#.###";
}  // namespace

void peakstat_printTitle(rt::Out& p, const std::string& title) {
  p << "FLOOD FLOW FREQUENCY ANALYSIS " << title << rt::nl << rt::nl;
}

void peakstat_printInputHeading(rt::Out& p) {
  p << "*** INPUT DATA ***" << rt::nl << rt::nl << "FLOOD FLOWS" << rt::nl << rt::nl;
}

void peakstat_printFileFlood(rt::Out& p, float Q) { p << rt::pic(kFlowPicture, Q) << rt::nl; }

void peakstat_printTypedFlood(rt::Out& p, float Q) { p << Q << rt::nl; }

void peakstat_printSortedHeading(rt::Out& p) {
  p << rt::nl << "*** FLOOD FLOWS SORTED FROM HIGH TO LOW ***" << rt::nl << rt::nl;
}

void peakstat_printPositions(rt::Out& p, const State& st) {
  p << rt::nl << "       FLOW               PLOTTING POSITION" << rt::nl << rt::nl;
  for (int m = 1; m <= st.N; ++m) {
    float position = peakstat_plottingPosition(m, st.N, st.A, st.B);
    p << rt::tab(6) << rt::pic(kFlowPicture, st.Q[static_cast<size_t>(m - 1)]) << rt::tab(30)
      << rt::pic(kPositionPicture, position) << rt::nl;
  }
  p << rt::nl;
}

void peakstat_printFlowReport(rt::Out& p, const State& st, bool typed) {
  if (typed) {
    p << "EXCEEDENCE    FLOOD FLOW   'K' VALUE " << rt::nl;
  } else {
    p << rt::nl << "EXCEEDENCE    FLOOD FLOW     'K'  VALUE  " << rt::nl;
  }
  p << " FREQUENCY                           " << rt::nl;
  for (int i = 0; i < st.nP; ++i) {
    const size_t at = static_cast<size_t>(i);
    p << rt::tab(3) << rt::pic(kPositionPicture, st.P[at]) << rt::tab(15)
      << rt::pic(kFlowPicture, peakstat_flow(st.logQ[at])) << rt::tab(30) << st.K[at] << rt::nl;
  }
  p << rt::nl;
  p << "AVERAGE OF LOGS             " << st.mean << rt::nl;
  p << "STANDARD DEVIATION OF LOGS. " << st.S << rt::nl;
  p << "CALCULATED SKEW OF LOGS     " << st.G << rt::nl;
  if (st.Ga == st.G) p << "ADOPTED SKED IS CALCULATED SKEW." << rt::nl;
  if (st.weighted && st.Gg != 0)
    p << (typed ? "GENERALIZED SKEW           " : "GENERALIZED SKEW            ") << st.Gg << rt::nl;
  if (st.Ga != st.G) p << "ADOPTED SKEW                " << st.Ga << rt::nl;
  p << "NUMBER OF RECORDS           " << st.Ncopy << rt::nl;
}

void peakstat_tellRangeError(rt::Session& s, float x, float P) {
  s.tell("ERROR IN FUNCTION SNDISIINPUT PROBABABILITY OUTSIDE RANGE");
  s.tell("X = " + rt::rt_formatGeneral(x));
  s.tell("P = " + rt::rt_formatGeneral(P));
}

}  // namespace peakstat

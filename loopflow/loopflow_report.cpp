// loopflow_report.cpp -- printer lines of the loopflow report.
//
// Glossary:
//   p            the printer (rt::Session::lpt)
//   kListingFrom first head path position of the "IX(" listing: the element
//                number after the last one of the element flow listing

#include "loopflow_report.h"

#include <algorithm>

namespace loopflow {

namespace {
constexpr int kListingFrom = kElements + 1;
}  // namespace

void loopflow_printTitle(rt::Session& s) {
  rt::Out& p = s.lpt();
  p << "*** PROGRAM TO SOLVE FOR FLOWS IN A PIPE NETWORK ***" << rt::nl << rt::nl;
  p << "INPUT DATA" << rt::nl << rt::nl;
}

void loopflow_printSettings(rt::Session& s, const Network& net) {
  rt::Out& p = s.lpt();
  if (net.si) {
    p << "SI UNITS, VISCOSITY = " << net.nu << " M^2/SEC" << rt::nl;
  } else {
    p << "PIPE NETWORK ANALYSIS" << rt::nl << rt::nl << rt::nl;
    p << "ENGLISH UNITS, VISCOSITY = " << net.nu << " FT^2/SEC" << rt::nl;
  }
  p << "DESIRED FLOW TOLERANCE = " << net.tolerance << rt::nl;
  p << "NO. OF ITERATIONS = " << net.iterations << rt::nl;
}

void loopflow_printPipe(rt::Session& s, float N, float Q, float L, float D, float C) {
  s.lpt() << N << Q << L << D << C << rt::nl;
}

void loopflow_printPseudo(rt::Session& s, float N, float hd) {
  s.lpt() << "RESERVOIR " << N << " ELEVATION DIFFERENCE = " << hd << rt::nl;
}

void loopflow_printPump(rt::Session& s, const Network& net, int e, float dQ, float h0, float h1, float h2,
                        float h3) {
  rt::Out& p = s.lpt();
  p << rt::nl << rt::tab(10) << "*** PUMP CURVE ***" << rt::nl << rt::nl;
  p << "DISCHARGES =  0 " << rt::zone << dQ << rt::zone << 2.0f * dQ << rt::zone << 3.0f * dQ << rt::nl;
  p << "HEADS      = " << h0 << rt::zone << h1 << rt::zone << h2 << rt::zone << h3 << rt::nl << rt::nl;
  p << "COEF IN PUMP EQUATION = " << net.slot(e, 1) << net.slot(e, 2) << net.slot(e, 3) << net.slot(e, 4)
    << rt::nl << rt::nl;
}

void loopflow_printLoopHeading(rt::Session& s) { s.lpt() << "         LOOP INDEXES" << rt::nl; }

void loopflow_printListNumber(rt::Session& s, float x) { s.lpt() << x; }

void loopflow_printBalanceStart(rt::Session& s) { s.lpt() << rt::nl; }

void loopflow_printIteration(rt::Session& s, int iteration, float sum) {
  s.lpt() << "ITERATION NO. " << iteration << " SUM OF FLOW CORRECTIONS = " << sum << rt::nl;
}

void loopflow_printOutputHeading(rt::Session& s) {
  s.lpt() << rt::nl << rt::nl << "        *** OUTPUT ***" << rt::nl << rt::nl;
}

void loopflow_printElementFlows(rt::Session& s, const Network& net) {
  rt::Out& p = s.lpt();
  p << rt::nl << "ELEMENT      FLOW" << rt::nl << rt::nl;
  for (int e = 1; e <= kElements; ++e) {
    int k = net.kind(e);
    if (k == kHW || k == kDW || k == kPU) p << e << rt::zone << net.Q(e) << rt::nl;
  }
}

void loopflow_printPathHeading(rt::Session& s, std::string_view word) {
  s.lpt() << rt::nl << "HEAD PATH JUNCTIONS AND ELEMENTS. " << word << rt::nl;
}

void loopflow_printEndOfLine(rt::Session& s) { s.lpt() << rt::nl; }

void loopflow_printPathListing(rt::Session& s, const Network& net) {
  // Up to the next free position, but never past the list itself.
  int last = std::min(net.pathNext, kHeadPath);
  for (int i = kListingFrom; i <= last; ++i) s.lpt() << "IX(" << i << ") = " << net.path(i) << rt::nl;
}

void loopflow_printJunctionHeads(rt::Session& s, const Network& net) {
  rt::Out& p = s.lpt();
  p << rt::nl << "***  JUNCTION HEADS ***" << rt::nl << rt::nl << "JUNCTION          HEAD" << rt::nl;
  for (int j = 1; j <= kJunctions; ++j)
    if (net.head(j) != kNoHead) p << j << rt::zone << net.head(j) << rt::nl;
}

}  // namespace loopflow

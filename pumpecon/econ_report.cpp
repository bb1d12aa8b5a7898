// econ_report.cpp -- the printer report of pumpecon.
//
// Glossary:
//   p      the printer
//   u      the unit texts of the run
//   count  iteration number;  Qn  its iterate;  NB  net benefit per hour

#include "econ_report.h"

#include <algorithm>
#include <string>

namespace pumpecon {

void econ_printInput(rt::Session& s, const EconInput& in) {
  const EconUnits& u = econ_units(in.U);
  rt::Out& p = s.lpt();
  p << rt::tab(10) << "*** OPTIMAL DISCHARGE ANALYSIS ***" << rt::nl << rt::nl << "INPUT DATA" << rt::nl;
  p << "B = " << in.B << " C = " << in.C << " P = " << in.P << rt::nl;
  p << "COST OF WATER                = " << in.CW << u.cost << rt::nl;
  p << "COST OF ELECTRICITY          = " << in.CE << " $/KWH" << rt::nl;
  p << "STATIC WATER LEVEL           = " << in.SWL << u.length << rt::nl;
  p << "SYSTEM PRESSURE              = " << in.PR << u.length << rt::nl;
  p << "OVERALL PUMPING PLANT EFF.   = " << in.EFF * 100.0f << " %" << rt::nl;
  p << rt::nl << "OUTPUT" << rt::nl;
}

namespace {
// A message that ends the run without an optimum, after an empty line on
// the printer below the iteration lines and on the console.
[[noreturn]] void failure(rt::Session& s, const std::string& line1, const std::string& line2) {
  for (rt::Out* o : {&s.lpt(), &s.con()}) *o << rt::nl;
  s.tell(line1);
  s.fail(line2);
}

void iterationLines(rt::Out& p, const EconUnits& u, const EconState& st, int first, int last) {
  for (int count = first; count <= last; ++count)
    p << "ITERATION " << count << rt::tab(20) << "Q = " << st.Qn[static_cast<size_t>(count)] << u.discharge
      << rt::nl;
}
}  // namespace

void econ_printResult(rt::Session& s, const EconInput& in, const EconState& st) {
  const EconUnits& u = econ_units(in.U);
  rt::Out& p = s.lpt();
  const bool searched = st.bracketed && st.outcome != EconOutcome::Negative;
  // Without a positive benefit the search of the bracket is not shown: the
  // negative iterate and the message say it all.
  iterationLines(p, u, st, 1, searched ? st.newtonCount : std::min(st.count, st.newtonCount));
  if (searched) {
    p << "AN ITERATE AT OR BELOW 0 IS NOT A DISCHARGE. THE NET BENEFIT HAS ITS" << rt::nl;
    p << "MAXIMUM BETWEEN Q = " << rt::rt_formatGeneralBare(st.lo) << " AND "
      << rt::rt_formatGeneralBare(st.hi) << u.discharge << "; NEWTON STEPS KEPT IN THAT RANGE:" << rt::nl;
    iterationLines(p, u, st, st.newtonCount + 1, st.count);
  }
  const std::string atQ = rt::rt_formatGeneralBare(st.Qfail) + u.discharge;
  switch (st.outcome) {
    case EconOutcome::Optimum:
      break;
    case EconOutcome::Negative:
      failure(s, "A NEGATIVE DISCHAGE INDICATES THAT THE ALTERNATIVE ",
              "SOURCE OF WATER IS CHEAPER THAN THE PROPOSED WELL.");
    case EconOutcome::ZeroSecondDerivative:
      failure(s, "THE NET BENEFIT HAS A ZERO SECOND DERIVATIVE AT Q = " + atQ + ", SO IT HAS",
              "NO OPTIMUM THAT NEWTON'S METHOD CAN FIND. CHECK B, C AND P.");
    case EconOutcome::NotFinite:
      failure(s, "THE NET BENEFIT CANNOT BE COMPUTED AT Q = " + atQ + " (A VALUE OVERFLOWS).",
              "CHECK THE INPUT DATA.");
    case EconOutcome::IterationCap:
      failure(s,
              "THE DISCHARGE DID NOT SETTLE WITHIN 1" + std::string(u.discharge) + " IN " +
                  std::to_string(kMaxIterations) + " ITERATIONS.",
              "CHECK THE INPUT DATA.");
  }
  p << rt::nl << rt::nl << "********************* OPTIMAL DISCHARGE ANALYSIS *********************" << rt::nl;
  p << rt::nl << "      THE OPTIMAL DISCHARGE FOR THE WELL IS " << st.Qopt << u.discharge << rt::nl;
  p << rt::nl << "NET BENEFITS AT OPTIMAL DISCHARGE ARE $" << st.NB << " PER HOUR" << rt::nl;
  s.end();
}

}  // namespace pumpecon

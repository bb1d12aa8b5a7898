// econ_report.cpp -- the printer report of pumpecon.
//
// Glossary:
//   p      the printer
//   u      the unit texts of the run
//   count  iteration number;  Qn  its iterate;  NB  net benefit per hour

#include "econ_report.h"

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
// A message that ends the run without an optimum, on the printer below the
// iteration lines and on the console.
[[noreturn]] void failure(rt::Session& s, const std::string& line1, const std::string& line2) {
  for (rt::Out* o : {&s.lpt(), &s.con()}) *o << rt::nl << line1 << rt::nl << line2 << rt::nl;
  s.stop(rt::kExitError);
}
}  // namespace

void econ_printResult(rt::Session& s, const EconInput& in, const EconState& st) {
  const EconUnits& u = econ_units(in.U);
  rt::Out& p = s.lpt();
  for (int count = 1; count <= st.count; ++count)
    p << "ITERATION " << count << rt::tab(20) << "Q = " << st.Qn[static_cast<size_t>(count)] << u.discharge
      << rt::nl;
  const std::string atQ = rt::rt_formatGeneralBare(st.Qfail) + u.discharge;
  switch (st.outcome) {
    case EconOutcome::Optimum:
      break;
    case EconOutcome::Negative:
      p << rt::nl << "A NEGATIVE DISCHAGE INDICATES THAT THE ALTERNATIVE " << rt::nl;
      p << "SOURCE OF WATER IS CHEAPER THAN THE PROPOSED WELL." << rt::nl;
      s.stop(rt::kExitError);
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

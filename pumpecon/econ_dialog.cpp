// econ_dialog.cpp -- the questions of pumpecon, then the computation and
// the report.
//
// Glossary:
//   U    units answer: E or e English, M or m metric
//   in   the answers (EFF stored as a fraction)

#include "econ_dialog.h"

#include <string>

#include "econ_newton.h"
#include "econ_report.h"

namespace pumpecon {

const rt::ProgramInfo econ_info = {
    "pumpecon", "Economically optimal discharge of a well by Newton's method on the net benefit per hour.",
    "Dialogue: the units (E or e for English: GPM, feet, $/MG; M or m for\n"
    "metric: L/s, metres, $/cubic metre; any other answer asks again), the B, C\n"
    "and P of the well's step-drawdown equation S = B Q + C Q^P (as printed by\n"
    "pumpfit, typed by hand), the cost of water, the cost of electricity ($/kWh),\n"
    "the static water level, the system pressure (as a head) and the overall\n"
    "pumping plant efficiency in per cent. No data file is read.\n"
    "\n"
    "The net benefit per hour is the value of the water less the cost of lifting\n"
    "it against SWL + pressure + drawdown. Newton's method starts at Q = 500 and\n"
    "stops when an iterate moves less than 1 GPM (1 L/s); every iterate is\n"
    "printed. An iterate at or below 0 hands over to a search of the maximum in a\n"
    "bracket (found by halving or doubling the last discharge) by Newton steps\n"
    "kept inside it; only when no discharge gives a positive net benefit does the\n"
    "run end with the message that the alternative source of water is cheaper\n"
    "(status 1). An efficiency of 0 is refused and asked again. The run\n"
    "stops with a message (status 1) when the second derivative of the net\n"
    "benefit is zero (for example B = 0 and C = 0, or B = 0 with P = 0), when a\n"
    "value overflows, or after 100 iterations without settling.\n",
    true};

void econ_run(rt::Session& s) {
  s.banner("FLOWBENCH");
  EconInput in;
  while (true) {
    std::string U = s.askText("WILL UNITS BE IN ENGLISH OR METRIC? (E/M) ");
    if (U == "E" || U == "e") {
      in.U = 1;
      break;
    }
    if (U == "M" || U == "m") {
      in.U = 2;
      break;
    }
  }
  const EconUnits& u = econ_units(in.U);
  in.B = s.askNum("ENTER B VALUE ");
  in.C = s.askNum("ENTER C VALUE ");
  in.P = s.askNum("ENTER P VALUE ");
  in.CW = s.askNum(std::string("ENTER THE COST OF WATER IN ") + u.cost);
  in.CE = s.askNum("ENTER THE COST OF ELECTRICITY IN $/KWH ");
  in.SWL = s.askNum(std::string("ENTER THE STATIC WATER LEVEL IN ") + u.length);
  in.PR = s.askNum(std::string("ENTER SYSTEM PRESSURE IN") + u.length);
  // The energy cost divides by the efficiency.
  while (true) {
    in.EFF = s.askNum("ENTER OVERALL PUMPING PLANT EFFICIENCY IN %. ") / 100.0f;
    if (in.EFF != 0.0f) break;
    s.con() << "THE EFFICIENCY CANNOT BE ZERO. TRY AGAIN." << rt::nl;
  }

  econ_printInput(s, in);
  EconState st = econ_optimize(in);
  econ_printResult(s, in, st);
}

}  // namespace pumpecon

// spillflow_report.cpp -- printer lines of a side-weir run. Labels and
// pictures are fixed texts the users' saved reports rely on.
//
// Glossary:
//   kRow       the picture of depth, discharge, distance, slope, DENOM, b
//   kMomentum  the picture of the momentum function, thousands grouped

#include "spillflow_report.h"

namespace spillflow {

namespace {
constexpr const char* kRow = "###.####  ";
constexpr const char* kMomentum = "######,.####  ";
}  // namespace

void spillflow_printInput(rt::Session& s, const std::string& title, const RunData& d) {
  rt::Out& p = s.lpt();
  p << rt::tab(10) << " SIDE WEIR CALCULATION" << rt::nl;
  p << rt::nl;
  p << "TITLE OF RUN: " << title << rt::nl;
  p << rt::nl;
  p << rt::tab(10) << "INPUT DATA" << rt::nl;
  p << "CHANNEL BOTTOM WIDTH                    = " << d.B << " METERS" << rt::nl;
  p << "CHANNEL SIDE SLOPE                      = " << d.Z << rt::nl;
  p << "MANNING'S 'N'                           = " << d.n << rt::nl;
  p << "NC                                      = " << d.NC << rt::nl;
  p << "SLOPE OF CHANNEL INVERT                 = " << d.S0 << rt::nl;
  p << "ENERGY COEFFICIENT, ALPHA               = " << d.ALPHA << rt::nl;
  p << "DELX                                    = " << d.DELX << rt::nl;
  p << "DISTANCE FROM CH. BOTTOM TO WEIR CREST  = " << d.PW << " METERS" << rt::nl;
  p << "WEIR COEFFICIENT                        = " << d.CW << rt::nl;
  p << "LENGTH OF WEIR CREST                    = " << d.LW << " METERS" << rt::nl;
  p << "NUMBER OF WEIRS                         = " << d.NW << rt::nl;
  p << "DBDX                                    = " << d.DBDX << rt::nl;
  p << "UPSTREAM DISCHARGE                      = " << d.Q0 << " CMS" << rt::nl;
  p << rt::nl << rt::nl;
}

void spillflow_printCriticalDepth(rt::Session& s, float yc) {
  s.lpt() << "CRITICAL DEPTH = " << yc << rt::nl;
}

void spillflow_printNormalDepth(rt::Session& s, float yn) { s.lpt() << "NORMAL DEPTH = " << yn << rt::nl; }

void spillflow_printTitleLine(rt::Session& s, std::string_view text) { s.lpt() << text << rt::nl << rt::nl; }

void spillflow_printTableHeading(rt::Session& s) {
  rt::Out& p = s.lpt();
  p << rt::tab(30) << " *** SECTION OUTPUT ***" << rt::nl;
  p << rt::nl;
  p << "   D2          Q2        X      DDDX       PPM" << rt::tab(58) << "DENOM" << rt::tab(68) << "B"
    << rt::nl;
}

void spillflow_printFirstRow(rt::Session& s, const ProfileRow& r) {
  s.lpt() << rt::pic(kRow, r.y, r.Q, r.x, r.S) << rt::nl;
}

void spillflow_printStepRow(rt::Session& s, const ProfileRow& r) {
  s.lpt() << rt::pic(kRow, r.y, r.Q, r.x, r.S) << rt::pic(kMomentum, r.M) << rt::pic(kRow, r.DENOM, r.b)
          << rt::nl;
}

void spillflow_printCriticalStop(rt::Session& s) {
  s.lpt() << rt::nl << "CRITICAL DEPTH" << rt::nl << rt::nl;
}

void spillflow_printMomentum(rt::Session& s, float M) { s.lpt() << rt::nl << "PPM = " << M << rt::nl; }

void spillflow_printWeirDischarge(rt::Session& s, float W) {
  s.lpt() << rt::nl << "***** DISCHARGE OVER THE WEIR = " << W << " CMS *****" << rt::nl << rt::nl;
}

void spillflow_printRunMessage(rt::Session& s, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) s.tell(line);
  s.lpt() << rt::nl;
}

void spillflow_printNoMatch(rt::Session& s, float closestQ, float closestDepth) {
  // Laid out like the echo lines: a label, the number in the general
  // format with its blanks, the unit.
  std::string closest = "CLOSEST TRIAL: UPSTREAM DISCHARGE = " + rt::rt_formatGeneral(closestQ) +
                        " CMS (DOWNSTREAM DEPTH " + rt::rt_formatGeneral(closestDepth) + " M)";
  spillflow_printRunMessage(s, {"*** NO SUBCRITICAL PROFILE MATCHES THE UPSTREAM DISCHARGE ***", closest});
}

}  // namespace spillflow

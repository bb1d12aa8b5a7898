// lossline_report.cpp -- the pipe report, the system summary and the run
// loop with its reruns at other discharges.
//
// Glossary:
//   u         unit settings of the units letter
//   res[i]    V, Re, f, VH, hf of segment i
//   sumPipes  sum of the friction losses of the segments
//   sm        the summary: fitting losses, total friction loss, VH1, VH2,
//             P1, P2
//   NOTE      two lines under a segment whose Re or e/D lies below the
//             range of the explicit friction factor: the figure is kept
//   allFinite a result that overflowed (data far outside any pipe) stops
//             the run with a message instead of reaching the paper

#include "lossline_report.h"

#include <cmath>
#include <initializer_list>

#include "lossline_fitdialog.h"
#include "lossline_friction.h"
#include "lossline_input.h"
#include "lossline_summary.h"

namespace lossline {

const rt::ProgramInfo lossline_info = {
    "lossline", "Friction and fitting losses of a series pipe system; the pressure at one end.",
    "Up to 10 pipe segments in a row carry one discharge; the friction loss of each\n"
    "is computed by Darcy-Weisbach with the explicit friction factor\n"
    "f = a + b / Re^c; a segment whose Re is below 4000 or whose e/D is below\n"
    "1E-5, outside the formula's range, is marked with a NOTE on the printer.\n"
    "Up to 10 kinds of fittings of six types (abrupt entrances, abrupt exit,\n"
    "sudden enlargement, sudden contraction, other fittings with a typed K)\n"
    "add their local losses, summed over all kinds; a sudden enlargement\n"
    "loses (1-(D1/D2)^2)^2 V1^2/2g (Borda-Carnot). An enlargement whose\n"
    "downstream diameter is the smaller, or a contraction whose downstream\n"
    "diameter is the larger, is refused. The summary gives the pressure at\n"
    "point 1 or point 2.\n"
    "After the report a new discharge reruns the whole report with the same pipes\n"
    "and fittings; zero ends the run.\n"
    "\n"
    "Dialogue: answer Y to read a data file, otherwise the title, units (E for\n"
    "English feet and cfs, M for metric metres and cms), kinematic viscosity (0\n"
    "for water at about 25 C), number of segments, discharge, elevations, the\n"
    "point whose pressure is wanted and the other pressure, then per segment its\n"
    "diameter (inches or metres), roughness (feet or millimetres) and length;\n"
    "then the fittings.\n"
    "\n"
    "Fitting diameters typed at the keyboard are in inches in English units, like\n"
    "the pipe diameters (and like the data file), and in metres in metric units;\n"
    "the type 1 question says \"(INCHES)\" or \"(METERS)\" accordingly.\n"
    "\n"
    "Data file (values separated by commas or line ends): title, viscosity,\n"
    "number of segments, units letter, discharge, Z1, Z2, point (1 or 2); the\n"
    "known pressure (P2 for point 1, else P1); the Y/N answer to a different\n"
    "diameter at point 2; per segment diameter, roughness, length (feet or\n"
    "metres, not converted); the number of fitting kinds; per kind type (1-6),\n"
    "count, first value (diameter, or K for type 6), second value (downstream\n"
    "diameter). With units E or e the fitting diameters are inches. The file's\n"
    "viscosity gets no default; a point other than 1 or 2 computes neither\n"
    "pressure.\n"
    "\n"
    "The run stops with a message on a data file that gives a number of\n"
    "segments outside 1 to 10 or of fitting kinds outside 0 to 10, a viscosity,\n"
    "discharge, diameter, roughness or length of zero or less (the friction\n"
    "formula needs a roughness above 0, e.g. 0.0015 mm for plastic) or a fitting\n"
    "type outside 1 to 6; at the keyboard such answers are asked again. Data so\n"
    "far outside any pipe that a result passes the single-precision range (a\n"
    "discharge of 1E30) stop the run with a message naming the segment, the\n"
    "fitting kind or the summary.\n",
    true};

namespace {

std::string dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }

bool allFinite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A result out of range ends the run with one or two lines, each short of
// the 80 columns where the console wraps. Once a report stands on the
// printer (from this run or an earlier one at another discharge) the lines
// go there too, so the paper says why it stops; before that the printer is
// left empty and an earlier report file keeps its place.
[[noreturn]] void outOfRange(rt::Session& s, const LosslineState& st, const std::string& what,
                             const char* advice = nullptr) {
  if (!st.printed) {
    s.con() << what << rt::nl;
    if (advice) s.con() << advice << rt::nl;
    s.stop(rt::kExitError);
  }
  if (!advice) s.fail(what);
  s.tell(what);
  s.fail(advice);
}

}  // namespace

void lossline_pipeReport(rt::Session& s, LosslineState& st) {
  rt::Out& c = s.con();
  rt::Out& p = s.lpt();
  c << rt::nl << rt::nl;
  Units u = lossline_units(st.U);
  c << dashes(30) << rt::nl << rt::nl;

  float sum = 0;
  for (int i = 0; i < st.NS; ++i) {
    const size_t k = static_cast<size_t>(i);
    st.res[k] = lossline_segment(st.seg[k], st.Q, st.nu, u);
    const SegmentResult& r = st.res[k];
    sum = sum + r.hf;
    if (!allFinite({r.V, r.Re, r.f, r.VH, r.hf, sum}))
      outOfRange(s, st,
                 "THE RESULTS FOR PIPE SEGMENT NO. " + std::to_string(i + 1) + " ARE TOO LARGE TO COMPUTE.",
                 "CHECK THE DISCHARGE, VISCOSITY AND SEGMENT DATA.");
  }
  if (!allFinite({st.Z2 - st.Z1})) outOfRange(s, st, "THE ELEVATIONS ARE TOO FAR APART TO COMPUTE.");

  st.printed = true;
  p << rt::tab(10) << "HEAD LOSS CALCULATION FOR PIPE SYSTEMS" << rt::nl;
  p << rt::tab(10) << "FLOWBENCH" << rt::nl << rt::nl;
  p << st.T << rt::nl << rt::nl;
  p << dashes(56) << rt::nl << "HEAD LOSS FOR PIPES" << rt::nl << rt::nl << dashes(58) << rt::nl;
  p << rt::tab(10) << "DISCHARGE      = " << st.Q << u.discharge << rt::nl;
  p << rt::tab(10) << "KIN. VIS. (NU) = " << st.nu << rt::nl << rt::nl;
  p << rt::tab(10) << "STARTING ELEVATION (Z1) = " << st.Z1 << " " << u.length << rt::nl;
  p << rt::tab(10) << "ENDING ELEVATION (Z2)   = " << st.Z2 << " " << u.length << rt::nl << rt::nl;
  for (int i = 0; i < st.NS; ++i) {
    const Segment& g = st.seg[static_cast<size_t>(i)];
    const SegmentResult& r = st.res[static_cast<size_t>(i)];
    p << "INPUT DATA FOR PIPE SEGMENT NO. " << (i + 1) << rt::nl;
    p << rt::tab(10) << "PIPE DIAMETER  = " << g.D << u.length << rt::nl;
    p << rt::tab(10) << "PIPE LENGTH    = " << g.L << u.length << rt::nl;
    p << rt::tab(10) << "EPS            = " << g.e << u.length << rt::nl << rt::nl;
    p << "OUTPUT DATA" << rt::nl;
    p << rt::tab(10) << "FRICTION LOSS (HEAD LOSS) = " << r.hf << u.length << rt::nl;
    p << rt::tab(10) << "REYNOLDS NUMBER           = " << r.Re << rt::nl;
    p << rt::tab(10) << "FRICTION FACTOR           = " << r.f << rt::nl;
    p << rt::tab(10) << "WATER VELOCITY            = " << r.V << u.velocity << rt::nl;
    if (lossline_outsideFrictionRange(r.Re, r.r)) {
      p << rt::tab(10) << "NOTE: OUTSIDE THE RANGE OF THE FRICTION FORMULA" << rt::nl;
      p << rt::tab(10) << "RE = " << rt::rt_formatGeneralBare(r.Re)
        << ", E/D = " << rt::rt_formatGeneralBare(r.r)
        << " (RANGE: RE >= " << rt::rt_formatGeneralBare(kMinReynolds)
        << ", E/D >= " << rt::rt_formatGeneralBare(kMinRelativeRoughness) << ")" << rt::nl;
    }
    p << rt::nl;
    st.sumPipes = st.sumPipes + r.hf;
  }
  p << rt::nl << "*** TOTAL HEAD LOSS FROM PIPES = " << st.sumPipes << " " << u.length << "  ***" << rt::nl
    << rt::nl;
  p << "*** HEAD LOSS FROM ELEVATION   = " << (st.Z2 - st.Z1) << "    " << u.length << " ***" << rt::nl;
  c << dashes(30) << rt::nl << rt::nl;
}

void lossline_summaryReport(rt::Session& s, LosslineState& st) {
  rt::Out& p = s.lpt();
  Units u = lossline_units(st.U);
  Summary sm = lossline_summary(st, u.g);
  float dZ = st.Z1 - st.Z2;
  float dVH = sm.VH1 - sm.VH2;
  if (!allFinite({sm.fittings, sm.total, sm.VH1, sm.VH2, sm.P1, sm.P2, dZ, dVH, sm.P1 - sm.P2}))
    outOfRange(s, st, "THE SYSTEM SUMMARY IS TOO LARGE TO COMPUTE.",
               "CHECK THE ELEVATIONS, PRESSURES AND DIAMETERS.");
  st.P1 = sm.P1;
  st.P2 = sm.P2;
  const char* L = u.length;
  p << rt::nl << dashes(58) << rt::nl << rt::nl << "SYSTEM SUMMARY" << rt::nl << dashes(60) << rt::nl;
  p << "ELEVATION AT POINT 1      = " << st.Z1 << L << rt::nl;
  p << "ELEVATION AT POINT 2      = " << st.Z2 << L << rt::nl;
  p << "PRESSURE AT POINT 2       = " << st.P2 << " " << L << rt::nl;
  p << "PRESSURE AT POINT 1       = " << st.P1 << " " << L << rt::nl << rt::nl << rt::nl;
  p << dashes(60) << rt::nl << rt::nl << rt::nl;
  p << "*** HEAD LOSS FROM ALL PIPES    = " << st.sumPipes << " " << L << "  ***" << rt::nl << rt::nl;
  p << "*** HEAD LOSS FROM ALL FITTINGS = " << sm.fittings << "  " << L << " ***" << rt::nl << rt::nl;
  p << "*** TOTAL FRICTION HEAD LOSS    = " << sm.total << "  " << L << " ***" << rt::nl << rt::nl;
  p << "*** ELEVATION HEAD LOSS         = " << dZ << " " << L << " ***" << rt::nl << rt::nl;
  p << "*** KINETIC ENERGY HEAD LOSS    = " << dVH << " " << L << " ***" << rt::nl << rt::nl;
  p << "*** PRESSURE HEAD LOSS          = " << (st.P1 - st.P2) << " " << L << " ***" << rt::nl;
  p << rt::nl << rt::nl << dashes(58) << rt::nl;
}

void lossline_run(rt::Session& s) {
  LosslineState st;
  s.banner("FLOWBENCH");
  s.clear();
  lossline_enterData(s, st);
  while (true) {
    lossline_pipeReport(s, st);
    lossline_fittings(s, st);
    lossline_summaryReport(s, st);
    s.con() << "IF YOU WANT TO RUN WITH A DIFFERENT DISCHARGE, ENTER" << rt::nl;
    float Q = s.askNum("ENTER THE DISCHARGE, OTHERWISE ENTER ZERO. ");
    if (!(Q > 0)) break;
    // The rerun takes the stored segments and fitting kinds: no more
    // fitting prompts.
    st.Q = Q;
    st.fileMode = true;
    st.sumPipes = 0;
  }
  s.end();
}

}  // namespace lossline

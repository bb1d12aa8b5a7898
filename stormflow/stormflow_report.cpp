// stormflow_report.cpp -- the printer tables.
//
// Glossary:
//   p        the printer
//   t        the time printed on a table line, hours
//   sum      running sum of a table's ordinates (not rounded), cfs
//   volume   sum dt 0.00155 / area, inches of runoff

#include "stormflow_report.h"

#include <cmath>

namespace stormflow {

namespace {
constexpr float kInchPerCfsHour = 0.00155f;         // per square mile
constexpr float kAcreFeetPerCfsHour = 0.08264463f;  // 1 / 12.1

void blank(rt::Out& p, int lines) {
  for (int i = 0; i < lines; ++i) p << rt::nl;
}

// A printed volume; data that drive it out of single precision end the run.
float volume(rt::Session& s, float v) {
  if (std::isfinite(v)) return v;
  s.fail("A VOLUME OVERFLOWS SINGLE PRECISION; CHECK THE DATA");
}

// Under the routed volume: what the reach or reservoir still holds after
// the last printed ordinate, so that the two add up to the inflow volume.
void stillStored(rt::Session& s, float still, float dt, float totalArea) {
  s.lpt() << "VOLUME STILL STORED-IN=" << volume(s, still * dt * kInchPerCfsHour / totalArea) << rt::nl;
}

void sofarList(rt::Out& p, const State& st) {
  for (int i = 1; i <= st.processed && i <= kListCap; ++i) p << st.sofar[i];
  p << rt::nl;
}
}  // namespace

void report_excess(rt::Session& s, const Rain& P, int N, const Excess& PE, float dt) {
  rt::Out& p = s.lpt();
  blank(p, 3);
  p << "    RAINFALL & RAINFALL-EXCESS INCREMENTS" << rt::nl;
  p << "    -------------------------------------" << rt::nl << rt::nl;
  p << "TIME-HRS" << rt::zone << "RAINFALL-IN" << rt::zone << "RAINFALL-EXCESS-IN" << rt::nl;
  p << "--------" << rt::zone << "-----------" << rt::zone << "------------------" << rt::nl;
  blank(p, 2);
  float t = 0;
  for (int k = 1; k <= N && k <= kRainCap; ++k) {
    t = t + dt;
    p << t << rt::zone << P[k] << rt::zone << stormflow_round(PE[k]) << rt::nl;
  }
}

void report_unitHydrograph(rt::Session& s, const UnitHydrograph& u, float number, float A, float dt) {
  rt::Out& p = s.lpt();
  blank(p, 2);
  p << "SIGMA=" << u.sigma << rt::nl;
  blank(p, 26);
  p << "UNIT HYDROGRAPH ORDINATES" << rt::nl << rt::nl;
  p << "      BASIN NUMBER" << number << rt::nl << rt::nl;
  p << "TIME-HRS" << rt::zone << "DISCHARGE-CFS" << rt::nl;
  p << "--------" << rt::zone << "-------------" << rt::nl << rt::nl;
  p << 0 << rt::zone << 0 << rt::nl;
  for (int k = 2; k <= u.NU; ++k) p << u.t[k] << rt::zone << stormflow_round(u.U[k]) << rt::nl;
  blank(p, 2);
  p << "TOTAL VOLUME-IN=" << volume(s, u.sum * dt * kInchPerCfsHour / A) << rt::nl;
  if (!u.fits) report_note(s, "NOTE: UNIT HYDROGRAPH CUT TO 100 ORDINATES; ITS LATER TAIL IS NOT KEPT");
  blank(p, 25);
}

void report_design(rt::Session& s, const Design& QD, int NQ, float number, float A, float dt) {
  rt::Out& p = s.lpt();
  p << rt::nl << "       DESIGN HYDROGRAPH" << rt::nl << rt::nl;
  p << "        BASIN NUMBER" << number << rt::nl << rt::nl;
  p << "TIME-HRS" << rt::zone << "FLOW-CFS" << rt::nl;
  p << "--------" << rt::zone << "--------" << rt::nl;
  blank(p, 2);
  float sum = 0;
  for (int I = 1; I <= NQ && I <= kDesignCap; ++I) {
    p << static_cast<float>(I - 1) * dt << rt::zone << stormflow_round(QD[I]) << rt::nl;
    sum = sum + QD[I];
  }
  blank(p, 2);
  p << "TOTAL VOLUME-IN=" << volume(s, sum * dt * kInchPerCfsHour / A) << rt::nl;
  blank(p, 2);
}

void report_total(rt::Session& s, int n, const State& st) {
  rt::Out& p = s.lpt();
  blank(p, 2);
  if (n == 2) {
    p << "       TOTAL HYDORGRAPH" << rt::nl << "       ----------------" << rt::nl << "      BASIN NUMBERS";
  } else if (n == 5) {
    p << "      TOTAL HYDROGRAPH" << rt::nl << "      ----------------" << rt::nl << "    BASIN NUMBERS";
  } else {
    p << "       TOTAL HYDROGRAPH" << rt::nl << "       ----------------" << rt::nl << "     BASIN NUMBERS";
  }
  sofarList(p, st);
  blank(p, n == 2 ? 1 : 2);
  p << "TIME-HRS" << rt::zone << "FLOW-CFS" << rt::nl;
  p << "--------" << rt::zone << "--------" << rt::nl;
  blank(p, 2);
  float sum = 0, t = 0;
  for (int K = 1; K <= st.cur.len; ++K) {
    p << t << rt::zone << stormflow_round(st.cur.Q[K]) << rt::nl;
    t = t + st.dt;
    sum = sum + st.cur.Q[K];
  }
  blank(p, 2);
  p << "TOTAL VOLUME-IN=" << volume(s, sum * st.dt * kInchPerCfsHour / st.totalArea) << rt::nl;
  blank(p, 2);
}

void report_routingHeading(rt::Session& s, const State& st) {
  rt::Out& p = s.lpt();
  blank(p, 2);
  p << "    ROUTED OUTFLOW HYDROGRAPH" << rt::nl << rt::nl;
  p << "     BASIN NUMBERS";
  sofarList(p, st);
  blank(p, 2);
}

void report_muskingum(rt::Session& s, const Current& O, int len2, float still, float dt, float totalArea) {
  rt::Out& p = s.lpt();
  blank(p, 10);
  p << "TIME-HRS" << rt::zone << "FLOW-CFS" << rt::nl;
  p << "--------" << rt::zone << "--------" << rt::nl;
  float t = 0, sum = 0;
  for (int I = 1; I <= len2 && I <= kCurrentCap; ++I) {
    s.con() << "PLEASE WAIT..." << rt::nl;
    sum = sum + O[I];
    p << t << rt::zone << stormflow_round(O[I]) << rt::nl;
    t = t + dt;
  }
  blank(p, 2);
  p << "TOTAL VOLUME-IN=" << volume(s, sum * dt * kInchPerCfsHour / totalArea) << rt::nl;
  stillStored(s, still, dt, totalArea);
  blank(p, 2);
}

void report_indicationTable(rt::Session& s, const Subbasin& sub) {
  rt::Out& p = s.lpt();
  blank(p, 2);
  p << "DISCHARGE-CFS" << rt::zone << "S/T+Q/2" << rt::nl;
  p << "-------------" << rt::zone << "-------" << rt::nl << rt::nl;
  for (int j = 1; j <= sub.n && j <= kTableRows; ++j)
    p << sub.discharge[j] << rt::zone << sub.storage[j] << rt::nl;
  blank(p, 2);
  p << "TIME-HRS" << rt::zone << "DISCHARGE-CFS" << rt::nl;
  p << "--------" << rt::zone << "-------------" << rt::nl << rt::nl;
}

void report_reservoir(rt::Session& s, const Current& O, int len2, const ReservoirResult& r, float dt,
                      float totalArea) {
  rt::Out& p = s.lpt();
  float t = 0;
  for (int k = 1; k <= len2 && k <= kCurrentCap; ++k) {
    p << t << rt::zone << stormflow_round(O[k]) << rt::nl;
    t = t + dt;
  }
  blank(p, 2);
  p << "TOTAL VOLUME-IN=" << volume(s, r.sum * dt * kInchPerCfsHour / totalArea) << rt::nl;
  stillStored(s, r.still, dt, totalArea);
  blank(p, 2);
  p << "VOLUME STORED-ACRE-FT=" << volume(s, r.stored * dt * kAcreFeetPerCfsHour) << rt::nl;
}

void report_plot(rt::Session& s, const Plot& pl) {
  rt::Out& p = s.lpt();
  blank(p, 10);
  if (pl.count == 0) {
    s.tell("NO HYDROGRAPH TO PLOT: THE CURRENT HYDROGRAPH HAS NO ORDINATES");
    return;
  }
  p << rt::tab(10) << "DISCHARGE-CFS" << rt::nl;
  p << rt::tab(6) << pl.minQ << rt::tab(54) << pl.maxQ << rt::nl;
  p << rt::tab(7) << std::string(53, '-') << rt::nl;
  for (int L = 1; L <= kPlotLines; ++L) {
    const PlotLine& line = pl.line[L];
    p << line.label << " " << rt::pic("###.##", line.time) << "!";
    if (line.point > 0) {
      if (line.NS > 0) p << std::string(static_cast<size_t>(line.NS), ' ');
      p << "*" << rt::nl;
    } else {
      p << " " << rt::nl;
    }
  }
  p << rt::tab(3) << pl.maxT << rt::nl;
}

void report_note(rt::Session& s, const std::string& text) { s.tell(text); }

}  // namespace stormflow

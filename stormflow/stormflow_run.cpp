// stormflow_run.cpp -- the main sequence: the slot step of each subbasin
// (dialogue, runoff, unit and design hydrograph, slot, total, routing) and
// the closing questions.
//
// Glossary:
//   st       the run state
//   n        the slot of a subbasin number (1..5)
//   NQ       ordinates of the design hydrograph (kept: at most 150)
//   len2     length of a routed hydrograph: at least len + 5 (Muskingum) or
//            + 10 (reservoir), on to 1 % of the peak outflow, at most 100
//   wanted   the length the routing needs by that rule
//   O        routed outflow
//   dropped  ordinates that a capacity did not keep

#include "stormflow_run.h"

#include <cmath>
#include <string>

#include "stormflow_dialog.h"
#include "stormflow_plot.h"
#include "stormflow_report.h"
#include "stormflow_routing.h"
#include "stormflow_runoff.h"
#include "stormflow_totals.h"

namespace stormflow {

const rt::ProgramInfo stormflow_info = {
    "stormflow",
    "Storm runoff of a chained drainage basin: curve-number rainfall excess, unit and design "
    "hydrographs, totals, Muskingum or reservoir routing, hydrograph file and plot.",
    "Dialogue: the rainfall event file, the basin name, the number of subbasins\n"
    "and their numbers; then for each subbasin its area, time to peak, peak\n"
    "discharge, curve numbers, initial loss coefficients, percent DCIA and\n"
    "rural, time interval (that of the rainfall event file; another is refused\n"
    "and asked again) and routing (1 = route, 2 = none; another answer is asked\n"
    "again; type 2 = reservoir, any other = Muskingum), until the data are\n"
    "confirmed. At the end the current\n"
    "hydrograph may be written to a hydrograph file and plotted on the printer.\n"
    "\n"
    "Rainfall event file: time interval (hours), number of increments N, then N\n"
    "pairs of time (hours, not used) and rainfall increment (inches), separated\n"
    "by commas or line ends. The hydrograph file written at the end has the\n"
    "same layout (time interval and number of ordinates N, then N pairs of time\n"
    "and discharge in cfs); it replaces a file of the same name only once it is\n"
    "written whole.\n"
    "\n"
    "Decisions: a rainfall event file that cannot be opened, ends early,\n"
    "announces more than 100 increments or a time interval not above zero ends\n"
    "the run with a message. More than 10 subbasins, a zero or negative area,\n"
    "time to peak, peak discharge or time interval, a peak discharge that puts\n"
    "qp*tp/A outside 1E-30 to 1E+30, a zero reach velocity and an X that makes\n"
    "K - K*X + DT/2 zero are refused and asked again; the discharge-storage\n"
    "table takes 1 to 14 rows. SIGMA: 20 damped rounds, or bisection of the\n"
    "same equation where they have not settled.\n"
    "Routing goes on past the inflow (at least 5 ordinates by Muskingum, 10\n"
    "through a reservoir) until the outflow falls to 1 % of its peak;\n"
    "VOLUME STILL STORED-IN under the routed volume is what the reach or\n"
    "reservoir still holds, so the two add up to the inflow volume. A negative\n"
    "Muskingum outflow prints as 0 and the next outflows give back the water\n"
    "the zero let out.\n"
    "Hydrographs are cut, with a note, where they exceed a capacity: 100\n"
    "ordinates for a unit hydrograph (its volume shows what was kept), 150 for\n"
    "a design hydrograph and a subbasin slot, 100 for the current (total or\n"
    "routed) hydrograph. A storage-indication value at or above the table's\n"
    "last row is extrapolated along the last segment, with a note; a row\n"
    "repeating the one before it (such as a first row 0,0) is passed over;\n"
    "two rows with equal S/T+Q/2 values but different discharges in the\n"
    "segment needed end the run. A flat hydrograph plots in the first column;\n"
    "an empty one prints a note instead of the plot. Results too large for\n"
    "single precision end the run with a message.\n",
    true};

namespace {

std::string capacityNote(const char* what, int cap, int dropped) {
  return "NOTE: " + std::string(what) + " CUT TO " + std::to_string(cap) + " ORDINATES; " +
         std::to_string(dropped) + " NOT KEPT";
}

// Ordinates (1..count) and the time of the last one must stay finite.
void requireFinite(rt::Session& s, const float* a, int count, float dt, const char* what) {
  bool ok = std::isfinite(static_cast<float>(count + 10) * dt);
  for (int k = 1; k <= count && ok; ++k) ok = std::isfinite(a[k]) && std::isfinite(100.0f * a[k]);
  if (!ok) s.fail(std::string("THE ") + what + " OVERFLOWS SINGLE PRECISION; CHECK THE DATA");
}

// Rainfall excess, unit hydrograph and design hydrograph of st.sub into
// st.DH(1..st.NQ).
void computeSubbasin(rt::Session& s, State& st) {
  const Subbasin& sub = st.sub;
  ExcessData d;
  d.DCIA = sub.DCIA;
  d.CNu = sub.CNu;
  d.Iu = sub.Iu;
  d.CNr = sub.CNr;
  d.Ir = sub.Ir;
  d.RP = sub.RP;
  Excess PE{};
  int NR = st.storm.N;
  if (!runoff_excess(st.storm.P, NR, d, PE))
    s.fail("THE RAINFALL EXCESS OVERFLOWS SINGLE PRECISION; CHECK THE DATA");
  requireFinite(s, PE.data(), NR, st.dt, "RAINFALL EXCESS");
  report_excess(s, st.storm.P, NR, PE, st.dt);

  UnitHydrograph u = runoff_unitHydrograph(sub.A, sub.tp, sub.qp, st.dt);
  if (!u.finite) s.fail("THE UNIT HYDROGRAPH CANNOT BE FITTED: THE DATA OVERFLOW SINGLE PRECISION");
  report_unitHydrograph(s, u, sub.number, sub.A, st.dt);
  st.totalArea = st.totalArea + sub.A;

  Design QD{};
  int NQ = runoff_convolve(u.U, u.NU, PE, NR, QD);
  int kept = NQ < kDesignCap ? NQ : kDesignCap;
  requireFinite(s, QD.data(), kept, st.dt, "DESIGN HYDROGRAPH");
  report_design(s, QD, kept, sub.number, sub.A, st.dt);
  if (NQ > kDesignCap) report_note(s, capacityNote("DESIGN HYDROGRAPH", kDesignCap, NQ - kDesignCap));
  st.DH = Design{};
  for (int I = 1; I <= kept; ++I) st.DH[I] = QD[I];
  st.NQ = kept;
}

// "NOTE: ROUTED HYDROGRAPH CUT TO 100 ORDINATES; m NOT KEPT", m counted up to
// where the outflow would have fallen to 1 % of its peak.
void routedCutNote(rt::Session& s, int len2, int wanted) {
  if (wanted == kNotSettled)
    report_note(s, "NOTE: ROUTED HYDROGRAPH CUT TO " + std::to_string(kCurrentCap) +
                       " ORDINATES; ITS OUTFLOW DOES NOT FALL TO 1 % OF ITS PEAK");
  else if (wanted > len2)
    report_note(s, capacityNote("ROUTED HYDROGRAPH", kCurrentCap, wanted - len2));
}

// Routes the current hydrograph by the method of st.sub: at least the
// classic 5 (Muskingum) or 10 (reservoir) ordinates beyond the inflow, then
// on until the outflow falls to 1 % of its peak, within the capacity.
void route(rt::Session& s, State& st) {
  Subbasin& sub = st.sub;
  Hydrograph& cur = st.cur;
  st.O1 = 0;
  report_routingHeading(s, st);
  Current O{};
  int len2 = 0, wanted = 0;
  if (sub.type != 2.0f) {
    Muskingum m = routing_muskingumCoefficients(sub.K, sub.X, st.dt);
    if (m.D == 0) s.fail("K - K*X + DT/2 IS ZERO: NO MUSKINGUM COEFFICIENTS");
    MuskingumResult r = routing_muskingum(cur.Q, cur.len, m, O, cur.len + 5);
    len2 = r.len2;
    wanted = r.wanted;
    st.O1 = r.O1;
    requireFinite(s, O.data(), len2, st.dt, "ROUTED OUTFLOW");
    report_muskingum(s, O, len2, r.still, st.dt, st.totalArea);
  } else {
    if (sub.n < 1) s.fail("THE DISCHARGE-STORAGE TABLE HAS NO ROWS");
    routing_indicationTable(sub.discharge, sub.storage, sub.n, st.dt);
    requireFinite(s, sub.storage.data(), sub.n, st.dt, "S/T+Q/2 TABLE");
    report_indicationTable(s, sub);
    ReservoirResult r =
        routing_storageIndication(sub.discharge, sub.storage, sub.n, cur.Q, cur.len, O, cur.len + 10);
    if (!r.ok) s.fail("TWO ROWS OF THE S/T+Q/2 TABLE HAVE EQUAL VALUES: NO OUTFLOW SLOPE");
    len2 = r.len2;
    wanted = r.wanted;
    requireFinite(s, O.data(), len2, st.dt, "ROUTED OUTFLOW");
    report_reservoir(s, O, len2, r, st.dt, st.totalArea);
    if (r.beyond > 0)
      report_note(s, "NOTE: S/T+Q/2 BEYOND THE TABLE IN " + std::to_string(r.beyond) +
                         " STEPS: EXTRAPOLATED ON THE LAST SEGMENT");
  }
  routedCutNote(s, len2, wanted);
  totals_setCurrent(cur, O.data(), len2);
}

void slotStep(rt::Session& s, State& st, float number) {
  st.processed = st.processed + 1;
  st.sofar[st.processed] = number;
  dialog_subbasin(s, st);
  computeSubbasin(s, st);
  bool routing = st.sub.routing == 1.0f;
  int n = totals_slotOf(number);
  if (n == 1) {
    int dropped = totals_setCurrent(st.cur, st.DH.data(), st.NQ);
    if (dropped > 0) report_note(s, capacityNote("CURRENT HYDROGRAPH", kCurrentCap, dropped));
    if (routing) route(s, st);
    dropped = totals_append(st.slots, 1, st.cur.Q.data(), st.cur.len);
    if (dropped > 0) report_note(s, capacityNote("SUBBASIN SLOT 1", kSlotCap, dropped));
    return;
  }
  int dropped = totals_append(st.slots, n, st.DH.data(), st.NQ);
  if (dropped > 0)
    report_note(s, capacityNote(("SUBBASIN SLOT " + std::to_string(n)).c_str(), kSlotCap, dropped));
  int length = totals_length(st.slots, n);
  st.slots.c[n] = length;
  dropped = totals_build(st.slots, n, length, st.cur);
  requireFinite(s, st.cur.Q.data(), st.cur.len, st.dt, "TOTAL HYDROGRAPH");
  if (st.processed != 1) report_total(s, n, st);
  if (dropped > 0) report_note(s, capacityNote("CURRENT HYDROGRAPH", kCurrentCap, dropped));
  if (routing) route(s, st);
  st.slots.c[n] = st.cur.len;
}

}  // namespace

void stormflow_run(rt::Session& s) {
  State st;
  s.banner("RIVERWORKS");
  rt::Out& c = s.con();
  c << "         HYDROGRAPH COMPUTATION" << rt::nl << "         ----------------------" << rt::nl;
  c << "             DRAINAGE BASIN" << rt::nl << "             --------------" << rt::nl;
  c << "              RUNOFF MODEL" << rt::nl << "              ------------" << rt::nl;
  for (int i = 0; i < 4; ++i) c << rt::nl;
  dialog_storm(s, st);
  dialog_basin(s, st);
  for (int k = 1; k <= st.entries; ++k) slotStep(s, st, st.list[k]);
  if (dialog_fileWanted(s, st)) totals_writeFile(s, st.fileName, st.dt, st.cur);
  for (int i = 0; i < 2; ++i) c << rt::nl;
  if (dialog_plotWanted(s)) report_plot(s, plot_build(st.cur.Q, st.cur.len, st.dt));
}

}  // namespace stormflow

// stormflow_report.h -- the printer tables of stormflow.
//
// Purpose: every table the run prints: the rainfall-excess increments, the
// unit hydrograph, the design hydrograph, the total hydrograph of a slot
// step, the routed outflow of either routing and the hydrograph plot; and
// the notes that say where a capacity cut a hydrograph. Talks only to the
// printer of the session.
//
// Glossary:
//   dt      the run's time interval, hours
//   sofar   the basins-so-far list, count entries
//   A       the subbasin's area; totalArea, the area of all so far
//   0.00155 inch of runoff per cfs hour per square mile
#pragma once

#include <string>

#include "rt_session.h"
#include "stormflow_plot.h"
#include "stormflow_routing.h"
#include "stormflow_runoff.h"
#include "stormflow_state.h"

namespace stormflow {

void report_excess(rt::Session& s, const Rain& P, int N, const Excess& PE, float dt);
void report_unitHydrograph(rt::Session& s, const UnitHydrograph& u, float number, float A, float dt);
// Prints QD(1..NQ) and returns nothing; NQ must not exceed the capacity.
void report_design(rt::Session& s, const Design& QD, int NQ, float number, float A, float dt);
// The total of slot n (2..5) in the current hydrograph.
void report_total(rt::Session& s, int n, const State& st);
void report_routingHeading(rt::Session& s, const State& st);
// still: the volume still stored after O(len2) over dt, cfs (stormflow_routing.h).
void report_muskingum(rt::Session& s, const Current& O, int len2, float still, float dt, float totalArea);
void report_indicationTable(rt::Session& s, const Subbasin& sub);
void report_reservoir(rt::Session& s, const Current& O, int len2, const ReservoirResult& r, float dt,
                      float totalArea);
void report_plot(rt::Session& s, const Plot& p);
// A note on the printer and the console.
void report_note(rt::Session& s, const std::string& text);

}  // namespace stormflow

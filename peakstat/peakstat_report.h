// peakstat_report.h -- the printed report of peakstat.
//
// Purpose: every printer line of a run: the title, the echo of the input
// floods, the sorted floods with their plotting positions, the table of
// flood flows at the exceedence probabilities, the summary of statistics
// and skews, and the error lines of an out-of-range probability.
//
// Glossary:
//   typed   the report follows typed K values (its texts differ a little
//           from those after computed K)
#pragma once

#include "peakstat_state.h"
#include "rt_session.h"

namespace peakstat {

void peakstat_printTitle(rt::Out& p, const std::string& title);
void peakstat_printInputHeading(rt::Out& p);
// One flood as read from a data file ("#######,.") or typed (general format).
void peakstat_printFileFlood(rt::Out& p, float Q);
void peakstat_printTypedFlood(rt::Out& p, float Q);
void peakstat_printSortedHeading(rt::Out& p);
// The sorted floods with their plotting positions (N - A - B + 1 not 0).
void peakstat_printPositions(rt::Out& p, const State& st);
// The flood flow table and the summary; the end-of-run prompt follows.
void peakstat_printFlowReport(rt::Out& p, const State& st, bool typed);
// The three error lines of a probability outside 0..1, on the printer
// device and on the console (the probability is then asked again).
void peakstat_tellRangeError(rt::Session& s, float x, float P);

}  // namespace peakstat

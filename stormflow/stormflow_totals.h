// stormflow_totals.h -- subbasin slots, the total hydrograph and the
// hydrograph file.
//
// Purpose: where each subbasin's hydrograph is kept (slots 1 to 5 chosen
// by the subbasin number), how long the total of a slot step is, how the
// total is built into the current hydrograph, and the hydrograph file that
// keeps the current hydrograph at the end of the run.
//
// Glossary:
//   s        a subbasin number from the subbasin list
//   n        a slot, 1..5; s = 2, 3, 4 or 5 selects that slot, anything else 1
//   H(n), c(n)  slot n's ordinates and counter
//   Q, len   the current hydrograph and its length
//   dropped  ordinates that did not fit a capacity and were not kept
#pragma once

#include <string>

#include "rt_session.h"
#include "stormflow_state.h"

namespace stormflow {

int totals_slotOf(float s);

// Appends src(1..count) after the c(n) ordinates of slot n; returns the
// number of ordinates that did not fit its capacity.
int totals_append(Slots& slots, int n, const float* src, int count);

// Length of slot n's total: the largest of c(n), c(1) and c(m), 2 <= m < n.
int totals_length(const Slots& slots, int n);

// Slot 2: Q = H(1) + H(2); slots 3..5: Q = Q + H(n); K = 1..length. The
// current hydrograph keeps at most kCurrentCap ordinates; returns how many
// did not fit. Ordinates beyond the new length are cleared.
int totals_build(const Slots& slots, int n, int length, Hydrograph& cur);

// Current hydrograph = src(1..count), cut to kCurrentCap; returns how many
// did not fit.
int totals_setCurrent(Hydrograph& cur, const float* src, int count);

// The hydrograph file: dt and N on the first line, then N lines of time
// and ordinate (rounded to hundredths), written through channel 1 (the
// runtime writes NAME.tmp and renames it over NAME when it is closed).
void totals_writeFile(rt::Session& s, const std::string& name, float dt, const Hydrograph& cur);

}  // namespace stormflow

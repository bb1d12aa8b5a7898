// peakstat_run.h -- the doors of peakstat: what it tells the runtime about
// itself and its whole session.
#pragma once

#include "rt_session.h"

namespace peakstat {

extern const rt::ProgramInfo info;

// The whole session: one run after another (title, floods from the
// keyboard or a data file, plotting positions, skew, K values, report)
// until the end-of-run answer is not "N" or "n"; then the frequency figure.
void run(rt::Session& s);

}  // namespace peakstat

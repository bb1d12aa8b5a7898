// peakstat_dialog.h -- the peakstat dialogue: runs of a flood frequency
// analysis until the user is finished.
#pragma once

#include "rt_session.h"

namespace peakstat {

extern const rt::ProgramInfo peakstat_info;

// The whole session: one run after another (title, floods from the
// keyboard or a data file, plotting positions, skew, K values, report)
// until the end-of-run answer is not "N" or "n".
void peakstat_run(rt::Session& s);

}  // namespace peakstat

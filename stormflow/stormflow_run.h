// stormflow_run.h -- the doors of stormflow: what it is and one whole run.
#pragma once

#include "rt_session.h"

namespace stormflow {

extern const rt::ProgramInfo info;

// One whole run: banner, rainfall event file, basin and subbasin list, one
// slot step per subbasin, hydrograph file, plot.
void run(rt::Session& s);

}  // namespace stormflow

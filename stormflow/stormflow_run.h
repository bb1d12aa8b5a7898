// stormflow_run.h -- the main sequence of stormflow.
#pragma once

#include "rt_session.h"

namespace stormflow {

extern const rt::ProgramInfo stormflow_info;

// One whole run: banner, rainfall event file, basin and subbasin list, one
// slot step per subbasin, hydrograph file, plot.
void stormflow_run(rt::Session& s);

}  // namespace stormflow

// loopflow_run.h -- the loopflow program: what it tells the runtime about
// itself and its one run.
#pragma once

#include "rt_session.h"

namespace loopflow {

extern const rt::ProgramInfo info;

// One whole run, from the banner to the junction heads report.
void run(rt::Session& s);

}  // namespace loopflow

// loopflow_dialog.h -- the loopflow run: banner, keyboard or data file
// input of the network, loop balancing and junction heads.
#pragma once

#include "rt_session.h"

namespace loopflow {

extern const rt::ProgramInfo loopflow_info;

// One whole run, from the banner to the junction heads report.
void loopflow_run(rt::Session& s);

}  // namespace loopflow

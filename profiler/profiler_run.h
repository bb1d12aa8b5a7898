// profiler_run.h -- the entry point of the profiler program.
#pragma once

#include "rt_session.h"

namespace profiler {

extern const rt::ProgramInfo info;

// One whole run: data file, run type, title, first section, station loop,
// conjugate depth, input data copy.
void run(rt::Session& s);

}  // namespace profiler

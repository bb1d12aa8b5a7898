// jumpdepth_run.h -- the doors of jumpdepth: what it tells the runtime about
// itself and its whole run.
#pragma once

#include "rt_session.h"

namespace jumpdepth {

extern const rt::ProgramInfo info;

// One whole run: the questions, the header, the table passes, the report.
void run(rt::Session& s);

}  // namespace jumpdepth

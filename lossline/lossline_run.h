// lossline_run.h -- the doors of lossline: what it tells the runtime about
// itself and its whole run.
#pragma once

#include "rt_session.h"

namespace lossline {

extern const rt::ProgramInfo info;

// One whole run: banner, data, report, fittings, summary, reruns.
void run(rt::Session& s);

}  // namespace lossline

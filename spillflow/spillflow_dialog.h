// spillflow_dialog.h -- the spillflow dialogue: the run title, then the
// thirteen values of each run until a bottom width of zero.
#pragma once

#include "rt_session.h"

namespace spillflow {

extern const rt::ProgramInfo spillflow_info;

// The whole program: title, runs, end.
void spillflow_main(rt::Session& s);

}  // namespace spillflow

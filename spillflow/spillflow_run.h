// spillflow_run.h -- the entry point of the spillflow program.
#pragma once

#include "rt_session.h"

namespace spillflow {

extern const rt::ProgramInfo info;

// The whole program: the title, then runs until a bottom width of zero.
void run(rt::Session& s);

}  // namespace spillflow

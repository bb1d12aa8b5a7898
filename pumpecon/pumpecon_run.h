// pumpecon_run.h -- what the runtime, the fuzz targets and the web pages know
// of pumpecon: its description and its run.
#pragma once

#include "rt_session.h"

namespace pumpecon {

extern const rt::ProgramInfo info;

// One whole run: banner, questions, input echo, Newton iterations, result.
void run(rt::Session& s);

}  // namespace pumpecon

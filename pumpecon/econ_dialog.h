// econ_dialog.h -- the pumpecon dialogue and the whole run.
#pragma once

#include "rt_session.h"

namespace pumpecon {

extern const rt::ProgramInfo econ_info;

// One whole run: banner, questions, input echo, Newton iterations, result.
void econ_run(rt::Session& s);

}  // namespace pumpecon

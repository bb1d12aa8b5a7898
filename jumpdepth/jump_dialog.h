// jump_dialog.h -- the jumpdepth dialogue and the whole run.
#pragma once

#include "rt_session.h"

namespace jumpdepth {

extern const rt::ProgramInfo jump_info;

// One whole run: the questions, the header, the table passes, the report.
void jump_run(rt::Session& s);

}  // namespace jumpdepth

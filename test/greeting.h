// greeting.h -- the greeting program: a first name printed fifty times on
// a diagonal. Exists to show that the console runtime carries a whole
// dialogue.
#pragma once

#include "rt_session.h"

namespace greeting {

extern const rt::ProgramInfo greeting_info;

void greeting_run(rt::Session& s);

}  // namespace greeting

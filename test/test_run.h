// test_run.h -- the greeting program: a first name printed fifty times on
// a diagonal. Exists to show that the console runtime carries a whole
// dialogue.
#pragma once

#include "rt_session.h"

namespace test {

extern const rt::ProgramInfo info;

// One whole run: the question and the fifty lines.
void run(rt::Session& s);

}  // namespace test

// econ_report.h -- the printed report of pumpecon: the input echo, one line
// per Newton iteration, and the optimum or the reason there is none.
//
// Glossary:
//   in   the answers (EFF as a fraction);  st  the result of econ_optimize
#pragma once

#include "econ_newton.h"
#include "rt_session.h"

namespace pumpecon {

// The input echo, up to the "OUTPUT" line.
void econ_printInput(rt::Session& s, const EconInput& in);
// The iteration lines and the end of the report; ends the run with its
// exit status.
[[noreturn]] void econ_printResult(rt::Session& s, const EconInput& in, const EconState& st);

}  // namespace pumpecon

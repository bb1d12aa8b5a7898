// pumpecon_dialog.h -- the questions of pumpecon and the messages of a run
// that finds no optimum.
//
// Glossary:
//   in   the answers (EFF as a fraction);  st  what the iteration reached
#pragma once

#include "pumpecon_newton.h"
#include "rt_session.h"

namespace pumpecon {

// The banner and the questions; an efficiency of 0 is asked again.
Input ask(rt::Session& s);

// Ends the run (status 1) with the message of a fault of optimize, below
// the iteration lines.
[[noreturn]] void refuse(rt::Session& s, const Input& in, Fault fault, const State& st);

}  // namespace pumpecon

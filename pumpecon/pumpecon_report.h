// pumpecon_report.h -- the printed report of pumpecon: the input echo, one
// line per Newton iteration, the optimum, and the economics figure.
//
// Glossary:
//   in   the answers (EFF as a fraction);  st  the result of optimize
#pragma once

#include "pumpecon_newton.h"
#include "rt_session.h"

namespace pumpecon {

// The input echo, up to the "OUTPUT" line.
void printInput(rt::Session& s, const Input& in);
// The iteration lines: Newton's, and those of a bracketed search that found
// a positive benefit (fault: how the iteration ended).
void printIterations(rt::Session& s, const Input& in, const State& st, Fault fault);
// The optimal discharge and its net benefit; the economics figure.
void printResult(rt::Session& s, const Input& in, const State& st);

}  // namespace pumpecon

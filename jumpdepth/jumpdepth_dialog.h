// jumpdepth_dialog.h -- the questions of jumpdepth and the messages of a
// computation without a usable result.
//
// Glossary:
//   title   run title
//   in      the answers: Q, B, Z, Y1, BETA, YMAX, DELY
#pragma once

#include <string>

#include "jumpdepth_force.h"
#include "rt_session.h"

namespace jumpdepth {

struct Answers {
  std::string title;
  Input in;
};

// The title and the channel, flow and table answers; a discharge, initial
// depth, BETA, YMAX or DELY of zero or less is asked again.
Answers ask(rt::Session& s);

// Ends the run on a fault of compute with its message on the printer and
// the console (after the table for the faults found once it is complete);
// t is what the computation reached.
[[noreturn]] void refuse(rt::Session& s, Fault fault, const Table& t);

}  // namespace jumpdepth

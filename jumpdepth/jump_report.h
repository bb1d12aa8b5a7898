// jump_report.h -- the printed report of jumpdepth: header, the messages of
// the table passes, the force table and the results.
//
// Glossary:
//   title    run title as typed
//   in, st   the input and the state of jump_compute
#pragma once

#include <string>

#include "jump_force.h"
#include "rt_session.h"

namespace jumpdepth {

void jump_printHeader(rt::Session& s, const std::string& title, const JumpInput& in);
// One message of a table pass, on the console or the printer as it happens.
void jump_printEvent(rt::Session& s, JumpEvent e);
// Everything after the passes; ends the run with its exit status.
[[noreturn]] void jump_printOutcome(rt::Session& s, const JumpInput& in, const JumpState& st);

}  // namespace jumpdepth

// jumpdepth_report.h -- the printed report of jumpdepth: header, the messages
// of the table passes, the force table and the results, and the force
// figure.
//
// Glossary:
//   title    run title as typed
//   in, t    the input and the table of compute
#pragma once

#include <string>

#include "jumpdepth_force.h"
#include "rt_session.h"

namespace jumpdepth {

void printHeader(rt::Session& s, const std::string& title, const Input& in);
// One message of a table pass, on the console or the printer as it happens.
void printEvent(rt::Session& s, Event e);
// The 45-row line when the table was cut off there, then rows 2..N.
void printTable(rt::Session& s, const Table& t);
// The critical depth and its force.
void printCritical(rt::Session& s, const Table& t);
// The table and the results of a computation without a fault, and the
// force figure.
void report(rt::Session& s, const std::string& title, const Input& in, const Table& t);

}  // namespace jumpdepth

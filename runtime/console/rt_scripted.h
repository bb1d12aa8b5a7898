// rt_scripted.h -- one whole run of a program body on in-memory streams.
//
// Purpose: lets a test (or a benchmark) run a program's dialogue, report
// and stops exactly as rt_run would, with the answers given as a string and
// the console, printer and messages returned as strings.
//
// Glossary:
//   answers   the keyboard, one answer per line
//   status    the exit status the run would end with
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rt_session.h"

namespace rt {

struct ScriptedRun {
  int status = kExitOk;
  std::string console;
  std::string printer;
  std::string err;
  std::vector<Figure> figures;  // with keepFigures: the figures of a run that reached its end
};

// Runs body as rt_run runs a program whose standard input is not a
// terminal: answers are echoed, output files are written at a normal end
// and dropped after a stop on an error.
ScriptedRun rt_runScripted(const std::function<void(Session&)>& body, const std::string& answers,
                           const std::string& program = "program", bool keepFigures = false);

}  // namespace rt

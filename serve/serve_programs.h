// serve_programs.h -- the programs the server links, found by name.
//
// Purpose: the one table of program bodies a request may run; a request
// names a program, never a file or a command. The table is generated at
// configure time (serve_programs.cpp.in) from the programs built.
//
// Glossary:
//   Program  a program's ProgramInfo and its run body
#pragma once

#include <string_view>
#include <vector>

#include "rt_session.h"

namespace serve {

struct Program {
  const rt::ProgramInfo* info;
  void (*run)(rt::Session&);
};

// Every linked program, in the suite's order.
const std::vector<Program>& serve_programs();

// The program of that exact name, or nullptr.
const Program* serve_findProgram(std::string_view name);

}  // namespace serve

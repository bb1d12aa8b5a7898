// stormflow_dialog.h -- the questions of stormflow and their printer echo.
//
// Purpose: the console side of a run: the rainfall event file, the basin
// name and subbasin list, the subbasin dialogue with its correctness loop
// and routing data, the closing questions (hydrograph file, plot), the
// hydrograph file itself, and the one place where each Fault of the
// computations is worded.
//
// Glossary:
//   st     the run state (stormflow_state.h)
//   NS     number of subbasins contributing, as typed
//   Fault  why a computation gave no usable result (stormflow_state.h)
#pragma once

#include <string>

#include "rt_session.h"
#include "stormflow_state.h"

namespace stormflow {

// The message of a fault on printer and console; the run ends (status 1).
[[noreturn]] void refuse(rt::Session& s, Fault f);

// Prompt for the rainfall event file, read it whole (dt, N, N pairs).
void askStorm(rt::Session& s, State& st);

// Basin name, NS and the subbasin numbers, with their printer echo.
void askBasin(rt::Session& s, State& st);

// The subbasin record of st.sub, with its printer echo, until the user
// says the data are correct.
void askSubbasin(rt::Session& s, State& st);

// "IS PERMENANT DATA FILE DESIRED": true when the file is to be written;
// the name it is to have replaces st.fileName.
bool fileWanted(rt::Session& s, State& st);

// The hydrograph file: dt and N on the first line, then N lines of time
// and ordinate (rounded to hundredths), written through channel 1 (the
// runtime writes it aside and renames it over NAME when it is closed).
void writeHydrographFile(rt::Session& s, const std::string& name, float dt, const Hydrograph& cur);

// "IS HYDROGRAPH PLOT DESIRED": true when the plot is to be printed.
bool plotWanted(rt::Session& s);

}  // namespace stormflow

// stormflow_dialog.h -- the questions of stormflow and their printer echo.
//
// Purpose: the console side of a run: the rainfall event file, the basin
// name and subbasin list, the subbasin dialogue with its correctness loop
// and routing data, and the closing questions (hydrograph file, plot).
//
// Glossary:
//   st     the run state (stormflow_state.h)
//   NS     number of subbasins contributing, as typed
#pragma once

#include <string>

#include "rt_session.h"
#include "stormflow_state.h"

namespace stormflow {

// Prompt for the rainfall event file, read it whole (dt, N, N pairs).
void dialog_storm(rt::Session& s, State& st);

// Basin name, NS and the subbasin numbers, with their printer echo.
void dialog_basin(rt::Session& s, State& st);

// The subbasin record of st.sub, with its printer echo, until the user
// says the data are correct.
void dialog_subbasin(rt::Session& s, State& st);

// "IS PERMENANT DATA FILE DESIRED": true when the file is to be written;
// the name it is to have replaces st.fileName.
bool dialog_fileWanted(rt::Session& s, State& st);

// "IS HYDROGRAPH PLOT DESIRED": true when the plot is to be printed.
bool dialog_plotWanted(rt::Session& s);

}  // namespace stormflow

// spillflow_dialog.h -- the spillflow dialogue: the session's title, the
// thirteen values of each run until a bottom width of zero, and the
// message of each fault.
#pragma once

#include <string>

#include "rt_session.h"
#include "spillflow_hydraulics.h"

namespace spillflow {

// The title of the session's runs.
std::string askTitle(rt::Session& s);

// The data of the next run; a bottom width of zero or less ends the
// program (status 0).
void askRun(rt::Session& s, RunData& d);

// The printed text of a fault that ends a run; capacities come from their
// constants.
std::string faultMessage(Fault f);

}  // namespace spillflow

// aquiferfit_run.h -- the entry point of an aquifer test run.
#pragma once

#include "rt_session.h"

namespace aquiferfit {

// One whole run: the test data (keyboard or data file), then the report.
void run(rt::Session& s);

}  // namespace aquiferfit

// aquiferfit_report.h -- the printed report of an aquifer test.
#pragma once

#include "aquiferfit_dialog.h"
#include "rt_session.h"

namespace aquiferfit {

// Prints the input data, one transmissivity and storativity per matched
// observation and the screened averages; the console shows "WORKING" per
// observation. Data that admit no match end the run with a message
// (status 1). With --figures, the theis figure of a run that ends well.
void report(rt::Session& s, const AquiferTest& a);

}  // namespace aquiferfit

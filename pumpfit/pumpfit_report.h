// pumpfit_report.h -- the printed report of a step-drawdown run.
#pragma once

#include "pumpfit_dialog.h"
#include "rt_session.h"

namespace pumpfit {

// Prints the steps, the fit and the transmissivity; the console shows the
// progress ("WORKING") and the marker of a straight-line fit. Data that
// admit no fit or no transmissivity end the run with a message (status 1).
void pumpfit_report(rt::Session& s, const PumpTest& p);

}  // namespace pumpfit

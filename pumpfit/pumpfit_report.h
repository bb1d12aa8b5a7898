// pumpfit_report.h -- the printed report of a step-drawdown run, in the
// pieces the run puts in order, and its figures (stepdrawdown, recovery).
//
// Glossary:
//   p     the data of the test (pumpfit_dialog.h)
//   fit   the fit of the steps;  rec  the recovery analysis (pumpfit_fit.h)
#pragma once

#include "pumpfit_dialog.h"
#include "pumpfit_fit.h"
#include "rt_session.h"

namespace pumpfit {

// The heading, the title and the table of the steps.
void stepTable(rt::Session& s, const PumpTest& p);
// In place of a fit when there are fewer than two steps.
void constantDischarge(rt::Session& s);
// What comes before the results of a fit (two steps: the linear notice).
void fitHeading(rt::Session& s, const PumpTest& p);
// One "WORKING" per trial or ratio computed, on the console.
void working(rt::Session& s, int times);
// The fitted B, C, P, the least error and the equation; the stepdrawdown
// figure.
void fitResults(rt::Session& s, const PumpTest& p, const StepFit& fit);
// The heading and table of the recovery measurements.
void recoveryTable(rt::Session& s, const PumpTest& p);
// The console's "WORKING" lines of the recovery analysis as far as it got.
void recoveryWorking(rt::Session& s, const PumpTest& p, Fault fault, const Recovery& rec);
// The transmissivity lines; the recovery figure.
void transmissivity(rt::Session& s, const PumpTest& p, const Recovery& rec);

}  // namespace pumpfit

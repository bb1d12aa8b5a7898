// aquiferfit_run.cpp -- the sequence of an aquifer test run: the entry of
// the test data, then the analysis and its report.

#include "aquiferfit_run.h"

#include "aquiferfit_dialog.h"
#include "aquiferfit_report.h"

namespace aquiferfit {

void run(rt::Session& s) {
  AquiferTest a = input(s);
  report(s, a);
}

}  // namespace aquiferfit

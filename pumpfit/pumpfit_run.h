// pumpfit_run.h -- what the runtime, the fuzz targets and the web pages know
// of pumpfit: its description and its run.
#pragma once

#include "rt_session.h"

namespace pumpfit {

extern const rt::ProgramInfo info;

// One whole run: banner, entry, fit, transmissivity, report.
void run(rt::Session& s);

}  // namespace pumpfit

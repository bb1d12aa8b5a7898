// flume_run.h -- the entry point of a flume run.
#pragma once

#include "rt_session.h"

namespace flume {

// One whole run: banner, units, width and head, discharge, report.
void run(rt::Session& s);

}  // namespace flume

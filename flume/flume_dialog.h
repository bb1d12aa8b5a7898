// flume_dialog.h -- the flume dialogue and its printed report.
#pragma once

#include "rt_session.h"

namespace flume {

extern const rt::ProgramInfo flume_info;

// One whole run: banner, units, width and head, discharge, report.
void flume_run(rt::Session& s);

}  // namespace flume

// lossline_report.h -- the printed report of the pipes and the system
// summary, and the whole run with its reruns.
#pragma once

#include "lossline_state.h"
#include "rt_session.h"

namespace lossline {

extern const rt::ProgramInfo lossline_info;

// Computes every segment and prints the pipe part of the report; adds the
// friction losses into st.sumPipes.
void lossline_pipeReport(rt::Session& s, LosslineState& st);

// Closes the energy equation and prints the system summary.
void lossline_summaryReport(rt::Session& s, LosslineState& st);

// One whole run: banner, data, report, fittings, summary, reruns.
void lossline_run(rt::Session& s);

}  // namespace lossline

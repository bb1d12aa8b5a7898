// lossline_report.h -- the printer lines of lossline: the pipe report, the
// parts of each fitting kind, the system summary, and the figure of the
// losses.
#pragma once

#include <string>

#include "lossline_fittings.h"
#include "lossline_kinds.h"
#include "lossline_state.h"
#include "rt_figure.h"
#include "rt_session.h"

namespace lossline {

// The program's heading, the title of a figure of a run without a title.
inline constexpr const char* kHeading = "HEAD LOSS CALCULATION FOR PIPE SYSTEMS";

std::string dashes(int n);

// Computes every segment and prints the pipe part of the report; adds the
// friction losses into st.sumPipes.
void pipeReport(rt::Session& s, LosslineState& st);

// The header of the fittings part.
void fittingsHeader(rt::Session& s);
// The lines that open each kind: an empty line first after keyboard
// answers, then a line of dashes between empty lines.
void kindSeparator(rt::Session& s, bool keyboard);
// An empty line and the type's heading.
void kindHeading(rt::Session& s, const KindCase& c);
// An empty line and "INPUT DATA".
void inputData(rt::Session& s);
// One input value in column 10: label, value and, where given, two blanks
// and the unit.
void inputValue(rt::Session& s, const char* label, float value, const char* unit = nullptr);
// The output data of one kind.
void kindOutput(rt::Session& s, const KindCase& c, const FittingResult& r, float n, const Units& u);

// Closes the energy equation, prints the system summary and hands over the
// figure of the run's losses.
void summaryReport(rt::Session& s, LosslineState& st);

// The figure of one run: a bar per segment (its friction loss), a bar per
// fitting kind (n h), one series per fitting type present, and a bar of the
// total friction loss, in the run's length unit; named "losses", then
// "losses-2", ... for the reruns.
rt::Figure lossesFigure(const LosslineState& st, float total);

}  // namespace lossline

// lossline_fitdialog.h -- the fittings: their questions at the keyboard and
// their part of the printed report.
#pragma once

#include "lossline_state.h"
#include "rt_session.h"

namespace lossline {

// Asks for (keyboard) or takes (file mode, and every rerun) the fitting
// kinds, prints each kind's loss and records the type totals.
void lossline_fittings(rt::Session& s, LosslineState& st);

// The console line for a sudden enlargement (type 4) that narrows or a
// sudden contraction (type 5) that widens.
const char* lossline_diameterOrderMessage(int type);

}  // namespace lossline

// lossline_dialog.h -- the questions and the data file of lossline: the
// choice between the keyboard and a data file, the data file, the keyboard
// dialogue of the general data and the pipe segments, the fittings, the
// rerun question, and the messages of the faults that end a run.
#pragma once

#include <string>

#include "lossline_state.h"
#include "rt_session.h"

namespace lossline {

// Asks for the mode and fills the state from the data file (general data,
// segments and fitting kinds) or from the keyboard (general data and
// segments; the fitting kinds are asked later, with the fitting report).
void enterData(rt::Session& s, LosslineState& st);

// Reads the whole data file named `name` into the state.
void readFile(rt::Session& s, LosslineState& st, const std::string& name);

// Asks for (keyboard) or takes (file mode, and every rerun) the fitting
// kinds, has each kind's part printed and records the type totals and each
// kind's loss.
void fittings(rt::Session& s, LosslineState& st);

// The console line for a sudden enlargement (type 4) that narrows or a
// sudden contraction (type 5) that widens.
const char* diameterOrderMessage(int type);

// The rerun question: a discharge above zero sets up the next report with
// the stored segments and kinds (true); zero or less ends the run (false).
bool askRerun(rt::Session& s, LosslineState& st);

// Ends the run with the message of a fault (of segment or kind `number`
// where it has one): on the console, and on the printer too once a report
// has begun there. Fault::None does nothing.
void stopOnFault(rt::Session& s, const LosslineState& st, Fault fault, int number = 0);

}  // namespace lossline

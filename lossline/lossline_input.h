// lossline_input.h -- the start of a lossline run: the choice between the
// keyboard and a data file, the data file, and the keyboard dialogue of
// the general data and the pipe segments.
#pragma once

#include "lossline_state.h"
#include "rt_session.h"

namespace lossline {

// Asks for the mode and fills the state from the data file (general data,
// segments and fitting kinds) or from the keyboard (general data and
// segments; the fitting kinds are asked later, with the fitting report).
void lossline_enterData(rt::Session& s, LosslineState& st);

// Reads the whole data file named `name` into the state.
void lossline_readFile(rt::Session& s, LosslineState& st, const std::string& name);

}  // namespace lossline

// peakstat_dialog.h -- the questions of a peakstat run: the flood source and
// the floods, the plotting parameters, the skew, the probabilities and K
// values, the end-of-run question; and the messages of the computations'
// faults.
//
// Glossary:
//   channel 1  the flood data file, open from its naming to the end of run
//   typed      the user types K values instead of having them computed
#pragma once

#include "peakstat_state.h"
#include "peakstat_stats.h"
#include "rt_session.h"

namespace peakstat {

// The message of a fault on the console. NoSpread ends the run (status 1);
// after the others the caller asks again.
void refuse(rt::Session& s, Fault fault, const State& st);

// The data file question; true (and the file open on channel 1) unless the
// answer is N or n.
bool askSource(rt::Session& s);
void askPlottingParameters(rt::Session& s, State& st);
// The floods of the data file on channel 1, read to its end, echoed.
void readFileFloods(rt::Session& s, State& st);
// The number of years and the floods from the keyboard, echoed.
void readTypedFloods(rt::Session& s, State& st);
// A and B asked again while they give no printable plotting positions.
void checkPlottingParameters(rt::Session& s, State& st);
// The statistics of the logs and the skew's mean square error.
void computeStatistics(rt::Session& s, State& st);
void chooseSkew(rt::Session& s, State& st);
// True when the user wants to type K values.
bool asksTypedK(rt::Session& s);
// The probability list with computed or typed K, then the flow report.
void computedK(rt::Session& s, State& st);
void typedK(rt::Session& s, State& st);
// The end-of-run question; true when the user asks for another run.
bool askAnother(rt::Session& s, bool typed);

}  // namespace peakstat

// loopflow_dialog.h -- the steps of a loopflow run that talk to the user:
// start-up and the data file, the input sections, the balancing with its
// progress lines and warnings, the walk of the head paths; and the message
// of every fault a computation returns.
//
// Glossary:
//   Dialog     one run's session, network and the sum of flow corrections
//              of each iteration (for the convergence figure)
//   kFile      the channel the data file is read on
//   at         what a computation reached: an element or junction index, a
//              list position or an iteration
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loopflow_heads.h"
#include "loopflow_input.h"
#include "loopflow_network.h"
#include "rt_session.h"

namespace loopflow {

extern const rt::ProgramInfo info;

constexpr int kFile = 1;

struct Dialog {
  rt::Session& s;
  Network net;
  std::vector<float> sums;
};

// The message of fault f: `read` is the number and `w` the word as read,
// for the faults that name them.
std::string faultMessage(const Network& net, Fault f, int at, float read = 0, std::string_view w = {});

// Banner, report title, start-up state, the mode question and the data file.
void start(Dialog& d);
void readSettings(Dialog& d);
void readElements(Dialog& d);
void readLoops(Dialog& d);
// The loop corrections, an iteration line each, and the NOT BALANCED warning.
void balance(Dialog& d);
void warnPumpsOffCurve(Dialog& d);
void readKnownHeads(Dialog& d);
void readHeadPaths(Dialog& d);
// The heads along the head paths; a fault stops the run.
Walk walkHeads(Dialog& d);

}  // namespace loopflow

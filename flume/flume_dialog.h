// flume_dialog.h -- the questions of a flume run and its messages.
//
// Glossary:
//   english    the run is in feet and cfs (else metres and cubic metres
//              per second)
//   W, H       throat width and head as typed, in the run's length unit
#pragma once

#include "flume_rating.h"
#include "rt_session.h"

namespace flume {

extern const rt::ProgramInfo info;

struct Answers {
  bool english;
  float W, H;
};

// The units, the throat width and the head; a width or head of zero or
// less is asked again.
Answers ask(rt::Session& s);

// Ends the run on a fault of the rating with its message on the console
// (no report is begun, so nothing is printed).
[[noreturn]] void refuse(rt::Session& s, Fault fault);

}  // namespace flume

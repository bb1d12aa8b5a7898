// flume_report.h -- the printed report of a flume run and its figure.
//
// Glossary:
//   W, H, Q    width, head and discharge in the run's units, as printed
//   Wft, Hft   width and head in feet (the rating's own units)
#pragma once

#include "rt_session.h"

namespace flume {

struct Result {
  bool english;
  float W, H, Q;
  float Wft, Hft;
};

// The report on the printer and the rating figure (--figures).
void report(rt::Session& s, const Result& r);

}  // namespace flume

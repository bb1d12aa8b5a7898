// profiler_conjugate.h -- the conjugate depth after a hydraulic jump.
//
// Purpose: the depth D2 and velocity V2 after a hydraulic jump from the
// last station's depth Y and velocity V: in closed form for a rectangular
// channel (SS = 0), otherwise by a staged search on the momentum of a
// trapezoidal channel. Plain function of plain values; no console.
//
// Glossary:
//   Q      discharge, cfs                g    32.16
//   Y, V   depth and velocity of the last station
//   B      width of the last rectangular or trapezoidal station
//   SS     side slope of the last trapezoidal station record (0: none)
//   M      side factor of the last trapezoidal computation
//   YC     the last critical depth; the search starts at YC + 1
//   M1     momentum of the last station (with M); M2 that of a trial
//          depth y2 (with SS)
//   D2, V2 conjugate depth and its velocity
#pragma once

#include "profiler_section.h"

namespace profiler {

struct Conjugate {
  float D2 = 0;
  float V2 = 0;
  bool rectangular = false;  // closed form used (the heading is printed)
};

rt::Outcome<Conjugate, Fault> conjugateDepth(float Q, float Y, float V, float B, float SS, float M, float YC);

}  // namespace profiler

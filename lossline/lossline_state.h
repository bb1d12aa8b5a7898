// lossline_state.h -- the state of one lossline run and the plain value
// types its computations take and give.
//
// Glossary:
//   kMaxSegments   capacity of the pipe segment arrays (10)
//   kMaxKinds      capacity of the fitting kind arrays (10)
//   kTypes         number of fitting types (1 to 6)
//   Units          unit names, g and pi chosen from the units letter
//   Segment        one pipe segment as entered: D, e, L (feet or metres)
//   SegmentResult  V, Re, r (relative roughness e/D), f, VH (velocity head
//                  V^2/2g) and hf of a segment
//   FittingKind    type, count n, first value (diameter or K) and second
//                  value (downstream diameter), in feet or metres
//   T, U           title and units letter as given
//   nu             kinematic viscosity
//   Q              discharge
//   Z1, Z2         elevations of points 1 (upstream) and 2 (downstream)
//   point          which point's pressure is found (1 or 2)
//   P1, P2         pressure heads at points 1 and 2
//   DA             diameter answer: does point 2 differ from point 1 (Y/N)
//   NS, NK         number of segments and of fitting kinds
//   typeTotal      loss of each fitting type, summed over its kinds in
//                  one run
//   kindLoss       loss of each fitting kind in one run (n h), for the
//                  figure
//   runNumber      1 for the first report, 2 for the first rerun at another
//                  discharge, ...
//   Fault          why a computation gave no usable result: a result past
//                  the single range (data far outside any pipe), in a
//                  segment, between the elevations, in a fitting kind or in
//                  the summary
//   printed        a report has begun on the printer (a message that ends
//                  the run then goes there too)
//   fileMode       values come from the data file (or, after a rerun,
//                  from the stored kinds): no fitting prompts
#pragma once

#include <array>
#include <string>

#include "rt_outcome.h"

namespace lossline {

inline constexpr int kMaxSegments = 10;
inline constexpr int kMaxKinds = 10;
inline constexpr int kTypes = 6;

enum class Fault { None, SegmentTooLarge, ElevationsTooFarApart, FittingTooLarge, SummaryTooLarge };

struct Units {
  bool metric;
  const char* length;     // "METERS" / "FEET"
  const char* discharge;  // "CMS" / "CFS"
  const char* velocity;   // "M/S" / "F/S"
  float g;
  float pi;
};

struct Segment {
  float D = 0;
  float e = 0;
  float L = 0;
};

struct SegmentResult {
  float V = 0;
  float Re = 0;
  float r = 0;
  float f = 0;
  float VH = 0;
  float hf = 0;
};

struct FittingKind {
  float type = 0;
  float n = 0;
  float first = 0;
  float second = 0;
};

struct LosslineState {
  std::string T;
  std::string U;
  float nu = 0;
  float Q = 0;
  float Z1 = 0;
  float Z2 = 0;
  float point = 0;
  float P1 = 0;
  float P2 = 0;
  std::string DA;
  int NS = 0;
  std::array<Segment, kMaxSegments> seg{};
  std::array<SegmentResult, kMaxSegments> res{};
  int NK = 0;
  std::array<FittingKind, kMaxKinds> kind{};
  std::array<float, kTypes> typeTotal{};
  std::array<float, kMaxKinds> kindLoss{};
  int runNumber = 1;
  float sumPipes = 0;
  bool fileMode = false;
  bool printed = false;
};

}  // namespace lossline

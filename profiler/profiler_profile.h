// profiler_profile.h -- the standard step method from station to station.
//
// Purpose: the first station (critical depth and the initial depth test)
// and each later station of a water surface profile (supercritical,
// computed downstream) or a backwater curve (subcritical, computed
// upstream): the depth at which the new section's specific energy plus
// the friction loss over the reach meets the energy grade elevation
// carried from the previous station, found by a staged trial search that
// starts at the new section's critical depth. Plain functions of plain
// values; what to print is left to the caller.
//
// Glossary:
//   Run          the run values: Q, n, QG and the run-type answer
//   affirmative  run-type answer beginning "Y" or "y"
//   negative     run-type answer beginning "N" or "n"
//   State        the current station and section, carried from station
//                to station (X, Z, Y, V, E, SF, B, SS, M, YC, DX)
//   Record       one station record: X2, Z2, section values, S2
//   DX = X2 - X  > 0 a profile step (downstream), < 0 a backwater step
//   L            reach length; H1 = E - Z2 the available head
//   T, TC        trial variable and its value at critical depth
//   K1..K4       moves of -0.1, +0.01, -0.001 and +0.0001 of the trial
//   Field, Reason  the value a data error refuses, and why
#pragma once

#include <string_view>

#include "profiler_section.h"

namespace profiler {

struct Run {
  float Q = 0;
  float n = 0;
  float QG = 0;
  bool affirmative = false;
  bool negative = false;
};

// Affirmative and negative answers by their first character.
bool isAffirmative(std::string_view answer);
bool isNegative(std::string_view answer);

// The run-type answer: YES, Y, NO or N in any case, blanks around it
// ignored; the value is true for YES. Any other answer is
// Fault::NotYesOrNo, which the dialogue asks again.
rt::Outcome<bool, Fault> runTypeAnswer(std::string_view answer);

struct State {
  Shape shape = Shape::Rectangular;  // section in force
  float X = 0, Z = 0, Y = 0, V = 0, E = 0, SF = 0;
  float B = 0;                        // width of the last rectangular or trapezoidal station
  float SS = 0;                       // side slope of the last trapezoidal station record
  float M = 0;                        // side factor of the last trapezoidal computation
  float YC = 0;                       // last critical depth
  float DX = 0;                       // station difference of the last step
  float D = 0, r = 0, H = 0, HI = 0;  // closed sections
};

// The first record and the first section's values.
struct FirstRecord {
  Shape shape = Shape::Rectangular;
  float Q = 0, n = 0, Y0 = 0, X0 = 0, Z0 = 0, S0 = 0;
  float B = 0, SS = 0, D = 0, H = 0, HI = 0;
};

struct Record {
  Shape shape = Shape::Rectangular;
  float X2 = 0, Z2 = 0;
  float B2 = 0, SS2 = 0, D = 0, H2 = 0, HI2 = 0;
  float S2 = 0;
};

// The data-file value a Fault::ErrorInData refuses, and why, so that the
// message can say where it stands.
enum class Field { None, Q, n, Y0, X0, Z0, S0, B, SS, D, H, HI, X2, Z2, B2, SS2, H2, HI2, S2 };
enum class Reason {
  None,
  NotAboveZero,           // a discharge, width, diameter or depth of zero or less
  Negative,               // a negative bottom width, side slope or invert height
  NoWidthNorSlope,        // a trapezoid whose bottom width and side slope are both 0
  InvertAboveSide,        // a horseshoe invert height above the height of side
  SameStation,            // DX = 0
  UpstreamInProfile,      // DX < 0 in a water surface profile
  DownstreamInBackwater,  // DX > 0 in a backwater curve
  TooLarge,               // a value the computation cannot hold (Q^2 overflows)
};

// What a station step reached: on a fault, what its message names.
struct Step {
  Field field = Field::None;  // ErrorInData: the value refused
  Reason reason = Reason::None;
  float yc = 0;    // critical depth of the station, for the messages
  float X = 0;     // the station named by "CONTROL IS UPSTREAM OF STATION"
  int trials = 0;  // evaluations of the trial search
};
using StepOutcome = rt::Outcome<Step, Fault>;

Run makeRun(float Q, float n, bool affirmative, bool negative);

// The first station: critical depth, the initial depth test and the
// hydraulics at Y0. Without a fault the state holds the first station.
StepOutcome firstStation(const Run& run, const FirstRecord& first, State& st);

// One station record in the shape of rec.shape. Without a fault the state holds
// the new station. The caller has already applied a change of section.
StepOutcome station(const Run& run, const Record& rec, State& st);

// The tolerance test of a trial after the first evaluation: rectangular
// and trapezoidal accept strictly inside H1 +- 0.005, circular accepts
// H1 + 0.005 but not H1 - 0.005, the horseshoe H1 - 0.01 but not H1 + 0.01.
bool withinTolerance(Shape shape, float E2, float H1);

// Whether the station in the state reaches 0.9 of its closed section's
// height.
bool heightWarning(const State& st);

}  // namespace profiler

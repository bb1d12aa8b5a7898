// flume_rating.h -- free-flow rating of a Parshall flume.
//
// Purpose: the discharge of a Parshall flume from its throat width and
// upstream head, in feet and cubic feet per second, with straight-line
// interpolation between the rated sizes 0.25, 0.5, 0.75, 1, 8 and 10 feet,
// rated from 0.25 ft (the 3-inch flume) to 50 ft.
//
// Glossary:
//   W    throat width, ft
//   H    upstream head (elevation of water upstream), ft
//   Q    free-flow discharge, cfs
//   Q3, Q6, Q9   ratings of the 3-, 6- and 9-inch flumes
//   QW   rating of the 1 to 8 ft flumes
//   QL   rating of the 10 to 50 ft flumes
#pragma once

#include <optional>

namespace flume {

float flume_q3(float H);
float flume_q6(float H);
float flume_q9(float H);
float flume_qw(float W, float H);
float flume_ql(float W, float H);

// Whether a width lies within the rated sizes, 0.25 to 50 ft inclusive.
enum class FlumeRange { Rated, BelowSmallest, AboveLargest };
FlumeRange flume_range(float W);

// Q from the first range whose width test holds; no value when the width
// is not rated (below 0.25 ft or above 50 ft).
std::optional<float> flume_discharge(float W, float H);

}  // namespace flume

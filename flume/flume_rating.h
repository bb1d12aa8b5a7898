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

#include "rt_outcome.h"

namespace flume {

float q3(float H);
float q6(float H);
float q9(float H);
float qw(float W, float H);
float ql(float W, float H);

// Why no discharge is given: the width is not rated (below 0.25 ft or
// above 50 ft), or the head is so high that Q passes the range of a single.
enum class Fault { None, BelowSmallest, AboveLargest, TooLarge };

// Q from the first range whose width test holds. The width is tested
// before the head, so an unrated width is said whatever the head.
rt::Outcome<float, Fault> discharge(float W, float H);

}  // namespace flume

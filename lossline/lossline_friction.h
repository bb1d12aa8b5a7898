// lossline_friction.h -- unit settings and the Darcy-Weisbach friction loss
// of one pipe segment with an explicit friction factor.
//
// Glossary:
//   U      units letter; "M" or "m" metric, anything else English
//   Q, D   discharge and diameter; V = 4 Q / (pi D^2)
//   nu     kinematic viscosity; Re = V D / nu
//   r      relative roughness e / D
//   a, b, c  coefficients of the friction factor f = a + b / Re^c
//   VH     velocity head V^2 / (2 g)
//   hf     friction loss f L VH / D
#pragma once

#include <string_view>

#include "lossline_state.h"

namespace lossline {

Units lossline_units(std::string_view U);

// The default kinematic viscosity for a units letter ("M"/"m" or "E"/"e"),
// or 0 for any other letter (no default yet).
float lossline_defaultViscosity(std::string_view U);

float lossline_velocity(float Q, float D, float pi);

float lossline_frictionFactor(float Re, float r);

SegmentResult lossline_segment(const Segment& s, float Q, float nu, const Units& u);

}  // namespace lossline

// stormflow_state.cpp -- the rounding every printed ordinate goes through.
//
// Glossary:
//   x   an ordinate, cfs (or an excess, inches)

#include "stormflow_state.h"

#include <cmath>

namespace stormflow {

float stormflow_round(float x) {
  float scaled = 100.0f * x + 0.5f;
  // Beyond about 1E36 the scaling overflows; such a value has no hundredths.
  if (!std::isfinite(scaled)) return x;
  return std::floor(scaled) / 100.0f;
}

}  // namespace stormflow

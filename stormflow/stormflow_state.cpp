// stormflow_state.cpp -- the rounding every printed ordinate goes through,
// and the single-precision check of a hydrograph.
//
// Glossary:
//   x   an ordinate, cfs (or an excess, inches)
//   a   ordinates of a hydrograph (or excess), dt its interval, hours

#include "stormflow_state.h"

#include <cmath>

namespace stormflow {

float roundHundredths(float x) {
  float scaled = 100.0f * x + 0.5f;
  // Beyond about 1E36 the scaling overflows; such a value has no hundredths.
  if (!std::isfinite(scaled)) return x;
  return std::floor(scaled) / 100.0f;
}

bool fitsSingle(std::span<const float> a, float dt) {
  if (!std::isfinite(static_cast<float>(a.size() + 10) * dt)) return false;
  for (float q : a)
    if (!std::isfinite(q) || !std::isfinite(100.0f * q)) return false;
  return true;
}

}  // namespace stormflow

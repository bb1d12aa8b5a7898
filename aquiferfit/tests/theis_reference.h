// theis_reference.h -- the exponential integral by numerical integration,
// the tests' own Theis well function, independent of the program's series.
#pragma once

#include <cmath>

// E1(u) = integral from u to infinity of e^-t / t dt; with t = u e^x it is
// the integral over x from 0 to infinity of exp(-u e^x). Simpson's rule.
inline double expIntegral(double u) {
  const int n = 200000;
  const double xmax = std::log(60.0 / u);  // exp(-60) is negligible
  const double h = xmax / n;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    double w = i == 0 || i == n ? 1 : (i % 2 ? 4 : 2);
    sum += w * std::exp(-u * std::exp(i * h));
  }
  return sum * h / 3;
}

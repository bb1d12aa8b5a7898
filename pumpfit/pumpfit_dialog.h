// pumpfit_dialog.h -- the state of a step-drawdown run, its entry from the
// keyboard or from a data file, and the messages of the computations' faults.
//
// Glossary:
//   N       number of pumping steps (1..kMaxSteps)
//   units   units code: 1 = GPM and feet, anything else = LPS and metres
//   Q, S, T discharge, drawdown and start time of each step (index 0 = step 1)
//   TOFF    time the pump was turned off (min since pumping began)
//   NREC    number of recovery measurements (below 2: none)
//   TR, SR  time since the pump was turned off and residual drawdown
#pragma once

#include <array>
#include <span>
#include <string>

#include "pumpfit_fit.h"
#include "rt_session.h"

namespace pumpfit {

inline constexpr int kMaxSteps = 10;
inline constexpr int kMaxRecovery = 40;

struct PumpTest {
  std::string title;
  int N = 0;
  float units = 1;
  std::array<float, kMaxSteps> Q{}, S{}, T{};
  float TOFF = 0;
  int NREC = 0;
  std::array<float, kMaxRecovery> TR{}, SR{};

  bool english() const { return units == 1; }
  bool hasRecovery() const { return NREC >= 2; }
  std::span<const float> q() const { return std::span(Q).first(static_cast<size_t>(N)); }
  std::span<const float> s() const { return std::span(S).first(static_cast<size_t>(N)); }
  std::span<const float> t() const { return std::span(T).first(static_cast<size_t>(N)); }
  std::span<const float> tr() const {
    return std::span(TR).first(hasRecovery() ? static_cast<size_t>(NREC) : 0);
  }
  std::span<const float> sr() const {
    return std::span(SR).first(hasRecovery() ? static_cast<size_t>(NREC) : 0);
  }
};

// The data of the test, from the keyboard or a data file.
PumpTest input(rt::Session& s);

// The message of a computation's fault, in place of its results: failedP is
// the trial exponent of a failed search, failedJ the recovery measurement
// whose time ratio failed.
std::string message(Fault fault, double failedP, int failedJ);

}  // namespace pumpfit

// aquiferfit_dialog.h -- the state of an aquifer test run and its entry:
// keyboard questions with listing and editing, or a data file.
//
// Glossary:
//   U          unit set: 1 English (feet, GPM, GPD/FT), 2 metric (metres,
//              litres per minute, square metres per day)
//   AQ         aquifer type: 1 confined, 2 unconfined
//   aquifer    the aquifer answer as typed or read (printed in the report)
//   Q          discharge in cubic feet or cubic metres per day (KQ x typed)
//   R          distance to the observation well (feet or metres)
//   N, TM, D   number of observations, their times (min) and drawdowns
//   KQ         cubic feet (metres) per day per GPM (litre per minute)
//   KT         cubic feet per gallon (English), 1 (metric): divides a
//              transmissivity for printing
#pragma once

#include <array>
#include <span>
#include <string>

#include "rt_session.h"

namespace aquiferfit {

inline constexpr int kMaxObservations = 50;

// The texts and factors of one unit set.
struct Units {
  const char* length;
  const char* discharge;
  const char* transmissivity;
  float KQ;
  float KT;
};
const Units& unitSet(int U);

struct AquiferTest {
  std::string title;
  int U = 1;
  int AQ = 1;
  std::string aquifer;
  float Q = 0;
  float R = 0;
  int N = 0;
  std::array<float, kMaxObservations> TM{}, D{};

  const Units& units() const { return unitSet(U); }
  float S0() const { return AQ == 2 ? 0.1f : 0.01f; }
  std::span<const float> tm() const { return std::span(TM).first(static_cast<size_t>(N)); }
  std::span<const float> d() const { return std::span(D).first(static_cast<size_t>(N)); }
};

extern const rt::ProgramInfo info;

// The test data, from the keyboard (with listing and editing) or a file.
AquiferTest input(rt::Session& s);

}  // namespace aquiferfit

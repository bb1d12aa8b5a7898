// rt_testing.h -- what the programs' tests share: reading a printed report
// back.
//
// Purpose: a test that checks a figure or a result against the report
// finds the number the report printed after a label, as it was printed or
// as its value, and a figure of a run by its name.
//
// Glossary:
//   printed   the general-format text of a number: its sign or blank, the
//             digits, the trailing blank
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "rt_scripted.h"

namespace rt {

// The number printed right after the first `label` in `report`, with its
// sign (or blank) and its trailing blank; empty, and a test failure, when
// the label is not there.
inline std::string rt_printedAfter(const std::string& report, const std::string& label) {
  size_t at = report.find(label);
  EXPECT_NE(at, std::string::npos) << label;
  if (at == std::string::npos) return {};
  at += label.size();
  size_t end = report.find(' ', at + 1);
  return report.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

// The value of the number printed right after the first `label`; NaN, and
// a test failure, when the label is not there.
inline double rt_printedNumber(const std::string& report, const std::string& label) {
  size_t at = report.find(label);
  EXPECT_NE(at, std::string::npos) << label;
  if (at == std::string::npos) return NAN;
  return std::strtod(report.c_str() + at + label.size(), nullptr);
}

// The figure of the run named `name`, or none.
inline const Figure* rt_figureNamed(const ScriptedRun& r, const std::string& name) {
  for (const Figure& f : r.figures)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace rt

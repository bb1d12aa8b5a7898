// spillflow_report.h -- the printed report of a side-weir run: the input
// echo, the depths, the flow-type lines, the section table, the momentum
// function and the discharge over the weir, and the run's messages.
//
// Glossary:
//   echo       the thirteen "LABEL = value" lines of the input data
//   table      the section-by-section output of a printed profile
//   PPM        pressure plus momentum, the momentum function M
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "rt_session.h"
#include "spillflow_hydraulics.h"

namespace spillflow {

// Heading, title and the input echo, followed by two empty lines.
void spillflow_printInput(rt::Session& s, const std::string& title, const RunData& d);

// "CRITICAL DEPTH = " y or "NORMAL DEPTH = " y.
void spillflow_printCriticalDepth(rt::Session& s, float yc);
void spillflow_printNormalDepth(rt::Session& s, float yn);

// A line of its own followed by an empty line ("SUBCRITICAL PROFILE", ...).
void spillflow_printTitleLine(rt::Session& s, std::string_view text);

void spillflow_printTableHeading(rt::Session& s);
void spillflow_printFirstRow(rt::Session& s, const ProfileRow& r);
void spillflow_printStepRow(rt::Session& s, const ProfileRow& r);

// A profile stopped at critical depth.
void spillflow_printCriticalStop(rt::Session& s);

void spillflow_printMomentum(rt::Session& s, float M);
void spillflow_printWeirDischarge(rt::Session& s, float W);

// A message that ends the run: its lines on the printer (then an empty
// line) and on the console.
void spillflow_printRunMessage(rt::Session& s, std::initializer_list<std::string_view> lines);

// The second line of "*** DNCFC ***": what the abbreviation stands for.
inline constexpr const char* kDncfcMeaning =
    "(THE NORMAL DEPTH IS NOT ABOVE 1.1 TIMES THE WEIR CREST HEIGHT)";

// A subcritical search that matched no trial to Q0 within 1 %: the
// message and the closest trial's upstream discharge and downstream depth.
void spillflow_printNoMatch(rt::Session& s, float closestQ, float closestDepth);

}  // namespace spillflow

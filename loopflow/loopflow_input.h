// loopflow_input.h -- network input: settings, element records with their
// coefficients, loop records, known junction heads and head path records.
// Each function takes the values of one record as read and either stores
// them or returns the fault it refuses them for; nothing here talks to the
// console.
//
// Glossary:
//   N          element number as read (a real, rounded to the nearest whole
//              number when it indexes the table)
//   Q, L, D, C flow, length, diameter and coefficient of a pipe record (C is
//              the Hazen-Williams C, or the roughness e of a DW pipe)
//   hd         head drop of a pseudo element
//   dQ, h0..h3 discharge step of a pump curve and the heads at 0, dQ, 2dQ, 3dQ
//   A0..A3     coefficients of the pump head H(Q) = A0 + A1 Q + A2 Q^2 + A3 Q^3
//   Taken      rt::Outcome of a record: the table index (element, junction),
//              record count or list position it concerns, and its Fault
#pragma once

#include <string_view>

#include "loopflow_network.h"
#include "rt_outcome.h"

namespace loopflow {

using Taken = rt::Outcome<int, Fault>;

// Start-up state: every kind 5, every junction head -1000, lists cleared.
void init(Network& net);

// "END" or "end" closes a section of records.
bool isEnd(std::string_view word);

// 1 "HW", 2 "DW", 3 "PS", 4 "PU", 5 any other word (exact, upper case);
// a record cannot start with such a word (Fault::TypeWord).
int kindCode(std::string_view word);

// The units word, in any case: SI or METRIC for SI units; EN, ENGLISH or
// US for English units; any other word is unknown (Fault::UnitsWord).
enum class Units { SI, English, Unknown };
Units units(std::string_view word);

// Table index of an element or junction number: its nearest whole number
// when that lies in 1..limit, else 0.
int tableIndex(float number, int limit);

// Units word (SI units for a word units() takes as SI, else English),
// iterations, tolerance, viscosity.
void setSettings(Network& net, std::string_view unitsWord, float iterations, float tolerance, float nu);

// The number of iterations the balancing runs: the answer rounded, at most
// kMaxIterations, none below 1.
int iterationCount(const Network& net);

// A pipe record of kind 1 (HW) or 2 (DW), with the exponent of its law.
// The value is the element's index (0 for a number out of range).
Taken addPipe(Network& net, int kind, float N, float Q, float L, float D, float C);
Taken addPseudo(Network& net, float N, float Q, float hd);
Taken addPump(Network& net, float N, float Q, float dQ, float h0, float h1, float h2, float h3);

struct PumpCurve {
  float A0, A1, A2, A3;
};
// The cubic through (0, h0), (dQ, h1), (2dQ, h2), (3dQ, h3); dQ != 0.
PumpCurve pumpCurve(float dQ, float h0, float h1, float h2, float h3);

// Loop records: whether one more record fits (the value: records so far),
// then its 15 numbers.
Taken startLoopRecord(Network& net);
void putLoopNumber(Network& net, float x);
// The loop list as the balancing walks it: counts 0..20, element numbers
// 1..100, every loop and the closing 0 within the list. The value is the
// position of the faulty count or member (of the closing 0 when none).
Taken checkLoops(const Network& net);

// A known junction head; the value is the junction's index.
Taken setKnownHead(Network& net, float J, float H);

// Head path records: whether one more record fits, then its 15 numbers.
Taken startPathRecord(Network& net);
void putPathNumber(Network& net, float x);

}  // namespace loopflow

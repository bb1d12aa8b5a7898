// loopflow_report.h -- the printer report of a loopflow run: the input
// echo, the pump curves, the iteration lines, the element flows, the head
// path echo and the junction heads; and the run's figures (--figures DIR):
// the convergence of the balancing and the heads along the head paths.
//
// Glossary:
//   N, Q, L, D, C   an element record's values as read
//   dQ, h           a pump record's discharge step and its four heads
//   word            the word that opens a head path record ("HP")
//   sums            the sum of absolute flow corrections of each iteration
#pragma once

#include <string_view>
#include <vector>

#include "loopflow_heads.h"
#include "loopflow_network.h"
#include "rt_session.h"

namespace loopflow {

void printTitle(rt::Session& s);
void printSettings(rt::Session& s, const Network& net);
void printPipe(rt::Session& s, float N, float Q, float L, float D, float C);
void printPseudo(rt::Session& s, float N, float hd);
void printPump(rt::Session& s, const Network& net, int e, float dQ, float h0, float h1, float h2, float h3);
void printLoopHeading(rt::Session& s);
// One number of a list echo, adjacent to the one before; the line stays open.
void printListNumber(rt::Session& s, float x);
// Ends the open line of file-mode loop numbers (or prints an empty line).
void printBalanceStart(rt::Session& s);
void printIteration(rt::Session& s, int iteration, float sum);
void printOutputHeading(rt::Session& s);
void printElementFlows(rt::Session& s, const Network& net);
void printPathHeading(rt::Session& s, std::string_view word);
void printEndOfLine(rt::Session& s);
// The "IX(" listing of the head path list from position 101 on.
void printPathListing(rt::Session& s, const Network& net);
void printJunctionHeads(rt::Session& s, const Network& net);

// "convergence": the sum of flow corrections of each iteration on a log
// axis, with the tolerance as a dashed level. A sum of exactly 0 (nothing
// left to correct) and a tolerance of 0 or less have no place on a log axis
// and are left out; without a sum above 0 there is no figure.
void figureConvergence(rt::Session& s, const Network& net, const std::vector<float>& sums);
// "heads": the head at each junction of each head path, in the path's
// junction order, one series per path; a junction without a head (-1000)
// is left out, and so is a path without a head.
void figureHeads(rt::Session& s, const Network& net, const Walk& walk);

}  // namespace loopflow

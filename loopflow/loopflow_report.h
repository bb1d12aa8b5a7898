// loopflow_report.h -- the printer report of a loopflow run: the input
// echo, the pump curves, the iteration lines, the element flows, the head
// path echo and the junction heads.
//
// Glossary:
//   N, Q, L, D, C   an element record's values as read
//   dQ, h           a pump record's discharge step and its four heads
//   word            the word that opens a head path record ("HP")
#pragma once

#include <string_view>

#include "loopflow_network.h"
#include "rt_session.h"

namespace loopflow {

void loopflow_printTitle(rt::Session& s);
void loopflow_printSettings(rt::Session& s, const Network& net);
void loopflow_printPipe(rt::Session& s, float N, float Q, float L, float D, float C);
void loopflow_printPseudo(rt::Session& s, float N, float hd);
void loopflow_printPump(rt::Session& s, const Network& net, int e, float dQ, float h0, float h1, float h2,
                        float h3);
void loopflow_printLoopHeading(rt::Session& s);
// One number of a list echo, adjacent to the one before; the line stays open.
void loopflow_printListNumber(rt::Session& s, float x);
// Ends the open line of file-mode loop numbers (or prints an empty line).
void loopflow_printBalanceStart(rt::Session& s);
void loopflow_printIteration(rt::Session& s, int iteration, float sum);
void loopflow_printOutputHeading(rt::Session& s);
void loopflow_printElementFlows(rt::Session& s, const Network& net);
void loopflow_printPathHeading(rt::Session& s, std::string_view word);
void loopflow_printEndOfLine(rt::Session& s);
// The "IX(" listing of the head path list from position 101 on.
void loopflow_printPathListing(rt::Session& s, const Network& net);
void loopflow_printJunctionHeads(rt::Session& s, const Network& net);

}  // namespace loopflow

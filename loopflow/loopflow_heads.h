// loopflow_heads.h -- junction heads carried along head paths from
// junctions of known head, with the element laws at the balanced flows.
//
// Glossary:
//   J0, E1, J1 ...  a path: a junction, then alternately a signed element
//                   number and a junction
//   s               -1 for a negative element number (the path runs against
//                   the element's positive direction), else +1
//   kNoHead         -1000, a junction without a head
#pragma once

#include <string>

#include "loopflow_network.h"

namespace loopflow {

// The head after element x (signed element number) when the head before
// it is `before`; nothing for an element of kind 5 (it sets no head).
struct HeadStep {
  bool sets;
  float head;
};
HeadStep loopflow_headAcross(const Network& net, float x, float before);

// Walks the head path list and sets the heads it reaches. Returns an empty
// text, or the reason the walk stopped (a junction or element number out
// of range, a list not closed by two zeros within its positions, a head
// too large to compute); heads set before that stay set.
std::string loopflow_walkPaths(Network& net);

}  // namespace loopflow

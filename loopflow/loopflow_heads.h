// loopflow_heads.h -- junction heads carried along head paths from
// junctions of known head, with the element laws at the balanced flows.
//
// Glossary:
//   J0, E1, J1 ...  a path: a junction, then alternately a signed element
//                   number and a junction
//   s               -1 for a negative element number (the path runs against
//                   the element's positive direction), else +1
//   kNoHead         -1000, a junction without a head
//   trace           the junctions of one path in their order and the head
//                   each had when the walk passed it
#pragma once

#include <vector>

#include "loopflow_network.h"
#include "rt_outcome.h"

namespace loopflow {

// The head after element x (signed element number) when the head before
// it is `before`; nothing for an element of kind 5 (it sets no head).
struct HeadStep {
  bool sets;
  float head;
};
HeadStep headAcross(const Network& net, float x, float before);

struct PathTrace {
  std::vector<int> junctions;
  std::vector<float> heads;  // kNoHead where the junction had none
};
struct Walk {
  std::vector<PathTrace> paths;  // the paths walked, in their order
  int at = 0;                    // head path position of a fault
};

// Walks the head path list and sets the heads it reaches. A fault (a
// junction or element number out of range, a list not closed by two zeros
// within its positions, a head too large to compute) stops the walk at
// position `at`; heads set before that stay set.
rt::Outcome<Walk, Fault> walkPaths(Network& net);

}  // namespace loopflow

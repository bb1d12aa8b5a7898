// loopflow_heads.cpp -- the walk along the head path list.
//
// Glossary:
//   p          position of the current path's first junction in the list
//   i          odd offset of the current element from p (1, 3, 5, ...)
//   prev, next junctions before and after the element at p + i
//   kLastStep  the walk tries steps i = 1, 3, ... up to this offset

#include "loopflow_heads.h"

#include <cmath>

#include "loopflow_hydraul.h"
#include "loopflow_input.h"
#include "rt_format.h"
#include "rt_text.h"

namespace loopflow {

namespace {
constexpr int kLastStep = kHeadPath - 2;

std::string num(float x) { return rt::rt_formatGeneralBare(x); }
}  // namespace

HeadStep loopflow_headAcross(const Network& net, float x, float before) {
  float s = x < 0 ? -1.0f : 1.0f;
  int e = rt::rt_nearest(std::fabs(x));
  switch (net.kind(e)) {
    case kPS:
      return {true, before - s * net.slot(e, 1)};
    case kPU:
      return {true, before + s * loopflow_pumpHead(net, e)};
    case kUndefined:
      return {false, before};
    default: {
      float Q = net.Q(e);
      return {true, before - s * loopflow_resistance(net, e) * Q * std::pow(std::fabs(Q), net.n(e) - 1.0f)};
    }
  }
}

std::string loopflow_walkPaths(Network& net) {
  int p = 1;
  float prev = 0;
  for (int i = 1; i <= kLastStep; i += 2) {
    // Every step looks ahead to p + i + 3; the two closing zeros must be
    // within the list for the walk to stop inside it.
    if (p + i + 3 > kHeadPath)
      return "THE HEAD PATH LIST DOES NOT END WITH TWO ZEROS WITHIN ITS " + std::to_string(kHeadPath) +
             " NUMBERS.";
    if (i == 1) prev = net.path(p);
    float x = net.path(p + i);
    float next = net.path(p + i + 1);
    if (x != 0) {
      int e = loopflow_index(std::fabs(x), kElements);
      if (e == 0)
        return "ELEMENT NUMBER " + num(x) + " AT HEAD PATH POSITION " + std::to_string(p + i) +
               " IS NOT FROM 1 TO " + std::to_string(kElements) + ".";
      int jPrev = loopflow_index(prev, kJunctions);
      int jNext = loopflow_index(next, kJunctions);
      // The junctions stand just before and just after the element.
      if (jPrev == 0 || jNext == 0)
        return "JUNCTION NUMBER " + num(jPrev == 0 ? prev : next) + " AT HEAD PATH POSITION " +
               std::to_string(jPrev == 0 ? p + i - 1 : p + i + 1) + " IS NOT FROM 1 TO " +
               std::to_string(kJunctions) + ".";
      HeadStep step = loopflow_headAcross(net, x, net.head(jPrev));
      if (step.sets) {
        if (!std::isfinite(step.head))
          return "THE HEAD AT JUNCTION " + std::to_string(jNext) + " IS TOO LARGE TO COMPUTE.";
        net.head(jNext) = step.head;
      }
    }
    if (net.path(p + i + 3) == 0) return {};
    if (net.path(p + i + 2) == 0) {
      p = p + i + 3;
      i = -1;  // the loop's step makes it 1: the next path starts
      continue;
    }
    prev = next;
  }
  return {};
}

}  // namespace loopflow

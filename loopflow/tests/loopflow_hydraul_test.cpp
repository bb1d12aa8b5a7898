// Tests of the element laws and the loop corrections: hand-balanced loops,
// the split between parallel Hazen-Williams pipes, the order of loops
// within an iteration, pumps and pseudo elements in loops, and the DW
// friction factor against Colebrook's equation solved in the test.

#include "loopflow_hydraul.h"

#include <gtest/gtest.h>

#include <cmath>

#include "loopflow_input.h"

namespace {

using namespace loopflow;

Network english() {
  Network net;
  loopflow_init(net);
  loopflow_setSettings(net, "EN", 50, 0, 1.0e-5f);
  return net;
}

// A pipe of resistance r and exponent n held directly, for hand calculations.
void pipe(Network& net, int e, float r, float Q, float n = 2) {
  net.kind(e) = kHW;
  net.slot(e, 1) = r;
  net.Q(e) = Q;
  net.n(e) = n;
}

void loops(Network& net, std::initializer_list<float> numbers) {
  for (float x : numbers) loopflow_putLoopNumber(net, x);
}

TEST(LoopflowHydraul, SingleLoopBalancedByHand) {
  // Exponent 2, r1 = 1, r2 = 4, Q1 = 3, Q2 = 0; the loop runs with 1, against 2.
  Network net = english();
  pipe(net, 1, 1, 3);
  pipe(net, 2, 4, 0);
  loops(net, {2, 1, -2, 0});
  // sumH = 1 x 3 x 3 = 9, sumD = 2 x 3 x 1 = 6, deltaQ = -1.5
  EXPECT_FLOAT_EQ(*loopflow_correctLoops(net), 1.5f);
  EXPECT_FLOAT_EQ(net.Q(1), 1.5f);
  EXPECT_FLOAT_EQ(net.Q(2), 1.5f);
  // sumH = 2.25 - 4 x 2.25 = -6.75, sumD = 2 x 1.5 + 2 x 1.5 x 4 = 15, deltaQ = 0.45
  EXPECT_FLOAT_EQ(*loopflow_correctLoops(net), 0.45f);
  EXPECT_FLOAT_EQ(net.Q(1), 1.95f);
  EXPECT_FLOAT_EQ(net.Q(2), 1.05f);
  // Balanced: Q1^2 = 4 Q2^2 with Q1 + Q2 = 3, so Q1 = 2, Q2 = 1.
  for (int k = 0; k < 10; ++k) loopflow_correctLoops(net);
  EXPECT_NEAR(net.Q(1), 2.0f, 1e-5f);
  EXPECT_NEAR(net.Q(2), 1.0f, 1e-5f);
}

TEST(LoopflowHydraul, ParallelHazenWilliamsPipesSplitByResistance) {
  Network net = english();
  ASSERT_EQ(loopflow_addPipe(net, kHW, 1, 5, 1000, 1, 120), "");
  ASSERT_EQ(loopflow_addPipe(net, kHW, 2, 0, 1500, 0.6667f, 100), "");
  loops(net, {2, 1, -2});
  for (int k = 0; k < 30; ++k) loopflow_correctLoops(net);
  // Equal losses r1 Q1^1.852 = r2 Q2^1.852: Q1 / Q2 = (r2 / r1)^(1 / 1.852),
  // with r written out here from its definition.
  auto r = [](double L, double D, double C) {
    return 4.727 * L / (std::pow(D, 4.8704) * std::pow(C, 1.852));
  };
  double ratio = std::pow(r(1500, 0.6667, 100) / r(1000, 1, 120), 1 / 1.852);
  EXPECT_NEAR(net.Q(1), 5 * ratio / (1 + ratio), 1e-4);
  EXPECT_NEAR(net.Q(2), 5 / (1 + ratio), 1e-4);
  EXPECT_NEAR(net.Q(1) + net.Q(2), 5.0f, 1e-5f);  // the corrections keep continuity
}

TEST(LoopflowHydraul, LaterLoopSeesEarlierCorrection) {
  // Exponent 2, every r = 1. Loop A: +1 +2; loop B: -2 +3; Q = 2, 1, 0.
  Network net = english();
  pipe(net, 1, 1, 2);
  pipe(net, 2, 1, 1);
  pipe(net, 3, 1, 0);
  loops(net, {2, 1, 2, 2, -2, 3, 0});
  // A: sumH = 4 + 1 = 5, sumD = 4 + 2 = 6, deltaQ = -5/6: Q1 = 7/6, Q2 = 1/6.
  // B with Q2 = 1/6: sumH = -1/36, sumD = 1/3, deltaQ = 1/12: Q2 = 1/12, Q3 = 1/12.
  EXPECT_FLOAT_EQ(*loopflow_correctLoops(net), 5.0f / 6 + 1.0f / 12);
  EXPECT_FLOAT_EQ(net.Q(1), 7.0f / 6);
  EXPECT_FLOAT_EQ(net.Q(2), 1.0f / 12);
  EXPECT_FLOAT_EQ(net.Q(3), 1.0f / 12);
}

TEST(LoopflowHydraul, PumpAndPseudoElementInALoop) {
  Network net = english();
  // Pump H = 10 - Q, at Q = 2: head 8, slope -1.
  net.kind(1) = kPU;
  net.slot(1, 1) = 10;
  net.slot(1, 2) = -1;
  net.Q(1) = 2;
  ASSERT_EQ(loopflow_addPseudo(net, 2, 0, 5), "");
  loops(net, {2, 1, -2, 2, -1, 2});
  // With the pump: sumH = -8 - 5 = -13; sumD = -(-1) = 1.
  LoopSums a = loopflow_loopSums(net, 1);
  EXPECT_FLOAT_EQ(a.sumH, -13);
  EXPECT_FLOAT_EQ(a.sumD, 1);
  // Against the pump: sumH = +8 + 5 = 13; the slope takes no sign: sumD = 1.
  LoopSums b = loopflow_loopSums(net, 4);
  EXPECT_FLOAT_EQ(b.sumH, 13);
  EXPECT_FLOAT_EQ(b.sumD, 1);
  // Loop 1: deltaQ = 13, Q1 = 15; loop 2 at Q1 = 15: H = -5, sumH = -5 + 5 = 0.
  EXPECT_FLOAT_EQ(*loopflow_correctLoops(net), 13);
  EXPECT_FLOAT_EQ(net.Q(1), 15);
  EXPECT_EQ(net.Q(2), 0.0f);  // a pseudo element keeps its flow
}

TEST(LoopflowHydraul, FlatLoopTakesDerivativeOne) {
  // Pseudo element and an undefined element: sumD = 0 is taken as 1, so
  // deltaQ = -sumH = -5; the undefined element is corrected like a pipe.
  Network net = english();
  ASSERT_EQ(loopflow_addPseudo(net, 3, 0, 5), "");
  loops(net, {2, 3, 9});
  EXPECT_FLOAT_EQ(*loopflow_correctLoops(net), 5);
  EXPECT_FLOAT_EQ(net.Q(9), -5);
  EXPECT_EQ(net.Q(3), 0.0f);
}

TEST(LoopflowHydraul, EmptyLoopListCorrectsNothing) {
  Network net = english();
  EXPECT_EQ(*loopflow_correctLoops(net), 0.0f);
}

TEST(LoopflowHydraul, DarcyWeisbachLaws) {
  Network net = english();
  ASSERT_EQ(loopflow_addPipe(net, kDW, 1, 0, 1000, 0.5f, 0.001f), "");
  const float r0 = net.slot(1, 1);
  const float reynoldsPerFlow = net.slot(1, 2);
  // Zero flow: Re is raised to 1, r = 64 r0.
  EXPECT_FLOAT_EQ(loopflow_resistance(net, 1), 64 * r0);
  // Laminar at Re = 1000.
  net.Q(1) = -1000 / reynoldsPerFlow;
  EXPECT_NEAR(loopflow_resistance(net, 1), r0 * 64 / 1000, 1e-5f * r0);
  // Turbulent at Q = 2 (Re = 5.1e5): f is within 5 % of Colebrook's
  // 1/sqrt(f) = -2 log10(e/D/3.7 + 2.51/(Re sqrt(f))), solved here by iteration.
  net.Q(1) = 2;
  double Re = 2.0 * reynoldsPerFlow;
  double x = 8;  // 1/sqrt(f)
  for (int k = 0; k < 50; ++k) x = -2 * std::log10(0.002 / 3.7 + 2.51 * x / Re);
  double f = 1 / (x * x);
  EXPECT_NEAR(loopflow_resistance(net, 1) / r0, f, 0.05 * f);
  // Its loss uses its own law's exponent 2.
  EXPECT_FLOAT_EQ(loopflow_pipeLoss(net, 1), 4 * loopflow_resistance(net, 1));
}

TEST(LoopflowHydraul, DivergingFlowsAreReported) {
  Network net = english();
  pipe(net, 1, 1.0e30f, 1.0e10f);  // r Q^2 overflows
  loops(net, {1, 1});
  EXPECT_FALSE(loopflow_correctLoops(net).has_value());
}

}  // namespace

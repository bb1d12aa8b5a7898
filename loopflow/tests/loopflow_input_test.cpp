// Tests of network input: element coefficients against hand calculations,
// the pump cubic against a known polynomial, each pipe's own flow exponent,
// the kind of a type word and the refusal of an unknown one, the units
// word, and every capacity limit once.

#include "loopflow_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "loopflow_dialog.h"

namespace {

using namespace loopflow;

Network english() {
  Network net;
  init(net);
  setSettings(net, "EN", 10, 0.001f, 1.0e-5f);
  return net;
}

TEST(LoopflowInput, StartUpState) {
  Network net = english();
  for (int e = 1; e <= kElements; ++e) EXPECT_EQ(net.kind(e), kUndefined);
  for (int j = 1; j <= kJunctions; ++j) EXPECT_EQ(net.head(j), -1000.0f);
  for (int e = 1; e <= kElements; ++e) EXPECT_EQ(net.n(e), 0.0f);
}

TEST(LoopflowInput, TypeWordsAreExactUpperCase) {
  EXPECT_EQ(kindCode("HW"), 1);
  EXPECT_EQ(kindCode("DW"), 2);
  EXPECT_EQ(kindCode("PS"), 3);
  EXPECT_EQ(kindCode("PU"), 4);
  for (const char* w : {"hw", "dw", "ps", "pu", "Hw", "", "XX"}) EXPECT_EQ(kindCode(w), 5) << w;
  EXPECT_TRUE(isEnd("END"));
  EXPECT_TRUE(isEnd("end"));
  EXPECT_FALSE(isEnd("End"));
}

TEST(LoopflowInput, UnknownTypeWordNamesItAndTheAcceptedWords) {
  std::string message = faultMessage(english(), Fault::TypeWord, 0, 0, "HX");
  for (const char* w : {"\"HX\"", "HW", "DW", "PS", "PU", "END"})
    EXPECT_NE(message.find(w), std::string::npos) << w << ": " << message;
  EXPECT_LE(message.size(), 80u) << message;  // one console line
  // No pipe record may be stored under an unknown kind.
  Network net = english();
  EXPECT_FALSE(addPipe(net, kindCode("hw"), 1, 1, 1000, 1, 100).ok());
  EXPECT_EQ(net.kind(1), kUndefined);
}

TEST(LoopflowInput, UnitsWordSetsConstants) {
  Network net;
  init(net);
  // SI and METRIC in any case are SI; EN, ENGLISH and US English.
  for (const char* w : {"SI", "si", "Si", "METRIC", "metric", "Metric", "SI "}) {
    EXPECT_EQ(units(w), Units::SI) << w;
    setSettings(net, w, 1, 0, 1);
    EXPECT_TRUE(net.si);
    EXPECT_EQ(net.K, 10.674f);
    EXPECT_EQ(net.g, 9.806f);
  }
  for (const char* w : {"EN", "en", "ENGLISH", "English", "US", "us"}) {
    EXPECT_EQ(units(w), Units::English) << w;
    setSettings(net, w, 1, 0, 1);
    EXPECT_FALSE(net.si) << w;
    EXPECT_EQ(net.K, 4.727f);
    EXPECT_EQ(net.g, 32.174f);
  }
  // Any other word is refused, naming the words that are taken.
  for (const char* w : {"", "E", "S", "SIX", "METRICS", "IMPERIAL", "FT"})
    EXPECT_EQ(units(w), Units::Unknown) << w;
  std::string message = faultMessage(net, Fault::UnitsWord, 0, 0, "IMPERIAL");
  for (const char* w : {"\"IMPERIAL\"", "SI", "METRIC", "EN", "ENGLISH", "US"})
    EXPECT_NE(message.find(w), std::string::npos) << w << ": " << message;
  EXPECT_LE(message.size(), 80u) << message;
}

TEST(LoopflowInput, HazenWilliamsResistance) {
  Network net = english();
  // 100^1.852 = 10^3.704 = 5058.25; r = 4.727 x 1000 / 5058.25 = 0.934514
  ASSERT_TRUE(addPipe(net, kHW, 1, 2.5f, 1000, 1, 100).ok());
  EXPECT_NEAR(net.slot(1, 1), 0.934514f, 2e-6f);
  EXPECT_EQ(net.kind(1), kHW);
  EXPECT_EQ(net.Q(1), 2.5f);
  // SI: 0.5^4.8704 = 2^-4.8704 = 0.034187; 120^1.852 = e^(1.852 ln 120) = 7089.96;
  // r = 10.674 x 100 / (0.034187 x 7089.96) = 4.40372
  setSettings(net, "SI", 10, 0.001f, 1.0e-6f);
  ASSERT_TRUE(addPipe(net, kHW, 2, 0.1f, 100, 0.5f, 120).ok());
  EXPECT_NEAR(net.slot(2, 1), 4.40372f, 5e-5f);
}

TEST(LoopflowInput, DarcyWeisbachCoefficients) {
  Network net = english();
  ASSERT_TRUE(addPipe(net, kDW, 3, 1, 1000, 0.5f, 0.001f).ok());
  // r0 = 1000 / (2 x 32.174 x 0.7854^2 x 0.5^5) = 1000 / (64.348 x 0.616853 x 0.03125) = 806.182
  EXPECT_NEAR(net.slot(3, 1), 806.182f, 0.002f);
  // 1 / (1e-5 x 0.5 x 0.7854) = 254647.3
  EXPECT_NEAR(net.slot(3, 2), 254647.3f, 0.5f);
  // e/D = 0.002: 0.002^0.225 = e^(0.225 x -6.214608) = 0.247020,
  // 0.002^0.44 = 0.0649312, 0.002^0.134 = 0.434849
  EXPECT_NEAR(net.slot(3, 3), 0.094f * 0.247020f + 0.53f * 0.002f, 1e-6f);
  EXPECT_NEAR(net.slot(3, 4), 88 * 0.0649312f, 1e-5f);
  EXPECT_NEAR(net.slot(3, 5), 1.62f * 0.434849f, 1e-6f);
}

TEST(LoopflowInput, PumpCubicRecoversAKnownCurve) {
  // H = 10 - 2 Q + 0.5 Q^2 - 0.1 Q^3 at Q = 0, 2, 4, 6:
  // 10; 10 - 4 + 2 - 0.8 = 7.2; 10 - 8 + 8 - 6.4 = 3.6; 10 - 12 + 18 - 21.6 = -5.6
  PumpCurve c = pumpCurve(2, 10, 7.2f, 3.6f, -5.6f);
  EXPECT_FLOAT_EQ(c.A0, 10);
  EXPECT_NEAR(c.A1, -2, 1e-5f);
  EXPECT_NEAR(c.A2, 0.5f, 1e-5f);
  EXPECT_NEAR(c.A3, -0.1f, 1e-6f);
  Network net = english();
  ASSERT_TRUE(addPump(net, 7, 3, 2, 10, 7.2f, 3.6f, -5.6f).ok());
  EXPECT_EQ(net.kind(7), kPU);
  EXPECT_EQ(net.Q(7), 3.0f);
  EXPECT_NEAR(net.slot(7, 4), -0.1f, 1e-6f);
}

TEST(LoopflowInput, EachPipeKeepsTheExponentOfItsLaw) {
  Network net = english();
  ASSERT_TRUE(addPseudo(net, 1, 0, 20).ok());
  ASSERT_TRUE(addPump(net, 2, 1, 1, 4, 3, 2, 1).ok());
  ASSERT_TRUE(addPipe(net, kHW, 3, 1, 100, 1, 100).ok());
  ASSERT_TRUE(addPipe(net, kDW, 4, 1, 100, 1, 0.001f).ok());
  ASSERT_TRUE(addPipe(net, kHW, 5, 1, 1000, 1, 100).ok());
  // A later record of the other law leaves the earlier pipes as they are.
  EXPECT_EQ(net.n(3), 1.852f);
  EXPECT_EQ(net.n(4), 2.0f);
  EXPECT_EQ(net.n(5), 1.852f);
  EXPECT_NEAR(net.slot(5, 1), 0.934514f, 2e-6f);
  // An element given again takes the law of its new record.
  ASSERT_TRUE(addPipe(net, kDW, 3, 1, 100, 1, 0.001f).ok());
  EXPECT_EQ(net.n(3), 2.0f);
}

TEST(LoopflowInput, ALaterRecordReplacesAnElement) {
  Network net = english();
  ASSERT_TRUE(addPipe(net, kDW, 9, 1, 100, 1, 0.001f).ok());
  ASSERT_TRUE(addPseudo(net, 9, 0, 12.5f).ok());
  EXPECT_EQ(net.kind(9), kPS);
  EXPECT_EQ(net.Q(9), 0.0f);
  EXPECT_EQ(net.slot(9, 1), 12.5f);
}

TEST(LoopflowInput, ElementNumberLimits) {
  Network net = english();
  for (float N : {0.0f, 0.4f, -1.0f, 100.5f, 101.0f, 1.0e30f}) {
    EXPECT_FALSE(addPipe(net, kHW, N, 1, 100, 1, 100).ok()) << N;
    EXPECT_FALSE(addPseudo(net, N, 0, 1).ok()) << N;
    EXPECT_FALSE(addPump(net, N, 1, 1, 4, 3, 2, 1).ok()) << N;
  }
  EXPECT_TRUE(addPipe(net, kHW, 100, 1, 100, 1, 100).ok());
  EXPECT_TRUE(addPipe(net, kHW, 0.6f, 1, 100, 1, 100).ok());  // nearest whole number 1
  EXPECT_EQ(net.kind(1), kHW);
}

TEST(LoopflowInput, ValuesThatWouldGiveNoFiniteCoefficient) {
  Network net = english();
  struct Case {
    int kind;
    float D, C;
  };
  for (Case c : {Case{kHW, 0, 100}, Case{kHW, -1, 100}, Case{kHW, 1, 0}, Case{kHW, 1, -100},
                 Case{kDW, 0, 0.001f}, Case{kDW, 1, 0}, Case{kDW, 1, -0.001f}, Case{kUndefined, 1, 0},
                 Case{kHW, 1.0e-10f, 100}})  // D^4.8704 underflows to 0
    EXPECT_FALSE(addPipe(net, c.kind, 1, 1, 100, c.D, c.C).ok()) << c.kind << " " << c.D << " " << c.C;
  EXPECT_FALSE(addPump(net, 1, 1, 0, 4, 3, 2, 1).ok());
  EXPECT_FALSE(addPump(net, 1, 1, 1.0e-20f, 4, 3, 2, 1).ok());  // dQ^3 underflows to 0
  setSettings(net, "EN", 10, 0.001f, 0);
  EXPECT_FALSE(addPipe(net, kDW, 1, 1, 100, 1, 0.001f).ok());  // no viscosity for a DW pipe
  EXPECT_TRUE(addPipe(net, kHW, 1, 1, 100, 1, 100).ok());      // HW needs none
  // A refused record changes nothing.
  EXPECT_EQ(net.kind(2), kUndefined);
  EXPECT_EQ(net.n(1), 1.852f);
}

TEST(LoopflowInput, IterationCountIsRoundedAndLimited) {
  Network net = english();
  struct Case {
    float given;
    int runs;
  };
  for (Case c : {Case{0, 0}, Case{-3, 0}, Case{0.4f, 0}, Case{0.5f, 1}, Case{2.4f, 2}, Case{2.5f, 3},
                 Case{1000, 1000}, Case{1.0e30f, kMaxIterations}}) {
    net.iterations = c.given;
    EXPECT_EQ(iterationCount(net), c.runs) << c.given;
  }
}

TEST(LoopflowInput, LoopRecordLimit) {
  Network net = english();
  for (int r = 0; r < kLoopRecords; ++r) {
    ASSERT_TRUE(startLoopRecord(net).ok());
    for (int k = 0; k < kRecordNumbers; ++k) putLoopNumber(net, 0);
  }
  EXPECT_FALSE(startLoopRecord(net).ok());
  EXPECT_EQ(net.loopNext, 33 * 15 + 1);
}

void append(Network& net, std::initializer_list<float> numbers) {
  for (float x : numbers) putLoopNumber(net, x);
}

TEST(LoopflowInput, LoopListChecks) {
  auto listOf = [](std::initializer_list<float> numbers, int at = 1) {
    Network net = english();
    net.loopNext = at;
    for (float x : numbers) putLoopNumber(net, x);
    return net;
  };
  EXPECT_TRUE(checkLoops(listOf({})).ok());
  EXPECT_TRUE(checkLoops(listOf({2, 1, -2, 3, 2, -3, 0, 4})).ok());
  // 20 members fit, 21 do not.
  Network twenty = listOf({20});
  for (int i = 0; i < 20; ++i) putLoopNumber(twenty, 1);
  EXPECT_TRUE(checkLoops(twenty).ok());
  Network many = listOf({21});
  for (int i = 0; i < 21; ++i) putLoopNumber(many, 1);
  EXPECT_FALSE(checkLoops(many).ok());
  EXPECT_FALSE(checkLoops(listOf({-1, 3})).ok());
  EXPECT_FALSE(checkLoops(listOf({2, 1, 101})).ok());
  EXPECT_FALSE(checkLoops(listOf({2, 1, -0.5f})).ok());
  // A loop whose members run to position 500 leaves no room for the closing count.
  Network last = english();
  last.loops.fill(1);
  EXPECT_FALSE(checkLoops(last).ok());
  // Twenty members from position 482 on would need positions up to 502.
  Network past = english();
  for (int i = 0; i < 240; ++i) append(past, {1, 1});
  append(past, {20});
  Taken checked = checkLoops(past);
  EXPECT_EQ(checked.fault(), Fault::LoopPastList);
  std::string message = faultMessage(past, checked.fault(), checked.value());
  EXPECT_NE(message.find("POSITION 481 "), std::string::npos) << message;
  EXPECT_LE(message.size(), 80u) << message;  // one console line
}

TEST(LoopflowInput, JunctionAndHeadPathLimits) {
  Network net = english();
  EXPECT_TRUE(setKnownHead(net, 100, 12.5f).ok());
  EXPECT_EQ(net.head(100), 12.5f);
  EXPECT_FALSE(setKnownHead(net, 0, 1).ok());
  EXPECT_FALSE(setKnownHead(net, 101, 1).ok());
  for (int r = 0; r < kPathRecords; ++r) {
    ASSERT_TRUE(startPathRecord(net).ok());
    for (int k = 0; k < kRecordNumbers; ++k) putPathNumber(net, 7);
  }
  EXPECT_FALSE(startPathRecord(net).ok());
  EXPECT_EQ(net.path(240), 7.0f);
  EXPECT_EQ(net.pathNext, 241);
}

}  // namespace

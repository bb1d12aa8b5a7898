// Tests of the head path walk: heads carried by hand through pipes, a
// pipe walked against its direction, a pump, a pseudo element and an
// undefined element; two paths in one record; the loss of a turbulent DW
// pipe along a path against its contribution to a loop; and the limits.

#include "loopflow_heads.h"

#include <gtest/gtest.h>

#include <string>

#include "loopflow_dialog.h"
#include "loopflow_hydraul.h"
#include "loopflow_input.h"

namespace {

using namespace loopflow;

Network english() {
  Network net;
  init(net);
  setSettings(net, "EN", 50, 0, 1.0e-5f);
  return net;
}

void paths(Network& net, std::initializer_list<float> numbers) {
  for (float x : numbers) putPathNumber(net, x);
}

TEST(LoopflowHeads, WalkThroughEveryKind) {
  Network net = english();
  net.kind(1) = kHW;  // r = 1, Q = 2, exponent 2: loss 4
  net.slot(1, 1) = 1;
  net.Q(1) = 2;
  net.n(1) = 2;
  net.kind(2) = kHW;  // r = 0.5, Q = -2: loss r Q |Q| = -2
  net.slot(2, 1) = 0.5f;
  net.Q(2) = -2;
  net.n(2) = 2;
  net.kind(3) = kPU;  // H = 10 - Q at Q = 1: 9
  net.slot(3, 1) = 10;
  net.slot(3, 2) = -1;
  net.Q(3) = 1;
  ASSERT_TRUE(addPseudo(net, 4, 0, 5).ok());
  ASSERT_TRUE(setKnownHead(net, 1, 100).ok());
  // Three paths: 1 -E1- 2; 2 -(-E2)- 3; 3 -E3- 4 -(-E4)- 5 -E5- 6.
  paths(net, {1, 1, 2, 0, 2, -2, 3, 0, 3, 3, 4, -4, 5, 5, 6, 0, 0});
  ASSERT_TRUE(walkPaths(net).ok());
  EXPECT_FLOAT_EQ(net.head(2), 96);   // 100 - 4
  EXPECT_FLOAT_EQ(net.head(3), 94);   // 96 - (-1)(-2)
  EXPECT_FLOAT_EQ(net.head(4), 103);  // 94 + 9
  EXPECT_FLOAT_EQ(net.head(5), 108);  // 103 - (-1) 5
  EXPECT_EQ(net.head(6), kNoHead);    // element 5 is undefined: no head
}

TEST(LoopflowHeads, PathFromAJunctionWithoutHeadAndOverwrite) {
  Network net = english();
  ASSERT_TRUE(addPseudo(net, 1, 0, 5).ok());
  ASSERT_TRUE(setKnownHead(net, 4, 50).ok());
  paths(net, {3, 1, 4, 0, 0});  // 3 has no head: -1000 - 5 overwrites 50
  ASSERT_TRUE(walkPaths(net).ok());
  EXPECT_FLOAT_EQ(net.head(4), -1005);
  EXPECT_EQ(net.head(3), kNoHead);
}

TEST(LoopflowHeads, EmptyListSetsNothing) {
  Network net = english();
  ASSERT_TRUE(walkPaths(net).ok());
  for (int j = 1; j <= kJunctions; ++j) EXPECT_EQ(net.head(j), kNoHead);
}

TEST(LoopflowHeads, TurbulentDarcyWeisbachLossMatchesItsLoopContribution) {
  Network net = english();
  ASSERT_TRUE(addPipe(net, kDW, 7, 3, 2000, 0.75f, 0.0005f).ok());
  ASSERT_GT(net.slot(7, 2) * net.Q(7), 2000);  // turbulent
  putLoopNumber(net, 1);
  putLoopNumber(net, 7);
  float sumH = loopSums(net, 1).sumH;
  ASSERT_TRUE(setKnownHead(net, 1, 0).ok());
  paths(net, {1, 7, 2, 0, 2, -7, 3, 0, 0});
  ASSERT_TRUE(walkPaths(net).ok());
  EXPECT_FLOAT_EQ(-net.head(2), sumH);
  EXPECT_FLOAT_EQ(net.head(3), 0);  // back against the pipe
}

TEST(LoopflowHeads, Limits) {
  struct Case {
    std::initializer_list<float> list;
    const char* names;  // the number and position the message must name
  };
  for (const Case& c :
       {Case{{1, 1, 101, 0, 0}, "JUNCTION NUMBER 101 AT HEAD PATH POSITION 3 "},
        Case{{0, 1, 2, 0, 0}, "JUNCTION NUMBER 0 AT HEAD PATH POSITION 1 "},
        Case{{1, 1, 2, 1, -1.234567e12f, 0, 0}, "NUMBER -1.234567E+12 AT HEAD PATH POSITION 5 "},
        Case{{1, 101, 2, 0, 0}, "ELEMENT NUMBER 101 AT HEAD PATH POSITION 2 "},
        Case{{1, 0.4f, 2, 0, 0}, "ELEMENT NUMBER .4 AT HEAD PATH POSITION 2 "}}) {
    Network net = english();
    paths(net, c.list);
    rt::Outcome<Walk, Fault> walk = walkPaths(net);
    std::string message = faultMessage(net, walk.fault(), walk.value().at);
    EXPECT_NE(message.find(c.names), std::string::npos) << message;
    EXPECT_LE(message.size(), 80u) << message;  // one console line
  }
  // 240 numbers without two closing zeros.
  Network open = english();
  ASSERT_TRUE(addPseudo(open, 1, 0, 0.5f).ok());
  for (int k = 0; k < kHeadPath; ++k) putPathNumber(open, 1);
  EXPECT_EQ(walkPaths(open).fault(), Fault::PathNotClosed);
  // The longest path that fits: junction 1, element 1, ... up to position
  // 236, its last junction 2 at 237, the zeros at 238 and 239.
  Network full = english();
  ASSERT_TRUE(addPseudo(full, 1, 0, 0.5f).ok());
  ASSERT_TRUE(setKnownHead(full, 1, 0).ok());
  for (int k = 0; k < 236; ++k) putPathNumber(full, 1);
  paths(full, {2, 0, 0});  // the last junction is 2
  ASSERT_TRUE(walkPaths(full).ok());
  // 118 drops of 0.5 (elements at positions 2, 4, ..., 236): -59.
  EXPECT_FLOAT_EQ(full.head(2), -59);
}

}  // namespace

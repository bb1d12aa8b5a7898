// Tests of the jumpdepth computation against hand calculations and the
// closed-form relations of a hydraulic jump in a rectangular channel.

#include "jumpdepth_force.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace jumpdepth;

// The momentum balance's own gravity: GAMMA / RHO.
constexpr double kGm = 9.802;

Input input(float Q, float B, float Z, float Y1, float BETA, float YMAX, float DELY) {
  Input in;
  in.Q = Q;
  in.B = B;
  in.Z = Z;
  in.Y1 = Y1;
  in.BETA = BETA;
  in.YMAX = YMAX;
  in.DELY = DELY;
  return in;
}

struct Trial {
  Table st;
  Fault fault = Fault::None;
  std::vector<Event> events;
  int count(Event e) const {
    int n = 0;
    for (Event x : events) n += x == e;
    return n;
  }
};

Trial run(const Input& in) {
  Trial r;
  auto outcome = compute(in, [&r](Event e) { r.events.push_back(e); });
  r.st = outcome.value();
  r.fault = outcome.fault();
  return r;
}

TEST(JumpSection, HandCalculations) {
  // Trapezoid B = 3, Z = 2, y = 0.5: A = (2 x 0.5 + 3) x 0.5 = 2;
  // MOM = 3 x 0.25 / 2 + 2 x 0.125 / 3 = 0.375 + 0.0833333 = 0.4583333;
  // F = 10^2 x 1.05 x 1000 / 2 + 9802 x 0.4583333 = 52500 + 4492.583.
  auto outcome = section(input(10, 3, 2, 0, 1.05f, 0, 0), 0.5f);
  EXPECT_TRUE(outcome.ok());
  const Section& t = outcome.value();
  EXPECT_FLOAT_EQ(t.A, 2.0f);
  EXPECT_NEAR(t.MOM, 0.4583333, 1e-6);
  EXPECT_NEAR(t.F, 56992.58, 0.02);
  // Rectangle B = 1, y = 0.2, Q = 1: F = 1000 / 0.2 + 9802 x 0.02 = 5196.04.
  const Section r = section(input(1, 1, 0, 0, 1, 0, 0), 0.2f).value();
  EXPECT_NEAR(r.F, 5196.04, 0.01);
  EXPECT_NEAR(r.MOM / r.A, 0.1, 1e-7);  // centroid at half the depth
}

TEST(JumpSection, ZeroAreaAndOverflowAreReported) {
  EXPECT_EQ(section(input(1, 0, 0, 0, 1, 0, 0), 0.5f).fault(), Fault::ZeroArea);
  EXPECT_EQ(section(input(0, 0, 0, 0, 1, 0, 0), 0.5f).fault(), Fault::ZeroArea);  // 0 / 0
  EXPECT_EQ(section(input(1, 1, 1, 0, 1, 0, 0), 0.0f).fault(), Fault::ZeroArea);
  EXPECT_EQ(section(input(1E20f, 1, 0, 0, 1, 0, 0), 0.5f).fault(), Fault::NotFinite);  // Q^2
  EXPECT_EQ(section(input(1, 1, 1, 0, 1, 0, 0), 1E13f).fault(), Fault::NotFinite);     // y^3
}

TEST(JumpInterpolate, LinearBetweenTheBracketingRows) {
  EXPECT_FLOAT_EQ(interpolate(0.9f, 100, 1.0f, 200, 150).value(), 0.95f);
  EXPECT_FLOAT_EQ(interpolate(0, 0, 0.32f, 400, 100).value(), 0.08f);  // from (0, 0)
  EXPECT_EQ(interpolate(0.9f, 100, 1.0f, 100, 100).fault(), Fault::EqualForces);
}

// The Part's rectangular case and others: the conjugate depth agrees with
// y2 = y1 / 2 (sqrt(1 + 8 Fr^2) - 1), Fr^2 = q^2 / (g y1^3), to the accuracy
// of linear interpolation in the table; the critical depth with
// yc = (q^2 / g)^(1/3).
TEST(JumpCompute, RectangularJumpMatchesClosedForm) {
  struct Case {
    float Q, B, Y1, DELY;
  };
  for (Case c : {Case{1, 1, 0.2f, 0.05f}, Case{1, 1, 0.2f, 0.03f}, Case{5, 2.5f, 0.3f, 0.05f},
                 Case{0.5f, 0.8f, 0.1f, 0.02f}, Case{12, 4, 0.5f, 0.06f}}) {
    SCOPED_TRACE(testing::Message() << "Q=" << c.Q << " B=" << c.B << " Y1=" << c.Y1 << " DELY=" << c.DELY);
    Trial r = run(input(c.Q, c.B, 0, c.Y1, 1, 5, c.DELY));
    ASSERT_EQ(r.fault, Fault::None);
    ASSERT_EQ(r.st.FLAG, 2);
    const double q = c.Q / c.B, y1 = c.Y1;
    const double y2 = y1 / 2 * (std::sqrt(1 + 8 * q * q / (kGm * y1 * y1 * y1)) - 1);
    // Interpolation error of the inverse of F: DELY^2 F'' / (8 F') at y2.
    const double Q = c.Q, B = c.B, h = c.DELY;
    const double F1 = 9802 * B * y2 - Q * Q * 1000 / (B * y2 * y2);
    const double F2 = 9802 * B + 2 * Q * Q * 1000 / (B * y2 * y2 * y2);
    const double tol = 2 * h * h * F2 / (8 * F1) + 1e-5;
    EXPECT_NEAR(r.st.Y2, y2, tol);
    // The force is convex, so its chord lies above it: the table's depth
    // is never beyond the true one.
    EXPECT_LE(r.st.Y2, y2 + 1e-5);
    const double yc = std::cbrt(q * q / kGm);
    EXPECT_NEAR(r.st.yc, yc, 0.005);
    const double Fmin = Q * Q * 1000 / (B * yc) + 9802 * B * yc * yc / 2;
    EXPECT_GE(r.st.Fc, Fmin * (1 - 1e-6));  // no force below the true least one
    EXPECT_LE(r.st.Fc, Fmin + 1.0);
    // Energy lost in a rectangular jump: (y2 - y1)^3 / (4 y1 y2), and its
    // power EL Q GAMMA / 1000 in kW.
    const double Y2 = r.st.Y2;
    EXPECT_NEAR(r.st.EL, std::pow(Y2 - y1, 3) / (4 * y1 * Y2), 0.003 * r.st.EL + 0.002);
    EXPECT_NEAR(r.st.P, r.st.EL * Q * 9.802, 1e-4 * std::fabs(r.st.P));
    EXPECT_NEAR(r.st.V1, q / y1, 1e-5 * q / y1);
  }
}

TEST(JumpCompute, PartRectangularCaseFigures) {
  Trial r = run(input(1, 1, 0, 0.2f, 1, 2, 0.05f));
  EXPECT_EQ(r.fault, Fault::None);
  EXPECT_NEAR(r.st.yc, 0.465, 0.001);
  EXPECT_NEAR(r.st.Y2, 0.915, 0.001);
  // Rows 0.02 + k 0.05 up to the last one below YMAX = 2: 1.97, row 41.
  EXPECT_EQ(r.st.N, 41);
  EXPECT_NEAR(r.st.Y[41], 1.97, 1e-5);
  EXPECT_EQ(r.count(Event::CriticalStep), r.st.searchSteps);
  EXPECT_EQ(r.count(Event::ConjugateStep), 1);
  EXPECT_EQ(r.count(Event::InitialForceTooSmall), 0);
  EXPECT_EQ(r.count(Event::CriticalNearZero), 0);
}

TEST(JumpCompute, FirstRowIsAlways2Centimetres) {
  for (float DELY : {0.05f, 0.3f, 0.013f, 1.5f}) {
    Trial r = run(input(1, 1, 0, 0.2f, 1, 100, DELY));
    EXPECT_FLOAT_EQ(r.st.Y[2], 0.02f);
    EXPECT_FLOAT_EQ(r.st.Y[3], 0.02f + DELY);
  }
}

TEST(JumpCompute, InitialDepthAboveCriticalGivesNoJump) {
  for (float Y1 : {0.6f, 0.52f, 1.5f}) {
    Trial r = run(input(1, 1, 0, Y1, 1, 2, 0.05f));
    EXPECT_EQ(r.fault, Fault::None);
    EXPECT_EQ(r.st.FLAG, 2);
    EXPECT_EQ(r.st.Y2, 0.0f);
    EXPECT_EQ(r.count(Event::ConjugateStep), 1);
  }
}

TEST(JumpCompute, TableEnds) {
  struct Case {
    float YMAX, DELY;
    Fault fault;
    bool exceeded;
    int FLAG, N;
  };
  // Q = 1, B = 1, Y1 = 0.2: yc ~ 0.467, y2 ~ 0.915.
  for (Case c : {
           Case{0.8f, 0.05f, Fault::YmaxReached, false, 1, 17},      // YMAX below y2; rows to 0.77
           Case{0.01f, 0.05f, Fault::YmaxReached, false, 0, 0},      // YMAX below the first row
           Case{2, 0.03f, Fault::None, true, 2, 45},                 // 0.02 + 43 x 0.03 = 1.31 > y2
           Case{2, 0.02f, Fault::ConjugateNotReached, true, 1, 45},  // 0.88 < y2
           Case{2, 0.01f, Fault::CriticalNotReached, true, 0, 45},   // 0.45 < yc
       }) {
    SCOPED_TRACE(testing::Message() << "YMAX=" << c.YMAX << " DELY=" << c.DELY);
    Trial r = run(input(1, 1, 0, 0.2f, 1, c.YMAX, c.DELY));
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.st.exceeded, c.exceeded);
    EXPECT_EQ(r.st.FLAG, c.FLAG);
    EXPECT_EQ(r.st.N, c.N);
  }
}

TEST(JumpCompute, SentinelBelowTheFirstForceIsReportedOnEveryPass) {
  // B = 2.7E18 m makes F(0.02) > 1E+20 N; a rectangle with yc ~ 0.05 m.
  Trial r = run(input(9.6E16f, 2.7E18f, 0, 0.02f, 1, 1, 0.05f));
  ASSERT_EQ(r.fault, Fault::None);
  EXPECT_GT(r.st.F[2], 1E20f);
  EXPECT_EQ(r.count(Event::InitialForceTooSmall), r.st.N - 1);  // rows 2..N
  EXPECT_EQ(r.events.front(), Event::InitialForceTooSmall);
  EXPECT_NEAR(r.st.yc, 0.05, 0.002);
}

TEST(JumpCompute, SearchBelowZeroRestartsAtOneCentimetre) {
  // q = 0.02 m2/s: yc = (0.0004 / 9.802)^(1/3) = 0.0344 m; the search from
  // the row at 0.52 m in steps of 0.05 m passes zero. Forces near 175 N
  // with a tolerance of 0.1 N leave the depth a few millimetres off.
  Trial r = run(input(0.2f, 10, 0, 0.005f, 1, 2, 0.5f));
  ASSERT_EQ(r.fault, Fault::None);
  EXPECT_EQ(r.count(Event::CriticalNearZero), 1);
  EXPECT_NEAR(r.st.yc, 0.0344, 0.004);
}

TEST(JumpCompute, SearchThatRestartsFromTheSameForceIsStopped) {
  // No flow in a 1000 m wide channel: the force falls towards zero depth,
  // so every restart at 0.01 m comes back below zero from the same force.
  Trial r = run(input(0, 1000, 0, 0.2f, 1, 2, 0.05f));
  EXPECT_EQ(r.fault, Fault::SearchCycle);
  EXPECT_GT(r.count(Event::CriticalNearZero), 0);
  EXPECT_LT(r.st.searchSteps, 1000);
}

TEST(JumpCompute, LongSearchAfterARestartStillConverges) {
  // q = 0.5 m2/s: yc = (0.25 / 9.806)^(1/3) = 0.2943 m. The search from the
  // row at 20.02 m passes zero, restarts at 0.01 m and climbs back in small
  // steps: far more than a thousand of them, and it must not be cut off.
  Trial r = run(input(5, 10, 0, 0.001f, 1, 500, 20));
  ASSERT_EQ(r.fault, Fault::None);
  EXPECT_EQ(r.count(Event::CriticalNearZero), 1);
  EXPECT_GT(r.st.searchSteps, 1000);
  EXPECT_NEAR(r.st.yc, 0.2943, 0.01);
}

TEST(JumpCompute, UndefinedForcesStopTheRun) {
  struct Case {
    Input in;
    Fault fault;
    float badDepth;
  };
  for (Case c : {
           Case{input(1, 0, 0, 0.2f, 1, 2, 0.05f), Fault::ZeroArea, 0.2f},  // no width, no slope
           Case{input(0, 0, 0, 0.2f, 1, 2, 0.05f), Fault::ZeroArea, 0.2f},  // and no flow
           Case{input(1, 1, 0, 0, 1, 2, 0.05f), Fault::ZeroArea, 0},        // zero initial depth
           Case{input(1E20f, 1, 0, 0.2f, 1, 2, 0.05f), Fault::NotFinite, 0.2f},
           // -0.02 m width: the area vanishes at the first row.
           Case{input(1, -0.02f, 1, 0.2f, 1, 2, 0.05f), Fault::ZeroArea, 0.02f},
       }) {
    Trial r = run(c.in);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_FLOAT_EQ(r.st.badDepth, c.badDepth);
  }
}

// When no row past the force minimum lies below F1 the conjugate depth is
// interpolated from the row of least force, not from (0, 0) (which gave
// .512 m for Q 1, B 1, y1 .2, DELY 1, where the momentum conjugate
// y2 = y1/2 (sqrt(1 + 8 Fr1^2) - 1) is .915 m). Forces by hand with
// F = 1000 Q^2 / (B y) + 9802 B y^2 / 2: F1 = F(0.2) = 5196.04,
// F(0.52) = 1923.077 + 1325.230 = 3248.307, F(1.02) = 980.392 + 5099.000 =
// 6079.392, F(2.02) = 495.050 + 19998.04 = 20493.09. The interpolation stays
// linear between table rows:
//   DELY 1: least row 1.02 is above F1, so the line through the rows 1.02
//     and 2.02 gives 1.02 + (5196.04 - 6079.392) / (20493.09 - 6079.392) =
//     0.958714 (the closed form .915 lies within a row of it);
//   DELY 0.5: least row 0.52 is below F1 and brackets it with 1.02:
//     0.52 + 0.5 (5196.04 - 3248.307) / (6079.392 - 3248.307) = 0.863991.
TEST(JumpCompute, CoarseTableInterpolatesFromTheLeastForceRow) {
  struct Case {
    float DELY, Ylo, Yhi;
    double Y2;
  };
  for (Case c : {Case{1, 1.02f, 2.02f, 0.958714}, Case{0.5f, 0.52f, 1.02f, 0.863991}}) {
    SCOPED_TRACE(testing::Message() << "DELY=" << c.DELY);
    Trial r = run(input(1, 1, 0, 0.2f, 1, 3, c.DELY));
    ASSERT_EQ(r.fault, Fault::None);
    EXPECT_FLOAT_EQ(r.st.Ylo, c.Ylo);
    EXPECT_FLOAT_EQ(r.st.Yhi, c.Yhi);
    EXPECT_NEAR(r.st.Y2, c.Y2, 2e-6);
    const double y1 = 0.2, Fr2 = 1 / (kGm * y1 * y1 * y1);
    // 6 cm from the closed form at rows 0.5 and 1 m apart; the chord from
    // (0, 0) was 40 cm off.
    EXPECT_NEAR(r.st.Y2, y1 / 2 * (std::sqrt(1 + 8 * Fr2) - 1), 0.06);
  }
}

// The least-force row can lie below the critical depth (here 0.02 m, with
// yc ~ 0.031 m for q = 0.02 m2/s): a chord from it would put the conjugate
// depth on the supercritical side, so the bracket starts at (yc, Fc).
// Q 0.2, B 10, y1 0.005, DELY 0.5: rows 0.02 and 0.52, F1 = 1000 x 0.04 /
// 0.05 + 98020 x 0.005^2 / 2 = 801.225, F(0.52) = 7.692 + 13252.30 =
// 13260.0; Y2 = yc + (0.52 - yc) (F1 - Fc) / (F(0.52) - Fc).
TEST(JumpCompute, LeastForceRowBelowCriticalDepthInterpolatesFromIt) {
  Trial r = run(input(0.2f, 10, 0, 0.005f, 1, 2, 0.5f));
  ASSERT_EQ(r.fault, Fault::None);
  EXPECT_FLOAT_EQ(r.st.Ylo, r.st.yc);
  EXPECT_FLOAT_EQ(r.st.Flo, r.st.Fc);
  EXPECT_NEAR(r.st.F1, 801.225, 0.001);
  EXPECT_NEAR(r.st.Fhi, 13260.0, 0.05);
  const double yc = r.st.yc, Fc = r.st.Fc;
  EXPECT_NEAR(r.st.Y2, yc + (0.52 - yc) * (801.225 - Fc) / (13260.0 - Fc), 1e-5);
  EXPECT_GT(r.st.Y2, r.st.yc);
}

// A laboratory flume, Q 0.005 m3/s, B 0.3 m: the whole force is about 4 N,
// so a search that stopped at 0.1 N found .039 m. The closed form is
// yc = (Q^2 / (g B^2))^(1/3) = 0.03049 m (g = GAMMA / RHO). Successive
// forces held to 0.001 of the force leave the depth a few per cent off on
// the flat bottom of the curve (the old 0.1 N left it 28 % off); 5 % here.
TEST(JumpCompute, LaboratoryCriticalDepthMatchesClosedForm) {
  const double yc = std::cbrt(0.005 * 0.005 / (kGm * 0.3 * 0.3));
  EXPECT_NEAR(yc, 0.03049, 1e-5);
  for (float DELY : {0.002f, 0.005f, 0.01f, 0.05f}) {
    Trial r = run(input(0.005f, 0.3f, 0, 0.01f, 1, 0.2f, DELY));
    ASSERT_EQ(r.st.FLAG, 2) << DELY;
    EXPECT_NEAR(r.st.yc, yc, 0.05 * yc) << DELY;
    // y1 = 0.01 is supercritical: the momentum conjugate, Fr1^2 =
    // q^2 / (g y1^3) = 28.34, is 0.005 (sqrt(227.7) - 1) = 0.07045 m.
    EXPECT_NEAR(r.st.Y2, 0.07045, 0.001) << DELY;
    EXPECT_GT(r.st.EL, 0.0f) << DELY;
  }
}

// An initial depth above the closed-form critical depth is subcritical and
// has no jump, also where it lies just below the critical depth the search
// found (0.031 m with DELY 0.005): the "jump" there gains energy and is
// refused. The old absolute tolerance found .039 m and gave such starts a
// jump that gained energy.
TEST(JumpCompute, SubcriticalLaboratoryStartGivesNoJump) {
  const double yc = std::cbrt(0.005 * 0.005 / (kGm * 0.3 * 0.3));
  for (float DELY : {0.005f, 0.01f}) {
    for (float Y1 : {0.0306f, 0.0308f, 0.032f, 0.035f, 0.038f}) {
      ASSERT_GT(Y1, yc);
      Trial r = run(input(0.005f, 0.3f, 0, Y1, 1, 0.2f, DELY));
      EXPECT_EQ(r.fault, Fault::None) << Y1;
      EXPECT_EQ(r.st.Y2, 0.0f) << "DELY=" << DELY << " Y1=" << Y1;
      EXPECT_EQ(r.st.EL, 0.0f);
    }
  }
  // Between the true and the found critical depth: refused for its gain.
  Trial r = run(input(0.005f, 0.3f, 0, 0.0307f, 1, 0.2f, 0.005f));
  EXPECT_GT(r.st.yc, 0.0307f);
  EXPECT_TRUE(r.st.gainRefused);
  EXPECT_EQ(r.st.Y2, 0.0f);
}

// A supercritical start whose force is zero or less (a negative depth gives
// a negative area): the interpolation from (0, 0) to the first row above it
// cannot give a depth above zero, and saying that no jump takes place would
// be false. Rectangle Q = 1, B = 1, Y1 = -0.2: F1 = 1000 / (-0.2) + 9802 x
// 0.02 = -4803.96 N, while yc ~ 0.465 m.
TEST(JumpCompute, NonPositiveInitialForceHasNoConjugate) {
  for (float Y1 : {-0.2f, -0.02f}) {
    Trial r = run(input(1, 1, 0, Y1, 1, 2, 0.05f));
    EXPECT_EQ(r.fault, Fault::NoConjugate) << Y1;
    EXPECT_LT(r.st.F1, 0.0f);
    EXPECT_GT(r.st.yc, Y1);
    EXPECT_EQ(r.count(Event::ConjugateStep), 1);
  }
  Trial r = run(input(1, 1, 0, -0.2f, 1, 2, 0.05f));
  EXPECT_NEAR(r.st.F1, -4803.96, 0.01);
}

// A trapezoid checked against an independent bisection on the momentum
// function written here in double precision.
TEST(JumpCompute, TrapezoidConjugateMatchesBisection) {
  const double Q = 10, B = 3, Z = 2, y1 = 0.3, beta = 1.05;
  auto force = [&](double y) {
    double A = (B + Z * y) * y;
    return Q * Q * beta * 1000 / A + 9802 * (B * y * y / 2 + Z * y * y * y / 3);
  };
  double lo = 0.5, hi = 3;  // force(lo) < force(y1) < force(hi)
  for (int k = 0; k < 60; ++k) {
    double mid = (lo + hi) / 2;
    (force(mid) < force(y1) ? lo : hi) = mid;
  }
  Trial r = run(input(10, 3, 2, 0.3f, 1.05f, 2, 0.05f));
  ASSERT_EQ(r.fault, Fault::None);
  EXPECT_NEAR(r.st.Y2, lo, 0.005);
  EXPECT_LE(r.st.Y2, lo + 1e-5);
}

}  // namespace

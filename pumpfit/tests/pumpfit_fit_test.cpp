// Tests of the step-drawdown fits and the recovery transmissivity against
// closed forms, hand calculations and synthetic data built in the tests.

#include "pumpfit_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace pumpfit;

// S = 0.02 Q + 1E-05 Q^2 at five steps; every value is exact in single.
const std::vector<float> kQ5 = {500, 1000, 1500, 2000, 2500};
const std::vector<float> kS5 = {12.5f, 30, 52.5f, 80, 112.5f};

TEST(PowerFit, ExactQuadraticAtItsExponent) {
  auto fOut = powerFit(kQ5, kS5, 2.0);
  ASSERT_TRUE(fOut.ok());
  const PowerFit& f = fOut.value();
  EXPECT_NEAR(f.B, 0.02, 1e-12);
  EXPECT_NEAR(f.C, 1e-5, 1e-15);
  EXPECT_LT(f.E, 1e-20);
}

TEST(StepFit, FindsTheQuadraticOfTheSteps) {
  auto fOut = stepFit(kQ5, kS5);
  ASSERT_TRUE(fOut.ok());
  const StepFit& f = fOut.value();
  EXPECT_FLOAT_EQ(static_cast<float>(f.P), 2.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(f.B), 0.02f);
  EXPECT_FLOAT_EQ(static_cast<float>(f.C), 1e-5f);
  EXPECT_LT(f.Emin, 1e-20);
  EXPECT_EQ(f.D10, 0);
  EXPECT_FALSE(f.concave);
  // Trials: 1.1, 2.1, 3.1 (rise: DP = -0.1); 3.0 .. 2.0 (11); 1.9 (rise:
  // DP = 0.01); 1.91 .. 2.00 (10); 2.01 (rise: DP = -0.001); 2.009 .. 2.000
  // (10); 1.999 (rise with |DP| < 0.005: end) = 3 + 11 + 1 + 10 + 1 + 10 + 1.
  EXPECT_EQ(f.trials, 37);
}

TEST(StepFit, ThePartsOwnStepsGiveTheQuadraticInSingle) {
  // Q = 100 .. 500: the drawdowns 2.1, 4.4, ... are not exact in single, so
  // B and C agree to single precision and the error is near zero.
  std::vector<float> Q = {100, 200, 300, 400, 500}, S = {2.1f, 4.4f, 6.9f, 9.6f, 12.5f};
  auto fOut = stepFit(Q, S);
  ASSERT_TRUE(fOut.ok());
  const StepFit& f = fOut.value();
  EXPECT_FLOAT_EQ(static_cast<float>(f.P), 2.0f);
  EXPECT_NEAR(f.B, 0.02, 1e-7);
  EXPECT_NEAR(f.C, 1e-5, 1e-11);
  EXPECT_LT(f.Emin, 1e-12);
}

TEST(StepFit, FittedEquationReproducesItsDrawdowns) {
  // S = 0.05 Q + 0.002 Q^1.5 at four steps.
  std::vector<float> Q = {100, 200, 300, 400}, S;
  for (float q : Q) S.push_back(static_cast<float>(0.05 * q + 0.002 * std::pow(q, 1.5)));
  auto fOut = stepFit(Q, S);
  ASSERT_TRUE(fOut.ok());
  const StepFit& f = fOut.value();
  EXPECT_NEAR(f.P, 1.5, 1e-9);
  for (size_t i = 0; i < Q.size(); ++i)
    EXPECT_NEAR(f.B * Q[i] + f.C * std::pow(Q[i], f.P), S[i], 1e-5 * S[i]) << "step " << i + 1;
}

TEST(StepFit, TwoStepsTakeTheLineThroughThem) {
  // Through (100, 2.1) and (200, 4.4): slope 2.3 / 100 = 0.023, intercept
  // 2.1 - 2.3 = -0.2.
  auto fOut = stepFit(std::vector<float>{100, 200}, std::vector<float>{2.1f, 4.4f});
  ASSERT_TRUE(fOut.ok());
  const StepFit& f = fOut.value();
  EXPECT_NEAR(f.B, 0.023, 1e-6);
  EXPECT_NEAR(f.C, -0.2, 1e-4);
  EXPECT_EQ(f.P, 0);
  EXPECT_EQ(f.D10, 2);
  EXPECT_EQ(f.trials, 0);
  EXPECT_FALSE(f.concave);
  EXPECT_LT(f.Emin, 1e-9);
}

TEST(StepFit, ConcaveStepsFallBackToTheLine) {
  // Q = 10, 20, 30; S = 29, 56, 81. Means 20 and 166/3; slope
  // ((-10)(-26.333) + 10 (25.667)) / 200 = 2.6; intercept 55.333 - 52 =
  // 3.3333; residuals -1/3, 2/3, -1/3 give an error of 6/9 = 0.6667.
  auto fOut = stepFit(std::vector<float>{10, 20, 30}, std::vector<float>{29, 56, 81});
  ASSERT_TRUE(fOut.ok());
  const StepFit& f = fOut.value();
  EXPECT_TRUE(f.concave);
  EXPECT_EQ(f.D10, 2);
  EXPECT_EQ(f.P, 0);
  EXPECT_NEAR(f.B, 2.6, 1e-5);
  EXPECT_NEAR(f.C, 10.0 / 3, 1e-4);
  EXPECT_NEAR(f.Emin, 2.0 / 3, 1e-4);
}

TEST(StepFit, ASearchThatStepsOntoPOneTurnsThereInsteadOfFailing) {
  // Nearly linear steps (Q = 257.8 x 1, 2, 3): the error falls all the way
  // down to P = 1, where Q and Q^P coincide and B, C are not determined.
  // Trials: 1.1; 2.1 (rise: DP = -0.1); 2.0 .. 1.1 (10); 1.0 (no fit: DP =
  // 0.01); 1.01; 1.02 (rise: DP = -0.001); 1.019 .. 1.001 (19); 1.000 (no
  // fit, |DP| < 0.005: end) = 1 + 1 + 10 + 1 + 2 + 19 + 1 = 35. The last
  // trial has no B and C, so the straight line replaces the result. Its
  // free intercept is negative (slope 0.46422 / 257.8 = 0.0018007,
  // intercept -0.00387), so it is fitted with C = 0: B = sum(Q S) / sum(Q^2)
  // = 6.475888 / (257.8 x 14) = 0.00179427; residuals -.002207, -.000560,
  // .001111 give an error of 6.42E-06.
  std::vector<float> Q = {257.8f, 515.6f, 773.4f}, S = {0.460356f, 0.924566f, 1.3888f};
  auto fOut = stepFit(Q, S);
  ASSERT_TRUE(fOut.ok());
  const StepFit& f = fOut.value();
  EXPECT_EQ(f.trials, 35);
  EXPECT_TRUE(f.concave);
  EXPECT_EQ(f.D10, 2);
  EXPECT_EQ(f.P, 0);
  EXPECT_NEAR(f.B, 0.00179427, 1e-8);
  EXPECT_EQ(f.C, 0);
  EXPECT_TRUE(f.zeroC);
  EXPECT_NEAR(f.Emin, 6.42e-6, 0.01e-6);
}

TEST(StepFit, ATrialNextToPOneIsUndeterminedAndNoNegativeCoefficientIsKept) {
  // Realistic noisy steps: the error falls towards P = 1 from above, and
  // the search's additions land on P = 1.0000000000000013, where B and C
  // are rounding noise; the best trial, P = 1.001, has B = -.258. Both are
  // refused, so the straight line replaces the search. The free line has
  // slope 2181 / 200000 = .010905 and intercept 5.3375 - 5.4525 = -.115
  // (negative), so the line is fitted with C = 0: B = sum(Q S) / sum(Q^2) =
  // 12856 / 1200000 = .01071333, error .0727^2 + .0353^2 + .018^2 + .0493^2
  // = .0092867. (The edge B = 0, C = 5.3375 has an error of 23.78.)
  std::vector<float> Q = {200, 400, 600, 800}, S = {2.07f, 4.25f, 6.41f, 8.62f};
  auto fOut = stepFit(Q, S);
  ASSERT_TRUE(fOut.ok());
  const StepFit& f = fOut.value();
  EXPECT_TRUE(f.concave);
  EXPECT_EQ(f.D10, 2);
  EXPECT_EQ(f.P, 0);
  EXPECT_NEAR(f.B, 0.01071333, 1e-7);
  EXPECT_EQ(f.C, 0);
  EXPECT_TRUE(f.zeroC);
  EXPECT_FALSE(f.zeroB);
  EXPECT_NEAR(f.Emin, 0.0092867, 1e-6);
}

TEST(LineFit, NonNegativeLineHoldsTheNegativeCoefficientAtZero) {
  struct Case {
    const char* what;
    std::vector<float> Q, S;
    float B, C;
    bool zeroB, zeroC;
  };
  const std::vector<Case> cases = {
      // Free line: slope 2.6, intercept 10/3, both kept.
      {"both positive", {10, 20, 30}, {29, 56, 81}, 2.6f, 10.0f / 3, false, false},
      // Free slope 3, intercept 4 - 3 x 2 = -2: through the origin, B = (1 x 1
      // + 2 x 4 + 3 x 7) / (1 + 4 + 9) = 30 / 14 (error 1.714; the edge B = 0,
      // C = 4 has 18).
      {"negative intercept", {1, 2, 3}, {1, 4, 7}, 30.0f / 14, 0, false, true},
      // Falling drawdowns: slope -1 refused; C = mean 2 (error 2) beats
      // B = (3 + 4 + 3) / 14 (error 6.86).
      {"negative slope", {1, 2, 3}, {3, 2, 1}, 0, 2, true, false},
      // No drawdown at all is positive: both held at 0.
      {"negative drawdowns", {1, 2, 3}, {-1, -3, -4}, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    auto fOut = nonNegativeLine(c.Q, c.S);
    ASSERT_TRUE(fOut.ok()) << c.what;
    const LineFit& f = fOut.value();
    EXPECT_NEAR(f.B, c.B, 1e-5) << c.what;
    EXPECT_NEAR(f.C, c.C, 1e-5) << c.what;
    EXPECT_EQ(f.zeroB, c.zeroB) << c.what;
    EXPECT_EQ(f.zeroC, c.zeroC) << c.what;
  }
}

TEST(StepFit, AnExponentOutsideTheUsualRangeIsFlagged) {
  // S = 0.05 Q + C Q^P exactly at four steps: the search finds P, and only
  // exponents outside 1.5 .. 3.5 (as printed) are flagged. 1.5 is reached as
  // 1.4999999999999996, which prints as 1.5.
  struct Case {
    double P, C;
    bool unusual;
  };
  for (Case c : {Case{1.2, 0.01, true}, Case{1.5, 0.002, false}, Case{2.5, 1e-5, false},
                 Case{3.5, 1e-8, false}, Case{4.0, 1e-10, true}}) {
    std::vector<float> Q = {100, 200, 300, 400}, S;
    for (float q : Q) S.push_back(static_cast<float>(0.05 * q + c.C * std::pow(q, c.P)));
    auto fOut = stepFit(Q, S);
    ASSERT_TRUE(fOut.ok()) << c.P;
    const StepFit& f = fOut.value();
    EXPECT_FALSE(f.concave) << c.P;
    EXPECT_NEAR(f.P, c.P, 1e-9) << c.P;
    EXPECT_EQ(f.unusualP, c.unusual) << c.P;
  }
}

TEST(StepFit, DataThatAdmitNoFit) {
  struct Case {
    const char* what;
    std::vector<float> Q, S;
    Fault fault;
  };
  const std::vector<Case> cases = {
      {"one step", {100}, {2}, Fault::TooFewSteps},
      {"two equal discharges", {100, 100}, {2, 3}, Fault::EqualDischarges},
      {"a negative discharge in the search", {100, -200, 300}, {1, 2, 3}, Fault::NegativeDischarge},
      {"three equal discharges", {100, 100, 100}, {1, 2, 3}, Fault::EqualDischarges},
      {"discharges that overflow Q^P", {1e30f, 2e30f, 3e30f}, {1, 2, 3}, Fault::Runaway},
      // S / Q = 0.0060411 at every step: no well-loss term, so the error
      // falls at each step of P until 417.46^(2P) overflows near P = 59.
      {"drawdowns proportional to the discharges",
       {154.14f, 283.24f, 417.46f},
       {0.931183f, 1.71109f, 2.52194f},
       Fault::Runaway},
      {"a fallback line whose sums overflow single",
       {1e30f, 2e30f, 3e30f},
       {1e30f, 1e30f, 1e30f},
       Fault::FitOverflow},
      {"an error that falls without end", {0.99f, 0.995f, 0.9999f}, {0, 0, 1}, Fault::TrialCap},
  };
  for (const Case& c : cases) {
    auto f = stepFit(c.Q, c.S);
    EXPECT_EQ(f.fault(), c.fault) << c.what;
    EXPECT_LE(f.value().trials, kMaxTrials) << c.what;
  }
}

TEST(LineFit, OverflowingSumsAreReported) {
  EXPECT_EQ(lineFit(std::vector<float>{1e30f, 3e38f}, std::vector<float>{1, 2}).fault(), Fault::FitOverflow);
}

TEST(TimeRatio, SuperposesTheSteps) {
  // Q = 100, 200 from T = 0, 60; TOFF = 120; TR = 10: exponents 100/200 and
  // 100/200, so R = sqrt(130) sqrt(70) / 10 = sqrt(9100) / 10 = 9.539392.
  std::vector<float> Q = {100, 200}, T = {0, 60};
  auto R = timeRatio(Q, T, 120, 10);
  ASSERT_TRUE(R.ok());
  EXPECT_NEAR(R.value(), 9.539392f, 1e-5f);
  // A zero time, a negative base and a zero last discharge give no ratio.
  EXPECT_EQ(timeRatio(Q, T, 120, 0).fault(), Fault::RatioNotPositive);
  EXPECT_EQ(timeRatio(Q, T, 50, 5).fault(), Fault::RatioNotPositive);  // 50 - 60 + 5 < 0
  EXPECT_EQ(timeRatio(std::vector<float>{100, 0}, T, 120, 10).fault(), Fault::RatioNotPositive);
  // Q = 400, 10: exponents 400/10 = 40 and 390/10 = 39; (120 + 10)^40 alone
  // is about 3.6E+84, far beyond single precision.
  EXPECT_EQ(timeRatio(std::vector<float>{400, 10}, T, 120, 10).fault(), Fault::RatioOverflow);
}

// Residual drawdowns on Jacob's line for a chosen transmissivity:
// s' = deltaS log10 R, computed in double.
std::vector<float> jacobDrawdowns(const std::vector<float>& Q, const std::vector<float>& T, double TOFF,
                                  const std::vector<float>& TR, double deltaS) {
  std::vector<float> SR;
  for (float tr : TR) {
    double logR = -std::log10(tr);
    for (size_t i = 0; i < Q.size(); ++i) {
      double dq = i == 0 ? Q[0] : std::fabs(Q[i] - Q[i - 1]);
      logR += dq / Q.back() * std::log10(TOFF - T[i] + tr);
    }
    SR.push_back(static_cast<float>(deltaS * logR));
  }
  return SR;
}

TEST(Recovery, JacobLineGivesBackItsTransmissivity) {
  const std::vector<float> T = {0, 60, 120, 180, 240}, TR = {1, 2, 5, 10, 20, 50, 100};
  // English: deltaS = 264 QN / T = 264 x 2500 / 165000 = 4 ft per log cycle.
  std::vector<float> SR = jacobDrawdowns(kQ5, T, 300, TR, 4.0);
  auto eOut = recovery(kQ5, T, 300, TR, SR, true);
  ASSERT_TRUE(eOut.ok());
  const Recovery& e = eOut.value();
  EXPECT_NEAR(e.deltaS, 4.0f, 1e-4f);
  EXPECT_NEAR(e.T, 165000.0f, 165000.0f * 1e-4f);
  EXPECT_NEAR(e.Tother, 165000.0f * 1.438e-7f, 0.0237f * 1e-4f);
  // Metric: QN = 25 LPS with T = 0.01 m^2/s gives
  // deltaS = QN / (T x 5464) = 25 / 54.64 = 0.457540 m per log cycle.
  std::vector<float> Qm = {5, 10, 15, 20, 25};
  std::vector<float> SRm = jacobDrawdowns(Qm, T, 300, TR, 25.0 / 54.64);
  auto mOut = recovery(Qm, T, 300, TR, SRm, false);
  ASSERT_TRUE(mOut.ok());
  const Recovery& m = mOut.value();
  EXPECT_NEAR(m.T, 0.01f, 1e-6f);
  EXPECT_NEAR(m.Tother, 0.01f / 1.438e-7f, 69541.0f * 1e-4f);
}

TEST(Recovery, AStepThatLowersTheDischargeSuperposesANegativeIncrement) {
  // Steps of 500, 1000 and 800 GPM from 0, 60 and 120 min, pump off at 180
  // min, T = 20,000 GPD/FT. Residual drawdowns from Jacob's superposition
  // with the signed increments 500, 500, -200 (python3, double):
  //   s' = (264 / T) [sum dQ log10(TOFF - T(I) + t') - QN log10 t'].
  // With |dQ| (500, 500, 200) the same line gives T = 17,982.
  const std::vector<float> Q = {500, 1000, 800}, T = {0, 60, 120}, TR = {1, 2, 5, 10, 20, 50, 100};
  const std::vector<float> SR = {23.9337913f, 20.7756552f, 16.635725f, 13.5607411f,
                                 10.5882087f, 6.97796666f, 4.67235595f};
  auto rOut = recovery(Q, T, 180, TR, SR, true);
  ASSERT_TRUE(rOut.ok());
  const Recovery& r = rOut.value();
  EXPECT_NEAR(r.deltaS, 264 * 800 / 20000.0f, 1e-4f);  // 10.56 ft per log cycle
  EXPECT_NEAR(r.T, 20000.0f, 2.0f);
  // The ratio itself: at t' = 10, 190^(5/8) 130^(5/8) 70^(-2/8) / 10.
  auto R = timeRatio(Q, T, 180, 10);
  ASSERT_TRUE(R.ok());
  EXPECT_NEAR(R.value(), std::pow(190.0, 0.625) * std::pow(130.0, 0.625) * std::pow(70.0, -0.25) / 10, 1e-4);
}

TEST(Recovery, DataThatGiveNoTransmissivity) {
  const std::vector<float> Q = {100, 200}, T = {0, 60};
  struct Case {
    const char* what;
    std::vector<float> Q, TR, SR;
    Fault fault;
    int failedJ;
  };
  const std::vector<Case> cases = {
      {"zero last discharge", {100, 0}, {1, 2}, {3, 2}, Fault::ZeroLastDischarge, 0},
      {"zero recovery time", Q, {1, 0}, {3, 2}, Fault::RatioNotPositive, 2},
      {"overflowing time ratio", {400, 10}, {1, 2}, {3, 2}, Fault::RatioOverflow, 1},
      {"equal recovery times", Q, {5, 5, 5}, {3, 2, 1}, Fault::OneTimeRatio, 0},
      {"unchanging drawdown", Q, {1, 2, 5}, {2, 2, 2}, Fault::NoDrawdownChange, 0},
      {"overflowing drawdowns", Q, {1, 2}, {3e38f, -3e38f}, Fault::RecoveryOverflow, 0},
  };
  for (const Case& c : cases) {
    auto r = recovery(c.Q, T, 120, c.TR, c.SR, true);
    EXPECT_EQ(r.fault(), c.fault) << c.what;
    EXPECT_EQ(r.value().failedJ, c.failedJ) << c.what;
  }
}

}  // namespace

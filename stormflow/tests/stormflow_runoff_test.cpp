// stormflow_runoff_test.cpp -- rainfall excess, sigma, unit hydrograph and
// convolution against hand calculations and closed forms.
//
// Glossary:
//   rain(...)   a storm of the given increments, inches
//   excessOf    PE(1..N) of a storm for one set of subbasin data

#include "stormflow_runoff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace stormflow {
namespace {

Rain rain(const std::vector<float>& increments) {
  Rain P{};
  for (size_t k = 0; k < increments.size(); ++k) P[k + 1] = increments[k];
  return P;
}

std::vector<float> excessOf(const std::vector<float>& increments, const ExcessData& d) {
  int N = static_cast<int>(increments.size());
  auto r = rainfallExcess(rain(increments), N, d);
  EXPECT_TRUE(r.ok());
  const Excess& PE = r.value();
  return std::vector<float>(PE.begin() + 1, PE.begin() + 1 + N);
}

ExcessData impervious(float DCIA) {
  ExcessData d;
  d.DCIA = DCIA;
  return d;
}

struct ExcessCase {
  const char* name;
  std::vector<float> P;
  std::vector<float> PE;
};

TEST(Excess, ImperviousInitialLossOfOneTenthInch) {
  // DCIA 100 %, no pervious parts: the first 0.1 inch is lost.
  const ExcessCase cases[] = {
      {"0.3 gives 0.3 - 0.1", {0.3f}, {0.2f}},
      {"0.05 lost, then 0.3 - 0.1", {0.05f, 0.3f}, {0.0f, 0.2f}},
      // The second step's increment is at most 0.1: cumulative 0.12 - 0.1.
      {"0.06 and 0.06", {0.06f, 0.06f}, {0.0f, 0.02f}},
      {"0.1 exactly leaves nothing, later steps count whole", {0.1f, 0.2f}, {0.0f, 0.2f}},
  };
  for (const auto& c : cases) {
    std::vector<float> got = excessOf(c.P, impervious(100));
    ASSERT_EQ(got.size(), c.PE.size()) << c.name;
    for (size_t k = 0; k < got.size(); ++k)
      EXPECT_NEAR(got[k], c.PE[k], 1e-6f) << c.name << " step " << k + 1;
  }
}

TEST(Excess, ImperviousShareScalesTheIncrement) {
  // 40 % DCIA: 0.4 (0.5 - 0.1) = 0.16.
  EXPECT_NEAR(excessOf({0.5f}, impervious(40))[0], 0.16f, 1e-6f);
}

TEST(Excess, NoPartsGiveNoExcess) {
  for (float e : excessOf({0.5f, 1.0f, 0.2f}, ExcessData{})) EXPECT_EQ(e, 0.0f);
}

TEST(Excess, UrbanIncrementsBelowOneHundredthAreLost) {
  // CN 100: S = 0 and Ia = 0, so the cumulative runoff is the cumulative
  // rainfall. 0.005 and 0.005 are below 0.01 and lost; 0.02 counts.
  ExcessData d;
  d.CNu = 100;
  std::vector<float> got = excessOf({0.005f, 0.005f, 0.02f}, d);
  EXPECT_EQ(got[0], 0.0f);
  EXPECT_EQ(got[1], 0.0f);
  EXPECT_NEAR(got[2], 0.02f, 1e-6f);
}

TEST(Excess, RuralIncrementsBelowOneHundredthWait) {
  // The same storm on a 100 % rural CN 100 area: 0.005 waits and counts
  // with the next 0.005 (0.01); then 0.02.
  ExcessData d;
  d.CNr = 100;
  d.RP = 100;
  std::vector<float> got = excessOf({0.005f, 0.005f, 0.02f}, d);
  EXPECT_EQ(got[0], 0.0f);
  EXPECT_NEAR(got[1], 0.01f, 1e-6f);
  EXPECT_NEAR(got[2], 0.02f, 1e-6f);
}

TEST(Excess, PerviousRunoffFollowsTheCurveNumberEquation) {
  // SCS form Q = (P - 0.2 S)^2 / (P + 0.8 S), CN 75: S = 1000/75 - 10 =
  // 3.3333; P = 1 gives 0.1111/3.6667 = 0.030303 and P = 3 gives
  // 5.4444/5.6667 = 0.960784: the second step adds 0.930481.
  ExcessData d;
  d.CNu = 75;
  d.Iu = 0.2f;
  std::vector<float> got = excessOf({1.0f, 2.0f}, d);
  EXPECT_NEAR(got[0], 0.030303f, 1e-5f);
  EXPECT_NEAR(got[1], 0.930481f, 1e-5f);
}

TEST(Excess, ImperviousWaitHoldsBackThePerviousParts) {
  // DCIA 50 %, urban 50 % at CN 100: while less than 0.1 inch has fallen
  // the step gives nothing at all; the urban 0.05 of step 1 shows up in
  // step 2 with its own 0.1 (cumulative): 0.5 (0.15 - 0.1) + 0.5 0.15.
  ExcessData d;
  d.DCIA = 50;
  d.CNu = 100;
  std::vector<float> got = excessOf({0.05f, 0.1f}, d);
  EXPECT_EQ(got[0], 0.0f);
  EXPECT_NEAR(got[1], 0.025f + 0.075f, 1e-6f);
}

TEST(Excess, CurveNumber100BeforeAnyRainIsFinite) {
  ExcessData d;
  d.CNu = 100;
  std::vector<float> got = excessOf({0.0f, 0.5f}, d);
  EXPECT_EQ(got[0], 0.0f);
  EXPECT_NEAR(got[1], 0.5f, 1e-6f);
}

TEST(Sigma, SettlesOnTheFixedPoint) {
  const float ln10 = std::log(10.0f);
  // Where the damped step contracts (V of about 2 and more) 20 rounds settle it.
  for (float V : {2.0f, 4.33f, 10.0f, 50.0f}) {
    SigmaFit f = fitSigma(V).value();
    EXPECT_LE(f.rounds, 20);
    double residual = std::exp(-(ln10 * ln10) * f.sigma * f.sigma / 2) / V - f.sigma;
    EXPECT_NEAR(residual, 0.0, 1e-3) << "V = " << V;
  }
}

TEST(Sigma, StopsAfterTwentyRounds) {
  // V = 0.01: the first round overshoots to sigma = 80 and the damped
  // iteration cannot settle within 20 rounds.
  EXPECT_EQ(fitSigma(0.01f).value().rounds, 20);
}

TEST(Sigma, UnsettledRoundsGiveWayToTheBracketedRoot) {
  // sigma V = exp(-(ln 10)^2 sigma^2 / 2) solved by bisection in python3
  // (60 halvings of [0, 10] in double):
  //   A 1, tp 2, qp 44.7:  V = 89.4 / 111.809 = 0.79958, root 0.5541356
  //   V = 0.01:                                          root 1.2819803
  //   V = 0.5:                                           root 0.6507830
  // The 20 damped rounds end swinging between about .34 and .75 for the
  // first (the classic printed .3415).
  struct Case {
    float V;
    double root;
  };
  for (Case c : {Case{2.0f * 44.7f / 111.809f, 0.5541356}, Case{0.01f, 1.2819803}, Case{0.5f, 0.6507830}}) {
    auto fit = fitSigma(c.V);
    const SigmaFit& f = fit.value();
    EXPECT_TRUE(fit.ok() && f.bracketed) << "V = " << c.V;
    EXPECT_NEAR(f.sigma, c.root, 2e-6) << "V = " << c.V;
  }
  // Settled cases keep the iterate: V = 200 / 111.809 swaps its last bit at
  // round 20 and is not bracketed.
  EXPECT_FALSE(fitSigma(200.0f / 111.809f).value().bracketed);
}

TEST(Sigma, NoRootOutsideSinglePrecision) {
  EXPECT_EQ(fitSigma(0.0f).fault(), Fault::UnitNotFitted);
  EXPECT_EQ(fitSigma(INFINITY).fault(), Fault::UnitNotFitted);
  // qp tp / A from 1E-30 to 1E+30 cfs hours per square mile is fitted.
  EXPECT_TRUE(ratioFits(1, 2, 44.7f));
  EXPECT_TRUE(ratioFits(1, 1, 1E-30f * 1.0001f));
  EXPECT_FALSE(ratioFits(1, 1, 1E-31f));
  EXPECT_FALSE(ratioFits(1E-10f, 1E20f, 1E20f));
}

TEST(UnitHydrograph, PeaksAtQpWhereTheIterationDoesNotSettle) {
  // A 1 sq mi, tp 2 h, qp 44.7 cfs: with the root the ordinate at tp is qp
  // (the classic's unsettled sigma gave a peak of 120 cfs).
  auto fitted = unitHydrograph(1, 2, 44.7f, 0.5f);
  ASSERT_TRUE(fitted.ok());
  const UnitHydrograph& u = fitted.value();
  int atTp = 2 / 0.5 + 1;
  EXPECT_NEAR(u.U[atTp], 44.7f, 0.002f * 44.7f);
  for (int k = 1; k <= u.NU; ++k) EXPECT_LE(u.U[k], 44.7f * 1.0001f);
}

TEST(UnitHydrograph, HoldsOneInchAndPeaksAtQpAtTp) {
  // The log-normal density integrates to one: 111.809 A ln10 sqrt(2 pi)
  // = 645.3 A cfs hours, one inch over A square miles.
  struct Case {
    float A, tp, qp, dt;
  };
  for (Case c : {Case{2.5f, 1.5f, 800, 0.5f}, Case{1.8f, 2.0f, 600, 0.5f}, Case{10, 3, 1500, 0.5f}}) {
    auto fitted = unitHydrograph(c.A, c.tp, c.qp, c.dt);
    const UnitHydrograph& u = fitted.value();
    ASSERT_TRUE(u.fits && fitted.ok());
    float volume = u.sum * c.dt * 0.00155f / c.A;
    EXPECT_NEAR(volume, 1.0f, 0.01f) << "A = " << c.A;
    int atTp = static_cast<int>(std::lround(c.tp / c.dt)) + 1;
    EXPECT_NEAR(u.t[atTp], c.tp, 1e-5f);
    EXPECT_NEAR(u.U[atTp], c.qp, 0.002f * c.qp);
    for (int k = 1; k <= u.NU; ++k) EXPECT_LE(u.U[k], c.qp * 1.0001f);
  }
}

TEST(UnitHydrograph, AtLeastElevenOrdinatesEndingInZero) {
  // A time to peak below the interval: the ordinates fall under 5 % of the
  // first at once, yet nine computed ones are kept and a closing zero.
  auto fitted = unitHydrograph(1, 0.2f, 2000, 1);
  const UnitHydrograph& u = fitted.value();
  ASSERT_TRUE(u.fits && fitted.ok());
  EXPECT_EQ(u.NU, 11);
  EXPECT_EQ(u.U[1], 0.0f);
  EXPECT_EQ(u.U[11], 0.0f);
  EXPECT_FLOAT_EQ(u.t[11], 10.0f);
}

TEST(UnitHydrograph, CutAtOneHundredOrdinates) {
  // tp 10 h at dt 0.5 h: the first ordinate is tiny, so 5 % of it is
  // reached only far down the recession. The cut keeps 100 ordinates
  // (to 49.5 h, about 5 tp), which still hold nearly the whole inch.
  UnitHydrograph u = unitHydrograph(20, 10, 1200, 0.5f).value();
  EXPECT_FALSE(u.fits);
  ASSERT_EQ(u.NU, kUnitCap);
  EXPECT_FLOAT_EQ(u.t[kUnitCap], 49.5f);
  EXPECT_NEAR(u.sum * 0.5f * 0.00155f / 20, 1.0f, 0.02f);
  // A far too short interval: the cut keeps only the start of the rise.
  u = unitHydrograph(2, 10, 100, 0.01f).value();
  EXPECT_FALSE(u.fits);
  EXPECT_EQ(u.NU, kUnitCap);
  EXPECT_LT(u.sum * 0.01f * 0.00155f / 2, 0.01f);
}

TEST(Convolution, SumsUnitOrdinatesTimesExcess) {
  // U = 0, 1, 2 and PE = 1, 0.5: QD = 0, 0 + 1, 0.5 + 2, 1.
  Unit U{};
  U[2] = 1;
  U[3] = 2;
  Excess PE{};
  PE[1] = 1;
  PE[2] = 0.5f;
  Design QD{};
  ASSERT_EQ(convolve(U, 3, PE, 2, QD), 4);
  EXPECT_FLOAT_EQ(QD[1], 0);
  EXPECT_FLOAT_EQ(QD[2], 1);
  EXPECT_FLOAT_EQ(QD[3], 2.5f);
  EXPECT_FLOAT_EQ(QD[4], 1);
}

TEST(Convolution, LongerThanTheCapacityIsCountedNotWritten) {
  Unit U{};
  for (int k = 2; k <= 100; ++k) U[k] = 1;
  Excess PE{};
  for (int k = 1; k <= 100; ++k) PE[k] = 1;
  Design QD{};
  EXPECT_EQ(convolve(U, 100, PE, 100, QD), 199);
  // QD(150) = the number of pairs K = 2..100 with 150 - K + 1 <= 100: K >= 51.
  EXPECT_FLOAT_EQ(QD[150], 50);
}

}  // namespace
}  // namespace stormflow

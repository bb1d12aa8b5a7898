// Tests of the figures: the fitted curve is the printed equation and runs
// through steps that lie on it, the measured points are the ones typed, the
// recovery line falls by the printed transmissivity's drawdown per log
// cycle, and a run that ends on a message draws nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "pumpfit_run.h"
#include "rt_scripted.h"
#include "rt_testing.h"

namespace {

// Five steps on S = 0.02 Q + 1E-05 Q^2 (GPM, feet), and seven recovery
// measurements.
const char* const kFiveSteps =
    "N\nWELL 7\n5\n1\n500,12.5,0\n1000,30,60\n1500,52.5,120\n2000,80,180\n2500,112.5,240\n300\n7\n"
    "1,8.789\n2,7.598\n5,6.044\n10,4.902\n20,3.812\n50,2.516\n100,1.702\n";

TEST(PumpfitFigure, StepDrawdownCurveIsThePrintedEquation) {
  rt::ScriptedRun r = rt::rt_runScripted(pumpfit::run, kFiveSteps, "pumpfit", true);
  ASSERT_EQ(r.status, 0) << r.console;
  ASSERT_EQ(r.figures.size(), 2u);
  const rt::Figure* f = rt::rt_figureNamed(r, "stepdrawdown");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->title, "WELL 7");
  EXPECT_EQ(f->x.unit, "gpm");
  EXPECT_EQ(f->y.unit, "ft");
  ASSERT_EQ(f->series.size(), 2u);
  const rt::Series& curve = f->series[0];
  const rt::Series& steps = f->series[1];
  EXPECT_EQ(steps.style, rt::Style::Points);
  ASSERT_EQ(steps.x.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(steps.x[i], 500.0 * (i + 1));
    EXPECT_EQ(steps.y[i], 0.02 * steps.x[i] + 1E-05 * steps.x[i] * steps.x[i]);
  }
  const double B = rt::rt_printedNumber(r.printer, "OPTIMAL B = "),
               C = rt::rt_printedNumber(r.printer, "OPTIMAL C = "),
               P = rt::rt_printedNumber(r.printer, "OPTIMAL P = ");
  EXPECT_EQ(curve.name, "S = .02 Q + .00001 Q^2");
  EXPECT_EQ(curve.x.front(), 0);
  EXPECT_NEAR(curve.x.back(), 2750, 1e-9);  // a tenth beyond the largest step
  for (size_t k = 0; k < curve.x.size(); ++k)
    EXPECT_NEAR(curve.y[k], B * curve.x[k] + C * std::pow(curve.x[k], P), 1e-6 * (1 + curve.y[k]));
  // At Q = 1375 (the 50th of 100 intervals): 27.5 + 18.90625 ft by hand.
  EXPECT_NEAR(curve.y[50], 46.40625, 1e-4);
}

TEST(PumpfitFigure, RecoveryPointsAndJacobsLine) {
  // One step of 10 L/s, pump off at 100 min: t/t' = (100 + t') / t' is 101,
  // 11 and 2. The drawdowns lie on Jacob's line for T = 0.001 m^2/s:
  // s' = 10 / (0.001 x 5464) log10(t/t') (python3).
  const char* answers = "N\nONE STEP\n1\n2\n10,5,0\n100\n3\n1,3.668231\n10,1.905916\n100,.5509334\n";
  rt::ScriptedRun r = rt::rt_runScripted(pumpfit::run, answers, "pumpfit", true);
  ASSERT_EQ(r.status, 0) << r.console;
  ASSERT_EQ(r.figures.size(), 1u);  // one step: no fit to draw
  const rt::Figure* f = rt::rt_figureNamed(r, "recovery");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->x.scale, rt::Scale::Log);
  EXPECT_EQ(f->y.unit, "m");
  ASSERT_EQ(f->series.size(), 2u);
  const rt::Series& points = f->series[0];
  const rt::Series& line = f->series[1];
  ASSERT_EQ(points.x.size(), 3u);
  const double ratios[] = {101, 11, 2}, drawdowns[] = {3.668231, 1.905916, 0.5509334};
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_NEAR(points.x[j], ratios[j], 1e-5 * ratios[j]);
    EXPECT_NEAR(points.y[j], drawdowns[j], 1e-6);
  }
  // The line runs from t/t' = 1 to the largest ratio, falls to 0 at 1 and
  // rises by the drawdown per log cycle that the printed T gives back:
  // deltaS = QN / (T x 5464).
  EXPECT_NEAR(line.x.front(), 1, 1e-12);
  EXPECT_NEAR(line.x.back(), 101, 1e-4);
  const double T = rt::rt_printedNumber(r.printer, "*** TRANSMISIVITY BY JACOB'S APPROXIMATION ***\n");
  EXPECT_NEAR(T, 0.001, 1e-8);
  const double deltaS = 10 / (T * 5464);
  EXPECT_NEAR(line.y.front(), 0, 1e-4);
  for (size_t k = 0; k < line.x.size(); ++k)
    EXPECT_NEAR(line.y[k] - line.y.front(), deltaS * std::log10(line.x[k]), 1e-5);
}

TEST(PumpfitFigure, NoRecoveryFigureWithoutRecoveryNoneAfterAStop) {
  rt::ScriptedRun fitOnly =
      rt::rt_runScripted(pumpfit::run, "N\nW\n2\n1\n100,2,0\n200,5,60\n120\n0\n", "pumpfit", true);
  ASSERT_EQ(fitOnly.status, 0);
  ASSERT_EQ(fitOnly.figures.size(), 1u);
  EXPECT_EQ(fitOnly.figures[0].name, "stepdrawdown");
  // Two steps: the line through (100, 2) and (200, 5), slope .03 and
  // intercept -1, named as a line.
  EXPECT_EQ(fitOnly.figures[0].series[0].name, "S = .03 Q - 1");
  // Equal discharges admit no fit: the run ends with status 1, no figures.
  rt::ScriptedRun failed = rt::rt_runScripted(
      pumpfit::run, "N\nW\n3\n1\n100,2,0\n100,5,60\n100,6,90\n120\n3\n1,3\n10,2\n100,1\n", "pumpfit", true);
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(failed.figures.empty());
  EXPECT_TRUE(rt::rt_runScripted(pumpfit::run, kFiveSteps, "pumpfit").figures.empty());
}

}  // namespace

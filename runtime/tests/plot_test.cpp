// Tests of the plotting module: the normal-probability transform and a
// drawn figure's file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rt_plot.h"

namespace {

TEST(Plot, NormalDeviatesOfTheProbabilityPaper) {
  // Tabulated quantiles of the standard normal distribution.
  EXPECT_NEAR(rt::rt_normalDeviate(0.5), 0.0, 1e-9);
  // The argument is the probability of lying below the deviate, so values above one half give
  // positive results and values below it negative ones.
  EXPECT_NEAR(rt::rt_normalDeviate(0.975), 1.959964, 1e-6);
  EXPECT_NEAR(rt::rt_normalDeviate(0.01), -2.326348, 1e-6);
  EXPECT_NEAR(rt::rt_normalDeviate(0.998), 2.878162, 1e-6);
}

TEST(Plot, AFigureIsDrawnWithItsSeriesNamedOrRefused) {
  // The process number in the name keeps test runs going on at the same time from sharing a file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("rt-plot-" + std::to_string(::getpid()) + ".svg"));
  rt::Figure f;
  f.name = "frequency";
  f.title = "PEAKS & <FLOWS>";
  f.x = rt::Axis("EXCEEDANCE PROBABILITY", "", rt::Scale::Probability);
  f.y = rt::Axis("FLOW", "cfs", rt::Scale::Log);
  f.series = {rt::Series{"CURVE", rt::Style::Line, false, false, {0.99, 0.5, 0.01}, {100, 1000, 10000}},
              rt::Series{"PEAKS", rt::Style::Points, false, false, {0.9, 0.1}, {200, 5000}}};
  ASSERT_EQ(rt::rt_plotSvg(f, path), "");
  std::ifstream in(path);
  std::stringstream svg;
  svg << in.rdbuf();
  // The first drawing has to go before the refused call, or the last check would find it and fail.
  std::filesystem::remove(path);
  // The title is XML text, so & and the angle brackets must be written as entities.
  EXPECT_NE(svg.str().find("<title>PEAKS &amp; &lt;FLOWS&gt;</title>"), std::string::npos);
  EXPECT_NE(svg.str().find("<flowbench:series name=\"CURVE\" points=\"3\"/>"), std::string::npos);
  EXPECT_NE(svg.str().find("<flowbench:series name=\"PEAKS\" points=\"2\"/>"), std::string::npos);

  f.series[1].y[0] = 0;  // not on a log axis
  // A refused figure returns the problem as text and leaves no file, where a drawn one returns an
  // empty string.
  EXPECT_NE(rt::rt_plotSvg(f, path), "");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

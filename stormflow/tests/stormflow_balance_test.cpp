// stormflow_balance_test.cpp -- volume balance of routed hydrographs, from
// the printed report of whole scripted runs.
//
// Purpose: the routed volume plus the volume still stored is the inflow
// volume, checked by hand from the printed ordinates: sum of the ordinates
// times dt times 0.00155 (inch per cfs hour per square mile) over the area.
//
// Glossary:
//   kStorm       the example storm (examples/stormflow/storm.txt)
//   table(...)   the ordinates of the printed time table that follows a heading
//   inches(...)  sum dt 0.00155 / A of a table, inches

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "rt_scripted.h"
#include "stormflow_run.h"

namespace stormflow {
namespace {

const char* kStorm =
    "0.5, 8\n0.5, 0.10\n1.0, 0.20\n1.5, 0.50\n2.0, 0.80\n2.5, 0.40\n3.0, 0.20\n3.5, 0.10\n4.0, 0.05\n";

// One subbasin of 2.5 sq mi, tp 1.5 h, 800 cfs, the example's curve
// numbers, dt 0.5 h, routed by `routing` (the routing type and its data).
std::string answers(const std::string& routing) {
  return "storm.txt\nBALANCE\n1\n1\n1\n2.5\n1.5\n800\n75\n0.2\n20\n70\n0.2\n30\n0.5\n1\n" + routing +
         "1\n2\n2\n";
}

rt::ScriptedRun session(const std::string& routing) {
  rt::ScriptedOptions o;
  o.program = "stormflow";
  o.memoryFiles = true;
  o.files["storm.txt"] = kStorm;
  return rt::rt_runScripted(stormflow::run, answers(routing), o);
}

// Lines "time  value" after the first line holding `heading`, up to the
// first line that is not such a pair once the pairs have begun.
std::vector<double> table(const std::string& printer, const std::string& heading) {
  std::vector<double> q;
  size_t at = printer.find(heading);
  EXPECT_NE(at, std::string::npos) << heading;
  std::istringstream in(printer.substr(at));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    double t = 0, v = 0;
    std::string rest;
    bool pair = static_cast<bool>(f >> t >> v) && !(f >> rest);
    if (pair) q.push_back(v);
    if (!pair && !q.empty()) break;
  }
  return q;
}

double inches(const std::vector<double>& q) {
  double sum = 0;
  for (double v : q) sum += v;
  return sum * 0.5 * 0.00155 / 2.5;
}

double after(const std::string& printer, const std::string& label) {
  size_t at = printer.find(label);
  EXPECT_NE(at, std::string::npos) << label;
  return std::stod(printer.substr(at + label.size()));
}

TEST(RoutingBalance, DetentionPondRoutesToTheCapacityAndSaysWhatIsStillStored) {
  // Rows 20,50 / 100,200 / 300,400 / 600,600 / 1000,800 (cfs, ac-ft). The
  // classic cut after 10 ordinates routed the .843 in of the design
  // hydrograph into .311 in without a word.
  rt::ScriptedRun r = session("2\n20,50\n100,200\n300,400\n600,600\n1000,800\n-1,-1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<double> in = table(r.printer, "DESIGN HYDROGRAPH");
  // The outflow table follows the S/T+Q/2 table, under its own heading.
  size_t routed = r.printer.find("TIME-HRS      DISCHARGE-CFS", r.printer.find("S/T+Q/2"));
  std::vector<double> out = table(r.printer.substr(routed), "DISCHARGE-CFS");
  EXPECT_NEAR(inches(in), 0.843, 0.0005);
  ASSERT_EQ(out.size(), 100u);  // the capacity
  double still = after(r.printer, "VOLUME STILL STORED-IN=");
  // Printed ordinates are rounded to hundredths: 100 x 0.005 cfs at most.
  EXPECT_NEAR(inches(out) + still, inches(in), 100 * 0.005 * 0.5 * 0.00155 / 2.5);
  // By hand: below 20 cfs the pond is linear, S = 2.5 O ac-ft, so
  // S/T+Q/2 = 2.5 12.1 / 0.5 O + O / 2 = 61 O, and with no inflow the next
  // value is 61 O - O = 60 O: the volume still stored after the last
  // ordinate is 60 O dt cfs hours.
  double last = out.back();
  EXPECT_NEAR(still, 60 * last * 0.5 * 0.00155 / 2.5, 60 * 0.005 * 0.5 * 0.00155 / 2.5);
  // On the recession O falls by 60/61 a step: from O(100) to 1 % of the
  // peak takes ceil(ln(O(100) / (0.01 peak)) / ln(61/60)) more ordinates.
  double peak = 0;
  for (double v : out) peak = std::max(peak, v);
  int more = static_cast<int>(std::ceil(std::log(last / (0.01 * peak)) / std::log(61.0 / 60.0)));
  EXPECT_NE(
      r.printer.find("NOTE: ROUTED HYDROGRAPH CUT TO 100 ORDINATES; " + std::to_string(more) + " NOT KEPT"),
      std::string::npos)
      << more;
  EXPECT_NE(r.console.find("NOTE: ROUTED HYDROGRAPH CUT TO 100 ORDINATES;"), std::string::npos);
}

TEST(RoutingBalance, MuskingumRoutesUntilOnePercentOfThePeakAndKeepsTheVolume) {
  // L 21600 ft at 1 ft/s: K = 6 h; X = 0.2, dt 0.5 h. The classic cut five
  // ordinates after the inflow lost 2.6 % of it; here dt < 2 K X, so the
  // first outflows come out negative and are set to zero.
  rt::ScriptedRun r = session("1\n21600\n1\n0.2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<double> in = table(r.printer, "DESIGN HYDROGRAPH");
  std::vector<double> out = table(r.printer, "ROUTED OUTFLOW HYDROGRAPH");
  double peak = 0;
  for (double v : out) peak = std::max(peak, v);
  ASSERT_GT(out.size(), in.size() + 5);
  EXPECT_LE(out.back(), 0.01 * peak + 0.005);           // ends at 1 % of the peak
  EXPECT_GT(out[out.size() - 2], 0.01 * peak - 0.005);  // and not before
  double still = after(r.printer, "VOLUME STILL STORED-IN=");
  double tolerance = static_cast<double>(out.size()) * 0.005 * 0.5 * 0.00155 / 2.5;
  EXPECT_NEAR(inches(out) + still, inches(in), tolerance);
  // What is still stored after the last ordinate: K (1 - X) O - O dt / 2
  // (no inflow left) = (4.8 - 0.25) O cfs hours.
  EXPECT_NEAR(still, 4.55 * out.back() * 0.00155 / 2.5, 4.55 * 0.005 * 0.00155 / 2.5);
  EXPECT_EQ(r.printer.find("NOTE: ROUTED"), std::string::npos);
}

TEST(RoutingBalance, APondDrainedToARoundingPrintsNothingStillStored) {
  // A pond of 3 ac-ft at 100 cfs (first row typed 0,0) under 1 sq mi,
  // tp 2 h, 300 cfs, dt 1 h, storm 0.5 / 1.0 / 0.5 in on 100 % directly
  // connected impervious area: the recession lets the pond run dry, and what is left after the
  // last ordinate is a rounding of the single-precision sums (it printed
  // -5.749815E-14). A still-stored volume below 1E-6 of the inflow volume
  // prints as 0; the routed volume alone then holds the inflow volume.
  rt::ScriptedOptions o;
  o.program = "stormflow";
  o.memoryFiles = true;
  o.files["rain.txt"] = "1, 3\n1, 0.5\n2, 1.0\n3, 0.5\n";
  rt::ScriptedRun r = rt::rt_runScripted(
      stormflow::run,
      "rain.txt\nORIGIN "
      "POND\n1\n1\n1\n1\n2\n300\n0\n0\n100\n0\n0\n0\n1\n1\n2\n0,0\n100,3\n500,20\n-1,-1\n1\n2\n2\n",
      o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.printer.find("VOLUME STILL STORED-IN= 0 \n"), std::string::npos);
  std::vector<double> in = table(r.printer, "DESIGN HYDROGRAPH");
  size_t routed = r.printer.find("TIME-HRS      DISCHARGE-CFS", r.printer.find("S/T+Q/2"));
  std::vector<double> out = table(r.printer.substr(routed), "DISCHARGE-CFS");
  double sumIn = 0, sumOut = 0;
  for (double v : in) sumIn += v;
  for (double v : out) sumOut += v;
  // Each printed ordinate is within 0.005 cfs of the one summed.
  EXPECT_NEAR(sumOut, sumIn, 0.005 * static_cast<double>(in.size() + out.size()));
}

}  // namespace
}  // namespace stormflow

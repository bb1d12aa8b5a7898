// flume_dialog.cpp -- units, throat width and head asked on the console;
// the discharge report on the printer.
//
// Glossary:
//   U          units answer; only "E" or "e" makes an English run
//   W, H, Q    width, head and discharge (feet and cfs while computing)
//   lengthLabel, flowLabel   "FEET"/"CFS" or "METERS"/"CMS"

#include "flume_dialog.h"

#include <cmath>

#include "flume_rating.h"

namespace flume {

const rt::ProgramInfo flume_info = {
    "flume", "Free-flow discharge of a Parshall flume from its throat width and upstream head.",
    "Dialogue: the units (E or e for English feet and cfs; any other answer\n"
    "gives SI metres and cubic metres per second), the throat width and the\n"
    "elevation of the water upstream. Widths between the rated sizes 0.25, 0.5,\n"
    "0.75, 1, 8 and 10 ft are interpolated; widths below 0.25 ft (3 in, 0.0762 m)\n"
    "or above 50 ft (15.24 m) are not rated and end the run with a message\n"
    "(THROAT WIDTH LESS THAN 0.25 FEET (0.0762 METERS) or THROAT WIDTH GREATER\n"
    "THAN 50 FEET (15 METERS)). A width or head of zero or less is\n"
    "refused with a message and asked again. A head so high that the discharge\n"
    "passes the range of a single-precision number ends the run with a message\n"
    "and nothing printed. No data file is read.\n",
    true};

namespace {
constexpr float kFootInMetres = 0.3048f;
constexpr float kCfsInCms = 0.0283f;

// A positive value, asked again after a message while it is not.
float askPositive(rt::Session& s, const char* prompt, const char* what) {
  while (true) {
    float v = s.askNum(prompt);
    if (v > 0) return v;
    s.con() << "THE " << what << " MUST BE GREATER THAN ZERO. TRY AGAIN." << rt::nl;
  }
}
}  // namespace

void flume_run(rt::Session& s) {
  s.banner("FLOWBENCH");
  std::string U = s.askText("WHAT UNITS ARE YOU USING? M = SI AND E = ENGLISH. ");
  bool english = U == "E" || U == "e";
  const char* lengthLabel = "FEET";
  const char* flowLabel = "CFS";
  float W, H;
  if (english) {
    W = askPositive(s, "ENTER THROAT WIDTH OF FLUME IN FEET. ", "THROAT WIDTH");
    H = askPositive(s, "ENTER ELEVATION OF WATER UPSTREAM IN FEET. ", "UPSTREAM ELEVATION");
  } else {
    W = askPositive(s, "ENTER THROAT WIDTH OF FLUME IN METERS. ", "THROAT WIDTH");
    H = askPositive(s, "ENTER ELEVATION OF WATER UPSTREAM IN METERS. ", "UPSTREAM ELEVATION");
    W = W / kFootInMetres;
    H = H / kFootInMetres;
    lengthLabel = "METERS";
    flowLabel = "CMS";
  }

  // An unrated width is said on the console only: no report is begun.
  switch (flume_range(W)) {
    case FlumeRange::Rated:
      break;
    case FlumeRange::BelowSmallest:
      s.con() << "THROAT WIDTH LESS THAN 0.25 FEET (0.0762 METERS)" << rt::nl;
      s.stop(rt::kExitError);
    case FlumeRange::AboveLargest:
      s.con() << "THROAT WIDTH GREATER THAN 50 FEET (15 METERS)" << rt::nl;
      s.stop(rt::kExitError);
  }
  float Q = *flume_discharge(W, H);
  // A head so high that the rating overflows a single: said on the console
  // before any line of the report is printed.
  if (!std::isfinite(Q)) {
    s.con() << "THE DISCHARGE IS TOO LARGE TO COMPUTE. CHECK THE UPSTREAM ELEVATION." << rt::nl;
    s.stop(rt::kExitError);
  }
  if (!english) {
    W = W * kFootInMetres;
    H = H * kFootInMetres;
    Q = Q * kCfsInCms;
  }

  rt::Out& p = s.lpt();
  p << "DISCHARGE CALCULATATION USING A PARSHALL FLUME" << rt::nl << rt::nl;
  p << "INPUT DATA" << rt::nl << rt::nl;
  p << rt::tab(5) << "THROAT WIDTH         = " << W << " " << lengthLabel << rt::nl;
  p << rt::tab(5) << "UPSTREAM ELEVATION   = " << H << " " << lengthLabel << rt::nl;
  p << rt::nl << "SOLUTION" << rt::nl;
  p << rt::tab(5) << "DISCHARGE = " << Q << " " << flowLabel << rt::nl;
  p << rt::nl << rt::nl << rt::nl;
}

}  // namespace flume

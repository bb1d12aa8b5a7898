// flume_dialog.cpp -- units, throat width and head asked on the console,
// and the messages that end a run without a report.
//
// Glossary:
//   U          units answer; only "E" or "e" makes an English run

#include "flume_dialog.h"

namespace flume {

const rt::ProgramInfo info = {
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
    "and nothing printed. No data file is read.\n"
    "Figures (--figures DIR): rating, the free-flow rating Q against head for\n"
    "the throat width, with the computed point marked.\n",
    true};

Answers ask(rt::Session& s) {
  std::string U = s.askText("WHAT UNITS ARE YOU USING? M = SI AND E = ENGLISH. ");
  Answers a{U == "E" || U == "e", 0, 0};
  if (a.english) {
    a.W = s.askPositive("ENTER THROAT WIDTH OF FLUME IN FEET. ", "THROAT WIDTH");
    a.H = s.askPositive("ENTER ELEVATION OF WATER UPSTREAM IN FEET. ", "UPSTREAM ELEVATION");
  } else {
    a.W = s.askPositive("ENTER THROAT WIDTH OF FLUME IN METERS. ", "THROAT WIDTH");
    a.H = s.askPositive("ENTER ELEVATION OF WATER UPSTREAM IN METERS. ", "UPSTREAM ELEVATION");
  }
  return a;
}

void refuse(rt::Session& s, Fault fault) {
  // Said on the console only: no line of the report has been printed.
  switch (fault) {
    case Fault::None:
      break;
    case Fault::BelowSmallest:
      s.con() << "THROAT WIDTH LESS THAN 0.25 FEET (0.0762 METERS)" << rt::nl;
      break;
    case Fault::AboveLargest:
      s.con() << "THROAT WIDTH GREATER THAN 50 FEET (15 METERS)" << rt::nl;
      break;
    case Fault::TooLarge:
      s.con() << "THE DISCHARGE IS TOO LARGE TO COMPUTE. CHECK THE UPSTREAM ELEVATION." << rt::nl;
      break;
  }
  s.stop(rt::kExitError);
}

}  // namespace flume

// jump_dialog.cpp -- the questions of jumpdepth, then the computation and
// the report.
//
// Glossary:
//   title   run title
//   in      the answers: Q, B, Z, Y1, BETA, YMAX, DELY

#include "jump_dialog.h"

#include "jump_force.h"
#include "jump_report.h"

namespace jumpdepth {

const rt::ProgramInfo jump_info = {
    "jumpdepth", "Conjugate depth and energy loss of a hydraulic jump in a trapezoidal channel (metric).",
    "Dialogue: the run title, the discharge (m3/s), the bottom width (m), the side\n"
    "slope (horizontal per vertical), the initial (upstream) depth (m), the momentum\n"
    "coefficient BETA, the maximum downstream depth YMAX (m) and the depth increment\n"
    "DELY (m). No data file is read. The force is tabulated from 0.02 m in steps of\n"
    "DELY (at most 44 rows, 0.02 to 0.02 + 43 DELY); the critical depth is where the\n"
    "force is least and the conjugate depth is interpolated linearly in the table\n"
    "at the force of the initial depth (from the row of least force, or the\n"
    "critical depth, when no row past the minimum lies below that force). A jump\n"
    "that would gain energy is reported as no jump.\n"
    "\n"
    "A discharge, initial depth, BETA, YMAX or DELY of zero or less (an empty\n"
    "answer is 0) is refused with a message and asked again. The run stops with a\n"
    "message on the printer and the console (status 1) when YMAX is passed before\n"
    "the conjugate depth, when 45 rows end before the critical or the conjugate\n"
    "depth of a supercritical initial depth is reached (the table is printed\n"
    "first), when the flow area is zero at a depth (a zero width with a zero side\n"
    "slope), when a force overflows, when the critical-depth search keeps\n"
    "restarting at 0.01 m from the same force (or has not converged after 100000\n"
    "steps), when the two forces bracketing the conjugate depth are equal, or\n"
    "when an initial depth below the critical depth has a force of zero or less\n"
    "(a negative width), which leaves no conjugate depth above zero.\n",
    true};

void jump_run(rt::Session& s) {
  std::string title = s.askText("ENTER TITLE OF RUN. ");
  JumpInput in;
  // A discharge, depth or BETA of zero or less has no jump to compute (an
  // empty answer is 0: a BETA left empty made a strong jump disappear).
  in.Q = s.askPositive("ENTER UPSTREAM DISCHARGE IN CMS. ", "UPSTREAM DISCHARGE");
  in.B = s.askNum("ENTER BOTTOM WIDTH OF CHANNEL IN METERS. ");
  in.Z = s.askNum("ENTER SIDE SLOPE OF CHANNEL. ");
  s.con() << "ENTER DEPTH FOR WHICH CONJUGATE DEPTH WILL BE CALCULATED" << rt::nl;
  in.Y1 = s.askPositive("ENTER UPSTREAM WATER DEPTH IN METERS. ", "UPSTREAM WATER DEPTH");
  in.BETA = s.askPositive("ENTER THE VALUE OF BETA (SUGGEST 1.05). ", "VALUE OF BETA");
  in.YMAX =
      s.askPositive("ENTER THE MAXIMUM DEPTH DOWNSTREAM. (IN EVEN METERS) ", "MAXIMUM DEPTH DOWNSTREAM");
  // A step of zero or less never moves the table up towards YMAX.
  while (true) {
    in.DELY = s.askNum("ENTER THE INCREMENT BETWEEN DEPTH CALCULATIONS, DELY. ");
    if (in.DELY > 0.0f) break;
    s.con() << "DELY MUST BE GREATER THAN ZERO. TRY AGAIN." << rt::nl;
  }

  jump_printHeader(s, title, in);
  JumpState st = jump_compute(in, [&s](JumpEvent e) { jump_printEvent(s, e); });
  jump_printOutcome(s, in, st);
}

}  // namespace jumpdepth

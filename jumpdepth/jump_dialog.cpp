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
    "force is least and the conjugate depth is interpolated in the table at the force\n"
    "of the initial depth.\n"
    "\n"
    "A DELY of zero or less is refused with a message and asked again. The run\n"
    "stops with a message (status 1) when YMAX is passed before the conjugate depth,\n"
    "when 45 rows end before the critical or the conjugate depth of a supercritical\n"
    "initial depth is reached (the table is printed first), when the flow area is\n"
    "zero at a depth (for example a zero width with a zero side slope, or a zero\n"
    "initial depth), when a force overflows, when the critical-depth search keeps\n"
    "restarting at 0.01 m from the same force (or has not converged after 100000\n"
    "steps), when the two forces bracketing the conjugate depth are equal, or\n"
    "when an initial depth below the critical depth has a force of zero or less\n"
    "(a negative depth, width or BETA), which leaves no conjugate depth above zero.\n",
    true};

void jump_run(rt::Session& s) {
  std::string title = s.askText("ENTER TITLE OF RUN. ");
  JumpInput in;
  in.Q = s.askNum("ENTER UPSTREAM DISCHARGE IN CMS. ");
  in.B = s.askNum("ENTER BOTTOM WIDTH OF CHANNEL IN METERS. ");
  in.Z = s.askNum("ENTER SIDE SLOPE OF CHANNEL. ");
  s.con() << "ENTER DEPTH FOR WHICH CONJUGATE DEPTH WILL BE CALCULATED" << rt::nl;
  in.Y1 = s.askNum("ENTER UPSTREAM WATER DEPTH IN METERS. ");
  in.BETA = s.askNum("ENTER THE VALUE OF BETA (SUGGEST 1.05). ");
  in.YMAX = s.askNum("ENTER THE MAXIMUM DEPTH DOWNSTREAM. (IN EVEN METERS) ");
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

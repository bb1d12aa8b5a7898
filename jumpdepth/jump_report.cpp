// jump_report.cpp -- header, pass messages, table and results of jumpdepth.
//
// Glossary:
//   p        the printer;  c  the console
//   I, N     table row and the last row printed
//   F1       force at the initial depth;  yc, Fc  critical depth and force
//   Y2       conjugate depth;  V1, V2  velocities;  EL, P  energy and power lost

#include "jump_report.h"

namespace jumpdepth {

void jump_printHeader(rt::Session& s, const std::string& title, const JumpInput& in) {
  rt::Out& p = s.lpt();
  p << rt::tab(10) << " ***** CONJUGATE DEPTH CALCULATION *****" << rt::nl << rt::nl;
  p << rt::tab(5) << title << rt::nl << rt::nl;
  p << rt::tab(10) << "INPUT DATA" << rt::nl << rt::nl;
  p << "UPSTREAM DISCHARGE                          = " << in.Q << " CMS" << rt::nl;
  p << "BOTTOM WIDTH OF CHANNEL                     = " << in.B << " METERS" << rt::nl;
  p << "SIDE SLOPE OF CHANNEL                       = " << in.Z << rt::nl;
  p << "INITIAL UPSTREAM DEPTH OF WATER FROM WHICH" << rt::nl;
  p << "              TO CALCULATE CONJUGATE DEPTH  = " << in.Y1 << " METERS" << rt::nl;
  p << "BETA                                        = " << in.BETA << rt::nl;
  p << "MAXIMUM DOWNSTREAM DEPTH                    = " << in.YMAX << " METERS" << rt::nl;
  p << "INCREMENT BETWEEN DEPTH CALCULATIONS (DELY) = " << in.DELY << " METERS" << rt::nl;
  p << rt::nl << rt::tab(10) << "OUTPUT" << rt::nl << rt::nl;
  p << "DEPTH   CROSS SECTION       CENTROIDAL DIST.       FORCE" << rt::nl;
  p << "METERS   SQ. METERS              METERS" << rt::nl;
  p << rt::nl;
}

void jump_printEvent(rt::Session& s, JumpEvent e) {
  switch (e) {
    case JumpEvent::InitialForceTooSmall:
      s.con() << "**** INITIAL FORCE IS TOO SMALL ***" << rt::nl;
      s.con() << "    CHANGE F(1) IN LINE 480" << rt::nl;
      break;
    case JumpEvent::CriticalStep:
      s.con() << "IN CRITICAL DEPTH SUBROUTINE" << rt::nl;
      break;
    case JumpEvent::CriticalNearZero:
      s.lpt() << " *** CRITICAL DEPTH IS NEAR ZERO ***" << rt::nl;
      break;
    case JumpEvent::ConjugateStep:
      s.con() << rt::nl << "IN CONJUGATE DEPTH SUBROUTINE" << rt::nl;
      break;
  }
}

namespace {

// A message that ends the run early, after an empty line on the printer
// (where the report stops) and on the console.
[[noreturn]] void failure(rt::Session& s, const std::string& line1, const std::string& line2) {
  s.lpt() << rt::nl;
  s.con() << rt::nl;
  s.tell(line1);
  s.fail(line2);
}

std::string depthText(float y) { return rt::rt_formatGeneralBare(y); }

void printTable(rt::Session& s, const JumpState& st) {
  rt::Out& p = s.lpt();
  for (int I = 2; I <= st.N; ++I) {
    const size_t i = static_cast<size_t>(I);
    p << st.Y[i] << rt::tab(10) << st.A[i] << rt::tab(32) << st.MOM[i] / st.A[i] << rt::tab(50) << st.F[i]
      << rt::nl;
  }
}

void printCritical(rt::Out& p, const JumpState& st) {
  p << rt::nl << "*** CRITICAL DEPTH = " << st.yc << " METERS" << rt::nl;
  p << rt::nl << "*** FORCE AT CRITICAL DEPTH = " << st.Fc << rt::nl;
}

}  // namespace

void jump_printOutcome(rt::Session& s, const JumpInput& in, const JumpState& st) {
  rt::Out& p = s.lpt();
  switch (st.outcome) {
    case JumpOutcome::Done:
    case JumpOutcome::Exceeded:
      break;
    case JumpOutcome::YmaxReached:
      // The printer keeps the one line; on the 80-column console it would
      // break inside a word, so the console gets it on two.
      p << "*** POSSIBLE ERROR, YMAX IS LESS THAN CONJUGATE DEPTH. INCREASE YMAX AND RUN AGAIN." << rt::nl;
      if (s.con().column() > 1) s.con() << rt::nl;
      s.con() << "*** POSSIBLE ERROR, YMAX IS LESS THAN CONJUGATE DEPTH." << rt::nl;
      s.con() << "    INCREASE YMAX AND RUN AGAIN." << rt::nl;
      s.stop(rt::kExitError);
    case JumpOutcome::ZeroArea:
      failure(s, "*** THE CROSS SECTION AREA IS ZERO AT A DEPTH OF " + depthText(st.badDepth) + " METERS,",
              "    SO THE FORCE CANNOT BE COMPUTED. CHECK THE WIDTH, SIDE SLOPE AND DEPTH.");
    case JumpOutcome::NotFinite:
      failure(s, "*** THE FORCE AT A DEPTH OF " + depthText(st.badDepth) + " METERS IS TOO LARGE TO COMPUTE.",
              "    CHECK THE INPUT DATA.");
    case JumpOutcome::SearchCap:
      failure(
          s,
          "*** THE CRITICAL DEPTH SEARCH DID NOT CONVERGE IN " + std::to_string(kMaxSearchSteps) + " STEPS.",
          "    EXECUTION TERMINATED. CHECK THE INPUT DATA.");
    case JumpOutcome::SearchCycle:
      failure(s, "*** THE CRITICAL DEPTH SEARCH KEEPS RESTARTING AT .01 METERS,",
              "    SO IT CANNOT CONVERGE. EXECUTION TERMINATED. CHECK THE INPUT DATA.");
    case JumpOutcome::EqualForces:
      failure(s,
              "*** THE FORCES AT " + depthText(st.Ylo) + " AND " + depthText(st.Yhi) +
                  " METERS ARE EQUAL, SO THE CONJUGATE DEPTH",
              "    CANNOT BE INTERPOLATED. CHECK THE INPUT DATA.");
    case JumpOutcome::NoConjugate:
      failure(s, "*** THE FORCE AT THE INITIAL DEPTH IS " + depthText(st.F1) + " N, SO NO CONJUGATE DEPTH",
              "    ABOVE ZERO CAN BE INTERPOLATED. CHECK THE DEPTH, WIDTH AND BETA.");
  }

  const bool exceeded = st.outcome == JumpOutcome::Exceeded;
  if (exceeded) p << rt::nl << "***** EXCEEDED 45 ITERATIONS, EXECUTION TERMINATED *****" << rt::nl;
  printTable(s, st);

  // Cut off at 45 rows before the force minimum: there is no critical depth
  // to print (it is not 0).
  if (st.FLAG == 0) {
    p << rt::nl;
    s.fail("*** THE CRITICAL DEPTH WAS NOT REACHED IN 45 ROWS. INCREASE DELY AND RUN AGAIN.");
  }
  printCritical(p, st);
  // Cut off at 45 rows below the conjugate depth of a supercritical initial
  // depth: saying that no jump takes place would be false.
  if (st.FLAG == 1 && st.yc > in.Y1) {
    p << rt::nl << "*** FORCE AT INITIAL DEPTH = " << st.F1 << rt::nl;
    p << rt::nl;
    s.fail("*** THE CONJUGATE DEPTH WAS NOT REACHED IN 45 ROWS. INCREASE DELY AND RUN AGAIN.");
  }
  if (!st.resultsOk)
    failure(s, "*** THE VELOCITIES OR THE ENERGY LOST AT A DEPTH OF " + depthText(st.badDepth) + " METERS",
            "    ARE TOO LARGE TO COMPUTE. CHECK THE INPUT DATA.");
  if (st.Y2 > 0.0f) {
    p << rt::nl << "*** FORCE AT INITIAL DEPTH = " << st.F1 << rt::nl;
    p << rt::nl << "*** CONJUGATE DEPTH FOR " << in.Y1 << " METERS =  " << st.Y2 << " METERS" << rt::nl;
    p << rt::nl << "*** INITIAL VELOCITY = " << st.V1 << " M/S" << rt::nl;
    p << rt::nl << "*** CONJUGATE VELOCITY = " << st.V2 << " M/S" << rt::nl;
    p << rt::nl << "*** ENERGY LOST IN JUMP = " << st.EL << " METERS (" << st.P << " KILOWATTS)" << rt::nl;
  } else {
    p << rt::nl << "*** INITIAL DEPTH IS GREATER THAN CRITICAL DEPTH SO NO JUMP TAKES PLACE ***" << rt::nl;
    p << rt::nl << "*** FORCE AT INITIAL DEPTH = " << st.F1 << " ***" << rt::nl;
  }
  s.end();
}

}  // namespace jumpdepth

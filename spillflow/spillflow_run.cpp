// spillflow_run.cpp -- the procedures of a side-weir run: classification,
// the subcritical search on the downstream depth, the supercritical
// procedures on mild and steep slopes with their downstream check, and the
// profile and weir-summary routines that print as they compute.
//
// Glossary (see also spillflow_run.h):
//   RunEnd     thrown inside a run when a routine meets a fault; the run
//              ends after its message and the next run is asked
//   yd, delta  trial downstream depth and its step in the subcritical search
//   Qd         uniform-flow discharge at yd, the trial's start discharge
//   closestQ   upstream discharge of the trial nearest Q0 (closestDepth its yd)
//   Mend, Mnormal  momentum function at the end of a supercritical profile
//              and at the downstream normal depth

#include "spillflow_run.h"

#include <cmath>

#include "spillflow_report.h"

namespace spillflow {

namespace {

struct RunEnd {
  Fault fault;
};

void check(Fault f) {
  if (f != Fault::None) throw RunEnd{f};
}

void criticalDepthRoutine(rt::Session& s, State& st) {
  Depth r = spillflow_criticalDepth(st.sectionQ, st.sectionB, st.d.Z, st.d.ALPHA, st.g);
  check(r.fault);
  st.yc = r.y;
  spillflow_printCriticalDepth(s, st.yc);
}

void normalDepthRoutine(rt::Session& s, State& st) {
  Depth r = spillflow_normalDepth(st.sectionQ, st.sectionB, st.d.Z, st.d.n, st.d.NC, st.d.S0);
  check(r.fault);
  st.yn = r.y;
  spillflow_printNormalDepth(s, st.yn);
}

void profileRoutine(rt::Session& s, State& st) {
  s.con() << rt::nl << "ITERATING; PLEASE WAIT." << rt::nl;
  // Only the subcritical trials run unprinted.
  bool printing = st.s >= 0 || st.printSwitch == 1;
  Profile p = spillflow_profile(st.d, st.g, {st.startDepth, st.startQ, st.sectionB, st.s, st.stepCounter});
  if (printing) {
    spillflow_printTableHeading(s);
    if (p.firstDone) spillflow_printFirstRow(s, p.first);
    for (const ProfileRow& row : p.rows) spillflow_printStepRow(s, row);
  }
  check(p.fault);
  st.sectionB = p.b;
  st.stepCounter = p.stepCounter;
  st.outcome = p.outcome;
  st.endDepth = p.endDepth;
  st.endQ = p.endDischarge;
  if (p.stepDone) st.weirSoFar = p.weirDischarge;
  if (p.outcome == kCriticalStop) spillflow_printCriticalStop(s);
}

// Prints the momentum function at `depth` (downstream marches only) and the
// discharge over the weir; returns the momentum function.
float weirSummaryRoutine(rt::Session& s, State& st, float depth) {
  float M = 0;
  if (st.s >= 0) {
    Section sec;
    if (!spillflow_weirSection(depth, st.sectionB, st.d.Z, st.d.PW, st.summarySides, sec))
      throw RunEnd{Fault::Section};
    M = spillflow_momentum(depth, st.sectionQ, sec.A, st.sectionB, st.d.Z, st.g);
    if (!std::isfinite(M)) throw RunEnd{Fault::Range};
    spillflow_printMomentum(s, M);
  } else {
    st.weirSoFar = st.d.Q0 - st.startQ;
  }
  spillflow_printWeirDischarge(s, st.weirSoFar);
  return M;
}

float downstreamWidth(const State& st) { return st.d.B + st.d.DBDX * st.d.LW; }

void subcriticalProcedure(rt::Session& s, State& st) {
  const RunData& d = st.d;
  spillflow_printTitleLine(s, "SUBCRITICAL PROFILE");
  st.s = -1;
  st.stepCounter = 20;
  float delta = 0.2f;
  float yd = d.PW + 0.05f;
  // The trial whose upstream discharge came nearest Q0, named when no
  // trial matches, so that the run does not end without a discharge.
  bool tried = false;
  float closestQ = 0, closestDepth = 0;
  auto noMatch = [&] { spillflow_printNoMatch(s, closestQ, closestDepth); };
  for (int trial = 1;; ++trial) {
    if (trial > kMaxTrials) throw RunEnd{Fault::TrialCap};
    yd = yd + delta;
    st.sectionB = downstreamWidth(st);
    float Qd = 0;
    if (!spillflow_normalDischarge(yd, st.sectionB, d, Qd)) throw RunEnd{Fault::Section};
    st.startDepth = yd;
    st.startQ = Qd;
    profileRoutine(s, st);
    if (!tried || std::fabs(st.endQ - d.Q0) < std::fabs(closestQ - d.Q0)) {
      tried = true;
      closestQ = st.endQ;
      closestDepth = yd;
    }
    // The search ends after the first profile computed with the finest step.
    if (delta <= 0.001f) return noMatch();
    if (st.outcome <= 50) {
      if (st.endQ <= d.Q0) continue;
      if (std::fabs(st.endQ - d.Q0) / d.Q0 <= 0.01f) {
        st.printSwitch = 1;
        st.sectionB = downstreamWidth(st);
        profileRoutine(s, st);
        weirSummaryRoutine(s, st, st.startDepth);
        return;
      }
      yd = yd - delta;
      delta = delta / 10;
    } else if (st.endQ > d.Q0) {
      return noMatch();
    }
  }
}

// After a supercritical profile reached the weir's end: the momentum
// function there and at the normal depth downstream. Returns
// {Mend, Mnormal}.
std::pair<float, float> downstreamCheck(rt::Session& s, State& st) {
  st.sectionQ = st.endQ;
  st.summarySides = st.d.NW;
  st.sectionB = downstreamWidth(st);
  float Mend = weirSummaryRoutine(s, st, st.endDepth);
  st.sectionQ = st.endQ;
  criticalDepthRoutine(s, st);
  normalDepthRoutine(s, st);
  st.summarySides = 0;
  float Mnormal = weirSummaryRoutine(s, st, st.yn);
  return {Mend, Mnormal};
}

void startSupercritical(rt::Session& s, State& st, float startDepth) {
  st.s = 1;
  st.stepCounter = 0;
  st.startQ = st.d.Q0;
  st.sectionB = st.d.B;
  st.startDepth = startDepth;
  profileRoutine(s, st);
}

void mildSlopeProcedure(rt::Session& s, State& st) {
  const RunData& d = st.d;
  spillflow_printTitleLine(s, "SUPERCRITICAL FLOW ON A MILD SLOPE");
  Section sec;
  if (!spillflow_weirSection(st.yc, d.B, d.Z, d.PW, d.NW, sec)) throw RunEnd{Fault::Section};
  float Sf = spillflow_frictionSlope(d.Q0, d.n, d.NC, sec, 1.333f);
  float q = spillflow_outflow(st.yc, d, st.g);
  float N = spillflow_numerator(st.yc, d.Q0, q, Sf, sec, d, st.g);
  if (!std::isfinite(N)) throw RunEnd{Fault::Range};
  if (N <= 0) {
    spillflow_printTitleLine(s, "NEGATIVE");
    subcriticalProcedure(s, st);
    return;
  }
  startSupercritical(s, st, 0.97f * st.yc);
  if (st.outcome > 50) {
    subcriticalProcedure(s, st);
    return;
  }
  downstreamCheck(s, st);
}

void steepSlopeProcedure(rt::Session& s, State& st) {
  spillflow_printTitleLine(s, "SUPERCRITICAL FLOW ON A STEEP SLOPE");
  startSupercritical(s, st, st.yn);
  if (st.outcome > 50) {
    subcriticalProcedure(s, st);
    return;
  }
  auto [Mend, Mnormal] = downstreamCheck(s, st);
  // A downstream flow of greater momentum pushes a jump onto the weir.
  if (Mnormal <= Mend) return;
  subcriticalProcedure(s, st);
}

}  // namespace

std::string spillflow_checkInput(const RunData& d) {
  const char* name = nullptr;
  if (!(d.n > 0))
    name = "MANNING'S 'N'";
  else if (!(d.NC > 0))
    name = "NC";
  else if (!(d.S0 > 0))
    name = "THE CHANNEL INVERT SLOPE";
  else if (!(d.ALPHA > 0))
    name = "THE ENERGY COEFFICIENT, ALPHA,";
  else if (!(d.DELX > 0))
    name = "DELX";
  else if (!(d.Q0 > 0))
    name = "THE UPSTREAM DISCHARGE";
  if (!name) return {};
  return std::string("*** ") + name + " MUST BE GREATER THAN ZERO ***";
}

bool spillflow_validWeirCount(float NW) { return NW == 0 || NW == 1 || NW == 2; }

void spillflow_computeRun(rt::Session& s, State& st) {
  const RunData& d = st.d;
  spillflow_printInput(s, st.title, d);
  if (std::string msg = spillflow_checkInput(d); !msg.empty()) {
    spillflow_printRunMessage(s, {msg});
    return;
  }
  try {
    st.sectionQ = d.Q0;
    st.summarySides = 0;
    st.sectionB = d.B;
    st.g = kG;
    st.printSwitch = 0;
    criticalDepthRoutine(s, st);
    normalDepthRoutine(s, st);
    if (1.1f * d.PW >= st.yn) {
      spillflow_printRunMessage(s, {"*** DNCFC ***", kDncfcMeaning});
    } else if (st.yc >= st.yn) {
      steepSlopeProcedure(s, st);
    } else if (d.PW > st.yc) {
      subcriticalProcedure(s, st);
    } else {
      mildSlopeProcedure(s, st);
    }
  } catch (const RunEnd& e) {
    spillflow_printRunMessage(s, {spillflow_faultText(e.fault)});
  }
}

}  // namespace spillflow

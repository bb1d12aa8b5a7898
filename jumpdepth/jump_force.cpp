// jump_force.cpp -- the section formulas, the table passes, the pattern
// search for the critical depth, the interpolation of the conjugate depth
// and the energy lost in the jump. Every operation is single precision.

#include "jump_force.h"

#include <algorithm>
#include <cmath>

namespace jumpdepth {

Section jump_section(const JumpInput& in, float y) {
  Section s;
  s.A = (in.Z * y + in.B) * y;
  // First moment about the surface: rectangle plus the two side triangles,
  // kept in this form (B y^2/2 + Z y^3/3) so that the digits match.
  s.MOM = in.B * (y * y) / 2.0f + (2.0f * in.Z * (y * y * y)) / 2.0f - (2.0f * in.Z * (y * y * y)) / 3.0f;
  if (s.A == 0.0f) {
    s.status = SectionStatus::ZeroArea;
    return s;
  }
  s.F = in.Q * in.Q * in.BETA * kRho / s.A + kGamma * s.MOM;
  // MOM / A is the centroid depth the table prints.
  if (!std::isfinite(s.A) || !std::isfinite(s.MOM) || !std::isfinite(s.F) || !std::isfinite(s.MOM / s.A))
    s.status = SectionStatus::NotFinite;
  return s;
}

std::optional<float> jump_interpolate(float Ylo, float Flo, float Yhi, float Fhi, float F1) {
  if (Fhi == Flo) return std::nullopt;
  return Ylo + (Yhi - Ylo) * (F1 - Flo) / (Fhi - Flo);
}

namespace {

bool fail(JumpState& st, SectionStatus status, float y) {
  st.outcome = status == SectionStatus::ZeroArea ? JumpOutcome::ZeroArea : JumpOutcome::NotFinite;
  st.badDepth = y;
  return false;
}

// Pattern search for the least force, started at row I: steps of a tenth
// of the last one, reversing whenever the force stops falling, until two
// successive forces differ by less than 0.1 N, or by less than 0.001 of the
// force where that is smaller: in a laboratory flume the whole force is a
// few newtons and 0.1 N would stop the search far from the minimum.
bool criticalSearch(const JumpInput& in, JumpState& st, int I, const std::function<void(JumpEvent)>& log) {
  float h = in.DELY;
  float Fcur = st.F[static_cast<size_t>(I)];
  float y = st.Y[static_cast<size_t>(I)];
  h = -0.1f * h;
  while (true) {
    if (st.searchSteps >= kMaxSearchSteps) {
      st.outcome = JumpOutcome::SearchCap;
      return false;
    }
    y = y + h;
    if (y <= 0.0f) {
      // The steps after a restart depend only on Fcur: the same Fcur again
      // means the search goes round the same loop for ever.
      for (int k = 0; k < st.restarts; ++k) {
        if (st.restartF[static_cast<size_t>(k)] == Fcur) {
          st.outcome = JumpOutcome::SearchCycle;
          return false;
        }
      }
      if (st.restarts == kMaxRestarts) {
        st.outcome = JumpOutcome::SearchCycle;
        return false;
      }
      st.restartF[static_cast<size_t>(st.restarts)] = Fcur;
      ++st.restarts;
      y = 0.01f;
      h = 0.01f;
      log(JumpEvent::CriticalNearZero);
    }
    float Fprev = Fcur;
    ++st.searchSteps;
    log(JumpEvent::CriticalStep);
    Section s = jump_section(in, y);
    if (s.status != SectionStatus::Ok) return fail(st, s.status, y);
    Fcur = s.F;
    if (std::fabs(Fprev - Fcur) < std::min(0.1f, 0.001f * std::fabs(Fcur))) {
      st.FLAG = 1;
      st.yc = y;
      st.Fc = Fcur;
      return true;
    }
    if (Fcur >= Fprev) h = -0.1f * h;
  }
}

bool conjugateStep(const JumpInput& in, JumpState& st, const std::function<void(JumpEvent)>& log) {
  log(JumpEvent::ConjugateStep);
  if (st.yc > in.Y1) {  // the initial flow is supercritical
    if (!st.loSet) {
      // No row between the force minimum and this one lies below F1: the
      // bracket starts at the row of least force when it is on the
      // subcritical side (a chord from (0, 0) would fall far below the
      // curve), else at the critical depth itself (a row below it would put
      // the conjugate depth on the wrong side of the minimum).
      const size_t m = static_cast<size_t>(st.minRow);
      if (st.minRow >= 2 && st.Y[m] >= st.yc) {
        st.Ylo = st.Y[m];
        st.Flo = st.F[m];
      } else {
        st.Ylo = st.yc;
        st.Flo = st.Fc;
      }
    }
    std::optional<float> Y2 = jump_interpolate(st.Ylo, st.Flo, st.Yhi, st.Fhi, st.F1);
    if (!Y2) {
      st.outcome = JumpOutcome::EqualForces;
      return false;
    }
    if (!std::isfinite(*Y2)) {
      st.outcome = JumpOutcome::NotFinite;
      st.badDepth = st.Yhi;
      return false;
    }
    // Only a force at the initial depth of zero or less (a negative area
    // or BETA) gets here; Y2 = 0 would print the no-jump lines, which say
    // the start is subcritical when it is not.
    if (!(*Y2 > 0.0f)) {
      st.outcome = JumpOutcome::NoConjugate;
      return false;
    }
    st.Y2 = *Y2;
  }
  st.FLAG = 2;
  return true;
}

void results(const JumpInput& in, JumpState& st) {
  st.V1 = in.Q / st.A1;  // A1 is not zero: F1 was computed
  if (st.Y2 > 0.0f) {
    Section s2 = jump_section(in, st.Y2);
    if (s2.A == 0.0f) {
      st.resultsOk = false;
      st.badDepth = st.Y2;
      return;
    }
    st.V2 = in.Q / s2.A;
    st.EL = (st.V1 * st.V1 / (2.0f * kG) + in.Y1) - (st.V2 * st.V2 / (2.0f * kG) + st.Y2);
    st.P = st.EL * in.Q * kGamma / 1000.0f;
    // A jump always loses energy; a gain means the start was not truly
    // supercritical (a critical depth found a little high), so no jump.
    if (st.EL < 0.0f) {
      st.gainRefused = true;
      st.Y2 = 0;
      st.V2 = st.EL = st.P = 0;
    }
  }
  if (!std::isfinite(st.V1) || !std::isfinite(st.V2) || !std::isfinite(st.EL) || !std::isfinite(st.P)) {
    st.resultsOk = false;
    st.badDepth = st.Y2 > 0.0f ? st.Y2 : in.Y1;
  }
}

}  // namespace

JumpState jump_compute(const JumpInput& in, const std::function<void(JumpEvent)>& log) {
  JumpState st;
  Section s1 = jump_section(in, in.Y1);
  st.A1 = s1.A;
  st.MOM1 = s1.MOM;
  st.F1 = s1.F;
  if (s1.status != SectionStatus::Ok) {
    fail(st, s1.status, in.Y1);
    return st;
  }
  st.Y[2] = 0.02f;
  st.F[1] = 1.0E+20f;  // sentinel: above any force of the table
  st.Y[1] = 0.0001f;

  // I never passes kLastRow + 1 = 46, so every index stays inside kRows.
  int I = 2;
  while (true) {
    const size_t i = static_cast<size_t>(I);
    Section s = jump_section(in, st.Y[i]);
    if (s.status != SectionStatus::Ok) {
      fail(st, s.status, st.Y[i]);
      return st;
    }
    st.A[i] = s.A;
    st.MOM[i] = s.MOM;
    st.F[i] = s.F;
    if (st.F[1] < st.F[2]) log(JumpEvent::InitialForceTooSmall);
    if (st.FLAG == 0 && st.F[i - 1] < st.F[i]) {  // the force has started to rise
      st.minRow = I - 1;                          // the forces fell up to this row
      if (!criticalSearch(in, st, I, log)) return st;
    }
    if (st.FLAG == 1 && st.F[i] < st.F1) {
      st.Ylo = st.Y[i];
      st.Flo = st.F[i];
      st.loSet = true;
    }
    if (st.FLAG == 1 && st.F[i] > st.F1) {
      st.Yhi = st.Y[i];
      st.Fhi = st.F[i];
      if (!conjugateStep(in, st, log)) return st;
    }
    st.Y[i + 1] = st.Y[i] + in.DELY;
    I = I + 1;
    const bool beyond = !(st.Y[i + 1] <= in.YMAX);
    if (beyond && st.FLAG < 2) {
      st.outcome = JumpOutcome::YmaxReached;
      return st;
    }
    if (!beyond) {
      st.N = I;
      if (I <= kLastRow) continue;
      st.outcome = JumpOutcome::Exceeded;
      st.N = I - 1;
      break;
    }
    // Past YMAX after the conjugate-depth step: the last row computed.
    st.N = I - 1;
    break;
  }
  results(in, st);
  return st;
}

}  // namespace jumpdepth

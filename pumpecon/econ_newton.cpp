// econ_newton.cpp -- unit tables, the Newton step on the net benefit and
// the iteration from Q = 500.

#include "econ_newton.h"

#include <cmath>

namespace pumpecon {

namespace {
// English: $/MG x 1E-06 MG/gal x 60 min/h per GPM; kW per GPM per foot of
// head. Metric: $/m3 x 3.6 m3/h per L/s; kW per L/s per metre.
constexpr std::array<EconUnits, 2> kUnits = {{
    {" $/MG", " FEET", " GPM", 6E-05f, 0.00018857f},
    {" $/CUBIC METER", " METERS", " LPS", 3.6f, 0.009801999f},
}};

bool finite(const EconStep& s) {
  return std::isfinite(s.NB) && std::isfinite(s.D1) && std::isfinite(s.D2) && std::isfinite(s.Qn);
}
}  // namespace

const EconUnits& econ_units(int U) { return kUnits[U == 2 ? 1 : 0]; }

EconStep econ_step(float W, float E, const EconInput& in, float Q) {
  EconStep s;
  const float head = in.SWL + in.PR;
  s.NB = W * Q - Q * Q * E * in.B - std::pow(Q, in.P + 1.0f) * E * in.C - head * E * Q;
  s.D1 = W - 2.0f * E * in.B * Q - (in.P + 1.0f) * std::pow(Q, in.P) * E * in.C - head * E;
  s.D2 = -2.0f * E * in.B - (in.P + 1.0f) * std::pow(Q, in.P - 1.0f) * in.P * E * in.C;
  if (s.D2 != 0.0f) s.Qn = Q - s.D1 / s.D2;
  return s;
}

EconState econ_optimize(const EconInput& in) {
  EconState st;
  const EconUnits& u = econ_units(in.U);
  st.W = u.KW * in.CW;
  st.E = u.KE * in.CE / in.EFF;
  float Q = kStartQ;
  while (true) {
    if (st.count == kMaxIterations) {
      st.outcome = EconOutcome::IterationCap;
      return st;
    }
    EconStep s = econ_step(st.W, st.E, in, Q);
    if (!finite(s)) {
      st.outcome = EconOutcome::NotFinite;
      st.Qfail = Q;
      return st;
    }
    if (s.D2 == 0.0f) {
      st.outcome = EconOutcome::ZeroSecondDerivative;
      st.Qfail = Q;
      return st;
    }
    st.count = st.count + 1;
    st.Qn[static_cast<size_t>(st.count)] = s.Qn;
    st.NB = s.NB;
    st.Qopt = s.Qn;
    if (s.Qn < 0.0f) {
      st.outcome = EconOutcome::Negative;
      return st;
    }
    if (!(std::fabs(s.Qn - Q) >= 1.0f)) return st;  // within 1 GPM or 1 L/s
    Q = s.Qn;
  }
}

}  // namespace pumpecon

// lossline_summary.cpp -- the energy equation of the system summary.
//
// Glossary: see lossline_summary.h.

#include "lossline_summary.h"

#include "lossline_fittings.h"

namespace lossline {

float lossline_velocityHead(float Q, float D, float g) {
  float V = Q / (0.7854f * (D * D));
  return V * V / (2 * g);
}

float lossline_diameterAtPoint2(const LosslineState& st) {
  if (st.DA == "N" || st.DA == "n" || st.NS < 1) return st.seg[0].D;
  return st.seg[static_cast<size_t>(st.NS - 1)].D;
}

Summary lossline_summary(const LosslineState& st, float g) {
  Summary out;
  out.fittings = lossline_fittingLosses(st.typeTotal);
  out.total = out.fittings + st.sumPipes;
  out.D2 = lossline_diameterAtPoint2(st);
  out.VH1 = lossline_velocityHead(st.Q, st.seg[0].D, g);
  out.VH2 = lossline_velocityHead(st.Q, out.D2, g);
  out.P1 = st.P1;
  out.P2 = st.P2;
  if (st.point == 2) out.P2 = st.P1 + st.Z1 + out.VH1 - st.Z2 - out.VH2 - out.total;
  if (st.point == 1) out.P1 = st.P2 + st.Z2 + out.VH2 - st.Z1 - out.VH1 + out.total;
  return out;
}

}  // namespace lossline

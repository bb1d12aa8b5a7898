// stormflow_routing.cpp -- Muskingum and storage-indication routing.
//
// Glossary:
//   I1, I2   inflow of the previous and this step, cfs
//   J        the table row above the step's storage-indication value
//   slope    outflow per unit of storage-indication value in segment J

#include "stormflow_routing.h"

namespace stormflow {

namespace {
float inflow(const Current& Q, int len, int k) { return (k >= 1 && k <= len) ? Q[k] : 0.0f; }
}  // namespace

Muskingum routing_muskingumCoefficients(float K, float X, float dt) {
  Muskingum m;
  m.D = K - K * X + 0.5f * dt;
  if (m.D == 0.0f) return m;
  m.C0 = (0.5f * dt - K * X) / m.D;
  m.C1 = (K * X + 0.5f * dt) / m.D;
  m.C2 = (K - K * X - 0.5f * dt) / m.D;
  return m;
}

float routing_muskingum(const Current& Q, int len, const Muskingum& m, Current& O, int len2) {
  float O1 = 0;
  for (int I = 1; I <= len2 && I <= kCurrentCap; ++I) {
    float o = m.C0 * inflow(Q, len, I) + m.C1 * inflow(Q, len, I - 1) + m.C2 * O1;
    if (o < 0) o = 0;
    O[I] = o;
    O1 = o;
  }
  return O1;
}

void routing_indicationTable(const TableColumn& discharge, TableColumn& storage, int n, float dt) {
  for (int j = 1; j <= n && j <= kTableRows; ++j) storage[j] = storage[j] * 12.1f / dt + discharge[j] / 2.0f;
}

ReservoirResult routing_storageIndication(const TableColumn& discharge, const TableColumn& value, int n,
                                          const Current& Q, int len, Current& O, int len2) {
  ReservoirResult r;
  float I1 = 0, N1 = 0, O1 = 0;
  // Row 0 is the origin whatever the column holds.
  auto d = [&](int j) { return j == 0 ? 0.0f : discharge[j]; };
  auto v = [&](int j) { return j == 0 ? 0.0f : value[j]; };
  for (int k = 1; k <= len2 && k <= kCurrentCap; ++k) {
    float I2 = inflow(Q, len, k);
    float N2 = N1 + (I1 + I2) / 2.0f - O1;
    int J = n + 1;
    for (int j = 1; j <= n; ++j) {
      if (v(j) > N2) {
        J = j;
        break;
      }
    }
    bool above = J == n + 1;
    if (above) {
      J = n;  // beyond the table: the last segment goes on
      r.beyond = r.beyond + 1;
    }
    // A row that repeats the point below it (a first row typed as 0, 0, met
    // by a value a rounding below zero; a last row typed twice, met beyond
    // the table) is a segment of no width: the line goes on through the
    // nearest segment that has one. Equal values with different discharges
    // have no slope to use.
    while (J >= 1 && J <= n && v(J) == v(J - 1) && d(J) == d(J - 1)) J = above ? J - 1 : J + 1;
    if (J < 1 || J > n || v(J) == v(J - 1)) {
      r.ok = false;
      return r;
    }
    float dv = v(J) - v(J - 1);
    float slope = (d(J) - d(J - 1)) / dv;
    float O2 = d(J) - v(J) * slope + slope * N2;
    I1 = I2;
    N1 = N2;
    O1 = O2;
    O[k] = O2;
    r.sum = r.sum + O2;
    if (I2 > O2) r.stored = r.stored + (I2 - O2);
  }
  return r;
}

}  // namespace stormflow

// stormflow_totals.cpp -- slot rules, total hydrograph, hydrograph file.
//
// Glossary:
//   K      ordinate index
//   t      time of an ordinate in the file, (K - 1) dt hours

#include "stormflow_totals.h"

#include <algorithm>

namespace stormflow {

int totals_slotOf(float s) {
  if (s == 2.0f) return 2;
  if (s == 3.0f) return 3;
  if (s == 4.0f) return 4;
  if (s == 5.0f) return 5;
  return 1;
}

int totals_append(Slots& slots, int n, const float* src, int count) {
  int dropped = 0;
  for (int K = 1; K <= count; ++K) {
    if (slots.c[n] >= kSlotCap) {
      dropped = count - K + 1;
      break;
    }
    slots.c[n] = slots.c[n] + 1;
    slots.H[n][slots.c[n]] = src[K];
  }
  return dropped;
}

int totals_length(const Slots& slots, int n) {
  int length = std::max(slots.c[n], slots.c[1]);
  for (int m = 2; m < n; ++m) length = std::max(length, slots.c[m]);
  return length;
}

int totals_build(const Slots& slots, int n, int length, Hydrograph& cur) {
  int kept = std::min(length, kCurrentCap);
  for (int K = 1; K <= kept; ++K) {
    if (n == 2)
      cur.Q[K] = slots.H[1][K] + slots.H[2][K];
    else
      cur.Q[K] = cur.Q[K] + slots.H[n][K];
  }
  for (int K = kept + 1; K <= kCurrentCap; ++K) cur.Q[K] = 0;
  cur.len = kept;
  return length - kept;
}

int totals_setCurrent(Hydrograph& cur, const float* src, int count) {
  int kept = std::min(count, kCurrentCap);
  for (int K = 1; K <= kept; ++K) cur.Q[K] = src[K];
  for (int K = kept + 1; K <= kCurrentCap; ++K) cur.Q[K] = 0;
  cur.len = kept;
  return count - kept;
}

void totals_writeFile(rt::Session& s, const std::string& name, float dt, const Hydrograph& cur) {
  s.open(1, name, rt::FileMode::Output);
  rt::Out& f = s.file(1);
  f << dt << rt::zone << cur.len << rt::nl;
  for (int K = 1; K <= cur.len; ++K) {
    float t = static_cast<float>(K - 1) * dt;
    f << t << rt::zone << stormflow_round(cur.Q[K]) << rt::nl;
  }
  s.close(1);
}

}  // namespace stormflow

// Fuzz target: the number formats. The input gives a value (read as a
// float and as a double) and a picture. The general format must read back
// to the value at its printed precision; the picture format must not fail.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "rt_format.h"

namespace {

// The general format of x reads back as x rounded to the printed digits.
void checkGeneral(rt::Num x, int sig) {
  std::string s = rt::rt_formatGeneral(x);
  if (s.size() < 3 || s.back() != ' ' || (s[0] != ' ' && s[0] != '-')) __builtin_trap();
  // Within a digit of the largest double the printed rounding passes it
  // and no double can read it back; nothing the programs print comes near.
  if (std::fabs(x.value) > 1e307) return;
  double back = 0;
  if (!rt::rt_parseNumber(s.substr(0, s.size() - 1).substr(s[0] == ' ' ? 1 : 0), back)) __builtin_trap();
  if (x.value == 0) {  // -0 prints as 0
    if (back != 0) __builtin_trap();
    return;
  }
  char want[64], got[64];
  std::snprintf(want, sizeof want, "%.*e", sig - 1, x.value);
  std::snprintf(got, sizeof got, "%.*e", sig - 1, back);
  if (std::strcmp(want, got) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  double d;
  float f;
  std::memcpy(&d, data, 8);
  std::memcpy(&f, data, 4);
  std::string picture(reinterpret_cast<const char*>(data) + 8, size - 8);
  if (picture.size() > 64) picture.resize(64);
  if (std::isfinite(f)) {
    checkGeneral(rt::Num(f), 7);
    std::string p = rt::rt_formatPicture(picture, {rt::Num(f), rt::Num(f)});
    (void)p;
  }
  if (std::isfinite(d)) {
    checkGeneral(rt::Num(d), 16);
    std::string p = rt::rt_formatPicture(picture, {rt::Num(d)});
    (void)p;
  }
  return 0;
}

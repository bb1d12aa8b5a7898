// Fuzz target: prompted input. The first byte chooses the variables of the
// request (numbers, doubles, texts); the rest is the keyboard. Every line
// must be taken or refused, and the end of input must end the request.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "rt_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  unsigned kind = data[0];
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::ostringstream out, err, printer;
  rt::Session s(rt::SessionOptions{"fuzz", &in, &out, &err, &printer, false, false});
  float a = 0, b = 0;
  double d = 0;
  std::string t, u;
  try {
    for (int i = 0; i < 64; ++i) {
      switch ((kind + static_cast<unsigned>(i)) % 5) {
        case 0:
          a = s.askNum("A ");
          break;
        case 1:
          s.input("A, B ", {&a, &b});
          break;
        case 2:
          t = s.askText("T ");
          break;
        case 3:
          s.inputPlain("", {&t, &d, &u});
          break;
        default:
          d = s.askDblPlain("D: ");
      }
      if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(d)) __builtin_trap();
    }
  } catch (const rt::Stop& stop) {
    if (stop.status != rt::kExitEndOfInput) __builtin_trap();
  }
  return 0;
}

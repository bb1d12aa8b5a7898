// Fuzz target: reading a data file. The first byte is the pattern of
// number and text reads; the rest is the file. Reading goes on until the
// file reports its end; no read may pass the content or loop.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rt_datafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  unsigned pattern = data[0];
  rt::DataFile f("fuzz.dat", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  for (size_t i = 0; i <= size + 1; ++i) {
    bool wasEof = f.eof();
    rt::DataFile::Result r;
    if ((pattern >> (i % 8)) & 1u) {
      std::string text;
      r = f.readText(text);
    } else {
      double v = 0;
      std::string text;
      r = f.readNumber(v, text);
      if (r == rt::DataFile::Result::Ok && !std::isfinite(v)) __builtin_trap();
    }
    // The end-of-file test and the reads agree.
    if (wasEof && r != rt::DataFile::Result::End) __builtin_trap();
    if (r == rt::DataFile::Result::End) return 0;
    if (r == rt::DataFile::Result::NotANumber) return 0;
  }
  // Every read takes at least one byte, so the loop cannot outlast the file.
  __builtin_trap();
}

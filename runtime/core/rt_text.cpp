// rt_text.cpp -- rounding of reals used as integers; answer text helpers.

#include "rt_text.h"

#include <cmath>

namespace rt {

int rt_nearest(double x) {
  if (!(x > -2147483647.0 && x < 2147483647.0)) return x > 0 ? 2147483647 : -2147483647;
  return static_cast<int>(std::lround(x));
}

std::string rt_left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string rt_trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

std::string rt_xmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace rt

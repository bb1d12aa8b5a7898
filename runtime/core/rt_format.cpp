// rt_format.cpp -- the general number format and the picture format.
//
// Both work on the decimal digits of a number at its own precision
// (7 significant digits for single, 16 for double), so a single such as
// 2.675 is rounded as the 2.675 the user sees, not as its binary value.
//
// Glossary:
//   Digits     a decimal digit string d1 d2 ... with the value
//              0.d1d2... x 10^point
//   sig        significant digits of a precision (7 or 16)

#include "rt_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

int sigDigits(Precision p) { return p == Precision::Single ? 7 : 16; }

// |x| as decimal digits rounded to `sig` significant digits.
struct Digits {
  std::string d;  // no leading zeros; empty for zero
  int point = 0;  // value = 0.d x 10^point
};

Digits toDigits(double x, int sig) {
  Digits r;
  x = std::fabs(x);
  if (x == 0) return r;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", sig - 1, x);
  // buf: d.dddddde+XX
  std::string s(buf);
  size_t e = s.find('e');
  int exp10 = std::atoi(s.c_str() + e + 1);
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') r.d.push_back(s[i]);
  r.point = exp10 + 1;
  while (!r.d.empty() && r.d.back() == '0') r.d.pop_back();
  return r;
}

// Rounds the digits half away from zero so that `decimals` digits remain
// after the point.
void roundTo(Digits& g, int decimals) {
  int keep = g.point + decimals;  // digits kept
  if (keep >= static_cast<int>(g.d.size())) return;
  if (keep < 0) {
    g.d.clear();
    g.point = 0;
    return;
  }
  bool up = g.d[static_cast<size_t>(keep)] >= '5';
  g.d.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && g.d[static_cast<size_t>(i)] == '9') {
      g.d[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++g.d[static_cast<size_t>(i)];
    } else {
      g.d.insert(g.d.begin(), '1');
      ++g.point;
    }
  }
  while (!g.d.empty() && g.d.back() == '0') g.d.pop_back();
  if (g.d.empty()) g.point = 0;
}

char digitAt(const Digits& g, int i) {  // i-th digit, 0-based, zero beyond
  return (i >= 0 && i < static_cast<int>(g.d.size())) ? g.d[static_cast<size_t>(i)] : '0';
}

// Integer part and fraction of the digits with `decimals` places.
std::string integerPart(const Digits& g) {
  std::string s;
  for (int i = 0; i < g.point; ++i) s.push_back(digitAt(g, i));
  return s;  // empty when below 1
}
std::string fraction(const Digits& g, int decimals) {
  std::string s;
  for (int i = 0; i < decimals; ++i) s.push_back(digitAt(g, g.point + i));
  return s;
}

// A value that is not a number has no digits: it is named, so a check of
// the output sees it (the console and printer refuse it before this).
std::string notFiniteText(double v) { return v != v ? "NaN" : (v < 0 ? "-Inf" : "Inf"); }

std::string general(Num x) {
  if (!std::isfinite(x.value)) return notFiniteText(x.value);
  int sig = sigDigits(x.precision);
  Digits g = toDigits(x.value, sig);
  if (g.d.empty()) return "0";
  std::string out;
  if (x.value < 0) out = "-";
  int n = static_cast<int>(g.d.size());
  // Digits the fixed form needs: integer digits and fraction digits, or
  // the zeros after the point and the digits.
  int fixedDigits = g.point >= 0 ? std::max(n, g.point) : n - g.point;
  if (fixedDigits <= sig) {
    if (g.point > 0) {
      out += integerPart(g);
      if (n > g.point) out += "." + g.d.substr(static_cast<size_t>(g.point));
    } else {
      out += "." + std::string(static_cast<size_t>(-g.point), '0') + g.d;
    }
    return out;
  }
  out += g.d.substr(0, 1);
  if (n > 1) out += "." + g.d.substr(1);
  int e = g.point - 1;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%c%02d", x.precision == Precision::Single ? 'E' : 'D', e < 0 ? '-' : '+',
                std::abs(e));
  return out + buf;
}

struct Field {
  int intDigits = 0;  // '#' and ',' before the point
  int decimals = 0;
  bool point = false;
  bool group = false;
  char sign = 0;  // trailing '+' or '-', or 0
};

bool isFieldStart(std::string_view p, size_t i) {
  if (p[i] == '#') return true;
  return p[i] == '.' && i + 1 < p.size() && p[i + 1] == '#';
}

// Parses the field starting at i; returns the index after it.
size_t parseField(std::string_view p, size_t i, Field& f) {
  while (i < p.size() && (p[i] == '#' || (p[i] == ',' && f.intDigits > 0))) {
    if (p[i] == ',') f.group = true;
    ++f.intDigits;
    ++i;
  }
  if (i < p.size() && p[i] == '.') {
    f.point = true;
    ++i;
    while (i < p.size() && p[i] == '#') {
      ++f.decimals;
      ++i;
    }
  }
  if (i < p.size() && (p[i] == '+' || p[i] == '-')) {
    f.sign = p[i];
    ++i;
  }
  return i;
}

std::string grouped(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[static_cast<size_t>(i)]);
  }
  return out;
}

std::string formatOne(const Field& f, Num x) {
  if (!std::isfinite(x.value)) return notFiniteText(x.value);
  Digits g = toDigits(x.value, sigDigits(x.precision));
  roundTo(g, f.decimals);
  bool negative = x.value < 0 && !g.d.empty();
  std::string ip = integerPart(g);
  std::string frac = f.point ? "." + fraction(g, f.decimals) : "";
  bool zeroInt = ip.empty();
  if (f.group && !ip.empty()) ip = grouped(ip);
  std::string signText = (negative && f.sign == 0) ? "-" : "";
  std::string tail;
  if (f.sign == '+') tail = negative ? "-" : "+";
  if (f.sign == '-') tail = negative ? "-" : " ";

  std::string body;
  if (zeroInt) {
    // Below 1: a 0 before the point where the field has an integer place;
    // without room for it next to a minus sign the 0 is dropped.
    if (f.intDigits == 0)
      body = signText;
    else if (static_cast<int>(signText.size()) + 1 <= f.intDigits)
      body = signText + "0";
    else
      body = signText;
  } else {
    body = signText + ip;
  }
  if (static_cast<int>(body.size()) > f.intDigits || (f.intDigits == 0 && !signText.empty())) {
    // Too wide: '%' and the number in the field's decimals.
    std::string whole = signText + (zeroInt ? "0" : ip);
    return "%" + whole + frac + tail;
  }
  return std::string(static_cast<size_t>(f.intDigits) - body.size(), ' ') + body + frac + tail;
}

}  // namespace

std::string rt_formatGeneralBare(Num x) { return general(x); }

std::string rt_formatGeneral(Num x) {
  std::string s = general(x);
  if (s[0] != '-') s = " " + s;
  return s + " ";
}

std::string rt_formatField(std::string_view field, Num x) {
  Field f;
  parseField(field, 0, f);
  return formatOne(f, x);
}

std::string rt_formatPicture(std::string_view picture, const std::vector<Num>& values) {
  std::string out;
  size_t i = 0;
  size_t next = 0;  // next value
  bool anyField = false;
  for (size_t k = 0; k < picture.size(); ++k)
    if (isFieldStart(picture, k)) anyField = true;
  if (!anyField) {
    // No field at all: the picture is printed once, numbers in the
    // general format after it, so no value is lost.
    out = std::string(picture);
    for (const Num& v : values) out += rt_formatGeneral(v);
    return out;
  }
  while (true) {
    if (i >= picture.size()) {
      if (next >= values.size()) break;
      i = 0;  // fewer fields than numbers: start again
    }
    if (isFieldStart(picture, i)) {
      if (next >= values.size()) break;
      Field f;
      i = parseField(picture, i, f);
      out += formatOne(f, values[next++]);
    } else {
      out.push_back(picture[i++]);
    }
  }
  return out;
}

bool rt_parseNumber(std::string_view t, double& out) {
  size_t i = 0;
  std::string s;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) s.push_back(t[i++]);
  int mant = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    s.push_back(t[i++]);
    ++mant;
  }
  if (i < t.size() && t[i] == '.') {
    s.push_back(t[i++]);
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      s.push_back(t[i++]);
      ++mant;
    }
  }
  if (mant == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    s.push_back('e');
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) s.push_back(t[i++]);
    int ed = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      s.push_back(t[i++]);
      ++ed;
    }
    if (ed == 0) return false;
  }
  if (i != t.size()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace rt

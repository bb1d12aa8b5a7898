// rt_plot.cpp -- figures on PLplot's svg device.

#include "rt_plot.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "rt_text.h"

namespace rt {

namespace {

constexpr int kBlack = 15;
constexpr int kFirstSeriesColour = 1;
// Colours that stay apart in print and for most colour-blind readers.
constexpr int kPalette[][3] = {{0, 114, 178},  {213, 94, 0},  {0, 158, 115},   {204, 121, 167},
                               {86, 180, 233}, {230, 159, 0}, {120, 120, 120}, {0, 0, 0}};
constexpr int kPaletteSize = 8;
// The page in pixels and the plot's viewport on it (left, right, bottom,
// top as fractions), from which a shape's size in data units follows.
constexpr double kPageWidth = 960, kPageHeight = 640;
constexpr double kViewport[4] = {0.1, 0.95, 0.13, 0.9};
constexpr double kViewportY2Right = 0.88;
constexpr const char* kPointGlyph = "\u25CF";   // black circle
constexpr const char* kMarkerGlyph = "\u25C6";  // black diamond

// PLplot reads '#' as the start of an escape sequence.
std::string text(const std::string& s) {
  std::string out;
  for (char c : s) {
    out += c;
    if (c == '#') out += '#';
  }
  return out;
}

std::string heading(const Axis& a) { return text(a.unit.empty() ? a.label : a.label + " (" + a.unit + ")"); }

double place(const Axis& a, double v) {
  switch (a.scale) {
    case Scale::Log:
      return std::log10(v);
    case Scale::Probability:
      return rt_normalDeviate(1 - v);
    case Scale::Linear:
      break;
  }
  return v;
}

struct Range {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  void take(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool empty() const { return !(lo <= hi); }
};

// The window of an axis from the placed values: decades on a log axis,
// 99 % to 0.2 % at least on probability paper, a margin on a linear one.
Range window(const Axis& a, Range r, bool fromZero) {
  if (a.scale == Scale::Probability) {
    r.take(place(a, 0.99));
    r.take(place(a, 0.002));
    return Range{r.lo - 0.1, r.hi + 0.1};
  }
  if (r.empty()) r = Range{0, 1};
  if (a.scale == Scale::Log) return Range{std::floor(r.lo), std::max(std::ceil(r.hi), std::floor(r.lo) + 1)};
  if (fromZero) r.take(0);
  if (r.hi - r.lo <= 0) return Range{r.lo - 1, r.hi + 1};
  double pad = 0.05 * (r.hi - r.lo);
  return Range{r.lo == 0 ? 0 : r.lo - pad, r.hi + pad};
}

void probabilityAxis(const Range& xr) {
  // Tick marks and per-cent labels at the usual exceedance probabilities.
  static const double ps[] = {0.99, 0.95, 0.9, 0.8, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002};
  static const char* labels[] = {"99", "95", "90", "80", "50", "20", "10", "5", "2", "1", "0.5", "0.2"};
  for (size_t i = 0; i < sizeof ps / sizeof ps[0]; ++i) {
    double z = rt_normalDeviate(1 - ps[i]);
    if (z < xr.lo || z > xr.hi) continue;
    plmtex("b", 1.5, (z - xr.lo) / (xr.hi - xr.lo), 0.5, labels[i]);
  }
}

void probabilityTicks(const Range& xr, const Range& yr) {
  static const double ps[] = {0.99, 0.95, 0.9, 0.8, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002};
  pllsty(2);
  plcol0(kPaletteSize + 1);  // light grid
  for (double p : ps) {
    double z = rt_normalDeviate(1 - p);
    if (z < xr.lo || z > xr.hi) continue;
    pljoin(z, yr.lo, z, yr.hi);
  }
  pllsty(1);
}

void categoryAxis(const Axis& a, const Range& xr) {
  // Many names get smaller letters, so they stay apart.
  double n = static_cast<double>(a.categories.size());
  plschr(0, n > 8 ? std::max(0.5, 0.9 * 8 / n) : 0.9);
  for (size_t i = 0; i < a.categories.size(); ++i) {
    double x = static_cast<double>(i + 1);
    plmtex("b", 1.5, (x - xr.lo) / (xr.hi - xr.lo), 0.5, text(a.categories[i]).c_str());
  }
  plschr(0, 0.9);
}

struct PlotWindow {
  double xPerPixel, yPerPixel;
};

PlotWindow plotWindow(const Range& xw, const Range& yw, bool inverted) {
  double wPix = (kViewport[1] - kViewport[0]) * kPageWidth,
         hPix = (kViewport[3] - kViewport[2]) * kPageHeight;
  double dy = (yw.hi - yw.lo) / hPix;
  return PlotWindow{(xw.hi - xw.lo) / wPix, inverted ? -dy : dy};
}

// A filled dot (radius 4 px) or diamond (7 px) centred on (x, y).
void shape(double x, double y, bool diamond, const PlotWindow& w) {
  constexpr int kSides = 16;
  PLFLT sx[kSides], sy[kSides];
  int n = diamond ? 4 : kSides;
  double r = diamond ? 7 : 4;
  for (int i = 0; i < n; ++i) {
    double a = 2 * 3.14159265358979 * i / n;
    sx[i] = x + r * std::cos(a) * w.xPerPixel;
    sy[i] = y + r * std::sin(a) * w.yPerPixel;
  }
  plfill(n, sx, sy);
}

void bars(const std::vector<double>& x, const std::vector<double>& y, double width, double base) {
  for (size_t i = 0; i < x.size(); ++i) {
    PLFLT bx[4] = {x[i] - width / 2, x[i] - width / 2, x[i] + width / 2, x[i] + width / 2};
    PLFLT by[4] = {base, y[i], y[i], base};
    plfill(4, bx, by);
  }
}

double barWidth(const Series& s, const Axis& xa) {
  if (!xa.categories.empty()) return 0.6;
  std::vector<double> xs = s.x;
  std::sort(xs.begin(), xs.end());
  double gap = std::numeric_limits<double>::infinity();
  for (size_t i = 1; i < xs.size(); ++i)
    if (xs[i] > xs[i - 1]) gap = std::min(gap, xs[i] - xs[i - 1]);
  return std::isfinite(gap) ? 0.8 * gap : 0.8;
}

// The figure's title and the names of its series, written into the SVG as
// a title and metadata, for readers of the file and for checks.
bool addMetadata(const Figure& f, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string svg = ss.str();
  size_t end = svg.rfind("</svg>");
  if (!in || end == std::string::npos) return false;
  std::string meta =
      "<title>" + rt_xmlEscape(f.title) +
      "</title>\n<metadata>\n<flowbench:figure xmlns:flowbench=\"urn:flowbench:figure\" name=\"" +
      rt_xmlEscape(f.name) + "\">\n";
  for (const Series& s : f.series)
    meta += "<flowbench:series name=\"" + rt_xmlEscape(s.name) + "\" points=\"" +
            std::to_string(std::min(s.x.size(), s.y.size())) + "\"/>\n";
  meta += "</flowbench:figure>\n</metadata>\n";
  svg.insert(end, meta);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << svg;
  return static_cast<bool>(out);
}

// The place for the legend that the data cover least (a corner, else the
// middle of a side), so it hides as little as it can: the plot is cut into
// a grid, the cells that lines, points and bars pass through are marked,
// and the marked cells under a legend of the expected size are counted.
PLINT legendPlace(const Figure& f, const std::vector<std::vector<PLFLT>>& px,
                  const std::vector<std::vector<PLFLT>>& py, const Range& xw, const Range& yw,
                  const Range& y2w, int* covered = nullptr) {
  constexpr int kCells = 48;
  std::vector<char> used(kCells * kCells, 0);
  auto mark = [&](double u, double v) {
    if (u < 0 || u > 1 || v < 0 || v > 1) return;
    int i = std::min(kCells - 1, static_cast<int>(u * kCells)),
        j = std::min(kCells - 1, static_cast<int>(v * kCells));
    used[static_cast<size_t>(j * kCells + i)] = 1;
  };
  for (size_t k = 0; k < f.series.size(); ++k) {
    const Series& s = f.series[k];
    const Range& w = s.secondary ? y2w : yw;
    bool down = s.secondary && f.y2.inverted;
    auto at = [&](size_t i, double& u, double& v) {
      u = (px[k][i] - xw.lo) / (xw.hi - xw.lo);
      v = (py[k][i] - w.lo) / (w.hi - w.lo);
      if (down) v = 1 - v;
    };
    for (size_t i = 0; i < px[k].size(); ++i) {
      double u = 0, v = 0;
      at(i, u, v);
      if (s.style == Style::Bars) {
        double base = down ? 1.0 : 0.0, half = 0.4 / std::max<double>(1, static_cast<double>(px[k].size()));
        for (double t = std::min(v, base); t <= std::max(v, base); t += 0.5 / kCells)
          for (double du = -half; du <= half; du += 0.5 / kCells) mark(u + du, t);
      } else if ((s.style == Style::Line || s.style == Style::Dashed) && i > 0) {
        double u0 = 0, v0 = 0;
        at(i - 1, u0, v0);
        for (int t = 0; t <= 32; ++t) mark(u0 + (u - u0) * t / 32.0, v0 + (v - v0) * t / 32.0);
      } else {
        mark(u, v);
      }
    }
  }
  double lw = 0.45, lh = std::min(0.9, 0.06 + 0.07 * static_cast<double>(f.series.size()));
  // The four corners first, then the middles of the sides; u0, v0: the
  // lower left of the legend's box on the plot (0..1).
  struct Place {
    PLINT where;
    double u0, v0;
  };
  const Place places[8] = {{PL_POSITION_RIGHT | PL_POSITION_TOP, 1 - lw, 1 - lh},
                           {PL_POSITION_LEFT | PL_POSITION_TOP, 0, 1 - lh},
                           {PL_POSITION_RIGHT | PL_POSITION_BOTTOM, 1 - lw, 0},
                           {PL_POSITION_LEFT | PL_POSITION_BOTTOM, 0, 0},
                           {PL_POSITION_TOP, 0.5 - lw / 2, 1 - lh},
                           {PL_POSITION_BOTTOM, 0.5 - lw / 2, 0},
                           {PL_POSITION_RIGHT, 1 - lw, 0.5 - lh / 2},
                           {PL_POSITION_LEFT, 0, 0.5 - lh / 2}};
  int best = 0, bestCount = kCells * kCells + 1;
  for (int c = 0; c < 8; ++c) {
    int n = 0;
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i) {
        double u = (i + 0.5) / kCells, v = (j + 0.5) / kCells;
        bool in = u >= places[c].u0 && u <= places[c].u0 + lw && v >= places[c].v0 && v <= places[c].v0 + lh;
        if (in) n += used[static_cast<size_t>(j * kCells + i)];
      }
    if (n < bestCount) {
      best = c;
      bestCount = n;
    }
  }
  if (covered) *covered = bestCount;
  return places[best].where;
}

}  // namespace

double rt_normalDeviate(double q) {
  // Bisection on the normal distribution function: plain and exact enough
  // for placing an axis.
  double lo = -10, hi = 10;
  for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
    double mid = 0.5 * (lo + hi);
    if (0.5 * std::erfc(-mid / std::sqrt(2.0)) < q)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

std::string rt_plotSvg(const Figure& f, const std::string& path) {
  std::string problem = rt_figureProblem(f);
  if (!problem.empty()) return problem;

  // The placed values of each series, and the ranges of the three axes.
  std::vector<std::vector<PLFLT>> px(f.series.size()), py(f.series.size());
  Range xr, yr, y2r;
  bool hasY2 = false, barsOnY = false;
  for (size_t k = 0; k < f.series.size(); ++k) {
    const Series& s = f.series[k];
    const Axis& ya = s.secondary ? f.y2 : f.y;
    size_t n = std::min(s.x.size(), s.y.size());
    for (size_t i = 0; i < n; ++i) {
      px[k].push_back(place(f.x, s.x[i]));
      py[k].push_back(place(ya, s.y[i]));
      xr.take(px[k].back());
      (s.secondary ? y2r : yr).take(py[k].back());
    }
    hasY2 = hasY2 || s.secondary;
    barsOnY = barsOnY || (s.style == Style::Bars && !s.secondary);
  }
  if (!f.x.categories.empty()) xr = Range{0.5, static_cast<double>(f.x.categories.size()) + 0.5};
  Range xw = f.x.categories.empty() ? window(f.x, xr, false) : xr;
  // A linear x axis spans the data; a little more where points are drawn,
  // so none is cut in half by the frame.
  bool pointsDrawn = false;
  for (const Series& s : f.series)
    pointsDrawn = pointsDrawn || s.style == Style::Points || s.style == Style::Marker;
  if (f.x.scale == Scale::Linear && f.x.categories.empty() && !xr.empty()) {
    double pad = pointsDrawn ? 0.03 * (xr.hi - xr.lo) : 0;
    xw = Range{xr.lo - pad, xr.hi + pad};
  }
  if (xw.hi - xw.lo <= 0) xw = Range{xw.lo - 1, xw.hi + 1};
  // A linear axis starts at zero for bars, or where zero is near the data
  // anyway; heads of 80 to 140 ft get an axis of their own range.
  bool zeroNear = !yr.empty() && yr.lo >= 0 && yr.lo <= 0.35 * yr.hi;
  Range yw = window(f.y, yr, barsOnY || (f.y.scale == Scale::Linear && zeroNear));
  Range y2w = window(f.y2, y2r, true);
  if (hasY2 && f.y2.inverted) y2w = Range{0, 3 * y2w.hi};  // bars fill the top third
  // Bars that leave no corner free get headroom for the legend above them.
  int covered = 0;
  if (f.series.size() > 1 && barsOnY && f.y.scale == Scale::Linear) {
    legendPlace(f, px, py, xw, yw, y2w, &covered);
    if (covered > 0)
      yw.hi += (yw.hi - yw.lo) * std::min(0.9, 0.06 + 0.07 * static_cast<double>(f.series.size()));
  }

  plsdev("svg");
  plsfnam(path.c_str());
  plspage(0, 0, 960, 640, 0, 0);
  plscol0(0, 255, 255, 255);  // white background
  for (int i = 0; i < kPaletteSize; ++i)
    plscol0(kFirstSeriesColour + i, kPalette[i][0], kPalette[i][1], kPalette[i][2]);
  plscol0(kPaletteSize + 1, 200, 200, 200);
  plscol0(kBlack, 0, 0, 0);
  plinit();
  pladv(0);
  plschr(0, 0.9);
  plvpor(kViewport[0], hasY2 ? kViewportY2Right : kViewport[1], kViewport[2], kViewport[3]);

  plcol0(kBlack);
  plwind(xw.lo, xw.hi, yw.lo, yw.hi);
  std::string xopt = "bcst", yopt = "bcnstv";
  if (f.x.scale == Scale::Log) xopt += "l";
  if (f.y.scale == Scale::Log) yopt += "l";
  bool plainX = f.x.scale != Scale::Probability && f.x.categories.empty();
  if (plainX) xopt += "n";
  if (!plainX) xopt = "bc";
  if (hasY2) yopt.erase(yopt.find('c'), 1);
  // Up to six digits before an axis turns to a "x10^n" multiplier, so
  // depths of .49 read as decimals.
  plsxax(6, 0);
  plsyax(6, 0);
  plbox(xopt.c_str(), 0, 0, yopt.c_str(), 0, 0);
  if (f.x.scale == Scale::Probability) {
    probabilityTicks(xw, yw);
    plcol0(kBlack);
    probabilityAxis(xw);
  }
  if (!f.x.categories.empty()) categoryAxis(f.x, xw);
  // Probability paper is labelled in per cent, whatever the table holds.
  std::string xLabel =
      f.x.scale == Scale::Probability && f.x.unit.empty() ? text(f.x.label) + " (%)" : heading(f.x);
  pllab(xLabel.c_str(), heading(f.y).c_str(), text(f.title).c_str());
  if (f.x.scale == Scale::Probability) plmtex("b", 3.2, 1.0, 1.0, "");

  std::vector<PLINT> opts, lineColours, lineStyles, symbolColours, symbolNumbers, boxColours, boxPatterns;
  std::vector<PLFLT> lineWidths, symbolScales, boxScales, boxLineWidths;
  std::vector<std::string> names, symbols;
  for (size_t k = 0; k < f.series.size(); ++k) {
    const Series& s = f.series[k];
    int colour = kFirstSeriesColour + static_cast<int>(k % kPaletteSize);
    // Past the palette, lines come round again in other dash patterns;
    // a line of the right-hand axis is dashed, so it is told apart from
    // the left-hand one without the legend.
    PLINT style = s.style == Style::Dashed || (s.secondary && s.style == Style::Line) ? 2 : 1;
    if (k >= static_cast<size_t>(kPaletteSize)) style = static_cast<PLINT>(3 + (k / kPaletteSize) % 6);
    plwind(xw.lo, xw.hi, s.secondary ? (f.y2.inverted ? y2w.hi : y2w.lo) : yw.lo,
           s.secondary ? (f.y2.inverted ? y2w.lo : y2w.hi) : yw.hi);
    plcol0(colour);
    PLINT n = static_cast<PLINT>(px[k].size());
    PLINT opt = 0;
    switch (s.style) {
      case Style::Line:
      case Style::Dashed:
        pllsty(style);
        plwidth(2);
        if (n > 0) plline(n, px[k].data(), py[k].data());
        plwidth(1);
        pllsty(1);
        opt = PL_LEGEND_LINE;
        break;
      case Style::Points:
      case Style::Marker:
        // Filled shapes centred on the value (a text glyph would stand on
        // its baseline): a dot for a point, a diamond for a marked one, as
        // in the legend.
        for (PLINT i = 0; i < n; ++i)
          shape(px[k][static_cast<size_t>(i)], py[k][static_cast<size_t>(i)], s.style == Style::Marker,
                plotWindow(xw, s.secondary ? y2w : yw, s.secondary && f.y2.inverted));
        opt = PL_LEGEND_SYMBOL;
        break;
      case Style::Bars: {
        double base = s.secondary ? 0 : (f.y.scale == Scale::Log ? yw.lo : 0);
        std::vector<double> bx(px[k].begin(), px[k].end()), by(py[k].begin(), py[k].end());
        bars(bx, by, barWidth(s, f.x), base);
        opt = PL_LEGEND_COLOR_BOX;
        break;
      }
    }
    opts.push_back(opt);
    names.push_back(text(s.name));
    lineColours.push_back(colour);
    lineStyles.push_back(style);
    lineWidths.push_back(2);
    symbolColours.push_back(colour);
    symbolScales.push_back(s.style == Style::Marker ? 1.4 : 0.8);
    symbolNumbers.push_back(1);
    symbols.push_back(s.style == Style::Marker ? kMarkerGlyph : kPointGlyph);
    boxColours.push_back(colour);
    boxPatterns.push_back(0);
    boxScales.push_back(0.8);
    boxLineWidths.push_back(1);
  }
  if (hasY2) {
    plcol0(kBlack);
    plwind(xw.lo, xw.hi, f.y2.inverted ? y2w.hi : y2w.lo, f.y2.inverted ? y2w.lo : y2w.hi);
    plbox("", 0, 0, "cmstv", 0, 0);
    plmtex("r", 4.0, 0.5, 0.5, heading(f.y2).c_str());
  }
  if (f.series.size() > 1) {
    std::vector<const char*> textPtrs, symbolPtrs;
    for (const std::string& t : names) textPtrs.push_back(t.c_str());
    for (const std::string& t : symbols) symbolPtrs.push_back(t.c_str());
    std::vector<PLINT> textColours(names.size(), kBlack);
    plcol0(kBlack);
    PLFLT w = 0, h = 0;
    PLINT where = PL_POSITION_INSIDE | legendPlace(f, px, py, xw, yw, y2w);
    pllegend(&w, &h, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX, where, 0.02, 0.02, 0.06, 0, kBlack, 1, 0,
             0, static_cast<PLINT>(names.size()), opts.data(), 1.0, 0.8, 2.0, 0.0, textColours.data(),
             textPtrs.data(), boxColours.data(), boxPatterns.data(), boxScales.data(), boxLineWidths.data(),
             lineColours.data(), lineStyles.data(), lineWidths.data(), symbolColours.data(),
             symbolScales.data(), symbolNumbers.data(), symbolPtrs.data());
  }
  plend();
  if (!addMetadata(f, path)) return "the figure " + f.name + " could not be completed";
  return {};
}

}  // namespace rt

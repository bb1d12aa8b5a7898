// rt_plot.h -- a figure drawn as SVG with PLplot.
//
// Purpose: the only place that talks to the plotting library. It draws a
// Figure (rt_figure.h) on PLplot's svg device: axes with labels and units,
// log and normal-probability axes, lines, points, bars, a right-hand axis
// (bars hanging from the top), a legend, white background.
//
// Glossary:
//   deviate   the standard normal deviate z of 1 - p: where an exceedance
//             probability p stands on probability paper
#pragma once

#include <string>

#include "rt_figure.h"

namespace rt {

// Draws f into the file at path. Returns an empty text, or why it could not.
std::string rt_plotSvg(const Figure& f, const std::string& path);

// The standard normal deviate of a non-exceedance probability q (0 < q < 1).
double rt_normalDeviate(double q);

}  // namespace rt

// rt_figures.h -- writing the figures of a run (--figures DIR).
//
// Purpose: at the normal end of a run, each figure the program handed to
// Session::figure becomes DIR/NAME.csv and DIR/NAME.svg, all written aside
// and renamed into place together, or none. The drawing is done by the
// plotting module in a process of its own (flowbench-plot), so a program
// loads no plotting library unless figures are asked for.
//
// Glossary:
//   Drawer        draws one figure into an SVG file; returns "" or why not
//   plot program  flowbench-plot: FLOWBENCH_PLOT if set, else beside the
//                 running program, else the one of the build tree
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rt_figure.h"

namespace rt {

using Drawer = std::function<std::string(const Figure& f, const std::string& svgPath)>;

// The drawer that runs the plot program.
Drawer rt_plotProgram();

// Writes every figure into dir (created if missing). Returns "" or a
// message; on a failure no figure file is left.
std::string rt_writeFigures(const std::vector<Figure>& figures, const std::string& dir, const Drawer& draw);

}  // namespace rt

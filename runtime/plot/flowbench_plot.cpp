// flowbench_plot.cpp -- the plot program: draws one figure, given in its
// wire form, as SVG. Started by a program's runtime for --figures only, so
// that no program loads the plotting library otherwise.
//
//   flowbench-plot FIGURE-FILE SVG-FILE      status 0 drawn, 1 not

#include <fstream>
#include <iostream>
#include <sstream>

#include "rt_plot.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: flowbench-plot FIGURE-FILE SVG-FILE\n";
    return 64;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  rt::Figure f;
  if (!in || !rt::rt_figureDecode(text.str(), f)) {
    std::cerr << "flowbench-plot: " << argv[1] << " is not a figure\n";
    return 1;
  }
  std::string why = rt::rt_plotSvg(f, argv[2]);
  if (!why.empty()) {
    std::cerr << "flowbench-plot: " << why << "\n";
    return 1;
  }
  return 0;
}

// lossline -- friction and fitting losses of a series pipe system.
#include "lossline_report.h"

int main(int argc, char** argv) {
  return rt::rt_run(argc, argv, lossline::lossline_info, lossline::lossline_run);
}

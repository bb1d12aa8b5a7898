// lossline -- friction and fitting losses of a series pipe system.
#include "lossline_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, lossline::info, lossline::run); }

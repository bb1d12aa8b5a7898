// jumpdepth -- conjugate depth of a hydraulic jump in a trapezoidal channel.
#include "jumpdepth_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, jumpdepth::info, jumpdepth::run); }

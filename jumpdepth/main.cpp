// jumpdepth -- conjugate depth of a hydraulic jump in a trapezoidal channel.
#include "jump_dialog.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, jumpdepth::jump_info, jumpdepth::jump_run); }

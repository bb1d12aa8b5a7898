// loopflow -- pipe network flows by loop corrections, and junction heads.
#include "loopflow_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, loopflow::info, loopflow::run); }

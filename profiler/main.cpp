// profiler -- gradually varied flow profiles by the standard step method.
#include "profiler_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, profiler::info, profiler::run); }

// stormflow -- storm runoff of a chained drainage basin.
#include "stormflow_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, stormflow::info, stormflow::run); }

// spillflow -- flow over a side weir by the spatially varied flow equation.
#include "spillflow_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, spillflow::info, spillflow::run); }

// pumpecon -- economically optimal discharge of a well.
#include "pumpecon_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, pumpecon::info, pumpecon::run); }

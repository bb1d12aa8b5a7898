// pumpecon -- economically optimal discharge of a well.
#include "econ_dialog.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, pumpecon::econ_info, pumpecon::econ_run); }

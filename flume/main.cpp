// flume -- Parshall flume discharge.
#include "flume_dialog.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, flume::flume_info, flume::flume_run); }

// flume -- Parshall flume discharge.
#include "flume_dialog.h"
#include "flume_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, flume::info, flume::run); }

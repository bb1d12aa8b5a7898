// pumpfit -- step-drawdown analysis: the well-loss equation and the
// transmissivity from recovery data.
#include "pumpfit_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, pumpfit::info, pumpfit::run); }

// pumpfit -- step-drawdown analysis: the well-loss equation and the
// transmissivity from recovery data.
#include "pumpfit_dialog.h"

int main(int argc, char** argv) {
  return rt::rt_run(argc, argv, pumpfit::pumpfit_info, pumpfit::pumpfit_run);
}

// aquiferfit -- transmissivity and storativity from a constant-discharge
// aquifer test.
#include "aquiferfit_dialog.h"

int main(int argc, char** argv) {
  return rt::rt_run(argc, argv, aquiferfit::aquiferfit_info, aquiferfit::aquiferfit_run);
}

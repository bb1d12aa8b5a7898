// aquiferfit -- transmissivity and storativity from a constant-discharge
// aquifer test.
#include "aquiferfit_dialog.h"
#include "aquiferfit_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, aquiferfit::info, aquiferfit::run); }

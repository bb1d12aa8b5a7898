// spillflow -- flow over a side weir by the spatially varied flow equation.
#include "spillflow_dialog.h"

int main(int argc, char** argv) {
  return rt::rt_run(argc, argv, spillflow::spillflow_info, spillflow::spillflow_main);
}

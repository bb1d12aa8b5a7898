// loopflow -- pipe network flows by loop corrections, and junction heads.
#include "loopflow_dialog.h"

int main(int argc, char** argv) {
  return rt::rt_run(argc, argv, loopflow::loopflow_info, loopflow::loopflow_run);
}

// test -- the greeting program.
#include "test_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, test::info, test::run); }

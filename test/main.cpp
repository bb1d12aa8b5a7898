// test -- the greeting program.
#include "greeting.h"

int main(int argc, char** argv) {
  return rt::rt_run(argc, argv, greeting::greeting_info, greeting::greeting_run);
}

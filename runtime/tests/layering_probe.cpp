// Compiled against the core's include directory alone by the layering
// test, which expects it to fail: the console is out of a computation's
// reach.
#include "rt_session.h"

int main() { return 0; }

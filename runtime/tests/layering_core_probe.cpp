// The other half of the layering test: the core's headers compile on their
// own, so the refusal of rt_session.h is the layering and not a broken
// command.
#include "rt_datafile.h"
#include "rt_format.h"
#include "rt_outcome.h"
#include "rt_text.h"

int main() { return 0; }

// peakstat -- log-Pearson type III flood frequency analysis.
#include "peakstat_run.h"

int main(int argc, char** argv) { return rt::rt_run(argc, argv, peakstat::info, peakstat::run); }

// peakstat -- log-Pearson type III flood frequency analysis.
#include "peakstat_dialog.h"

int main(int argc, char** argv) {
  return rt::rt_run(argc, argv, peakstat::peakstat_info, peakstat::peakstat_run);
}

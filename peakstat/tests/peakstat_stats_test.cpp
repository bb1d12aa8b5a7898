#include "peakstat_stats.h"

#include <gtest/gtest.h>
TEST(X, Y) {}

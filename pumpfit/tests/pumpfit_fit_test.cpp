#include "pumpfit_fit.h"

#include <gtest/gtest.h>
TEST(X, Y) {}

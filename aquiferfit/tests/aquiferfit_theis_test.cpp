#include "aquiferfit_theis.h"

#include <gtest/gtest.h>
TEST(X, Y) {}

#include "spillflow_hydraulics.h"

#include <gtest/gtest.h>

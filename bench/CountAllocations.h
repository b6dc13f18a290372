// The number of allocations made by the program so far.
#pragma once

#include <cstddef>

std::size_t allocationsSoFar();

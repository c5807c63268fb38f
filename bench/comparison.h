#pragma once

#include "median_reporter.h"

// Prints the project's load and saves beside the peers' and the floors, then each speed goal
// with whether it holds.
void PrintComparison(const MedianReporter &medians);

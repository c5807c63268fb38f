#pragma once

#include "median_reporter.h"

// Prints the project's load and saves beside the peers' and the floors, then each speed goal
// with whether it holds.
void PrintComparison(const MedianReporter &medians);

// One goal's line: its measure against its limit, and whether it holds.
void PrintGoal(const char *goal, double measured, double limit);

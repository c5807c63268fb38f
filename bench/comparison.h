#pragma once

#include "median_reporter.h"

// Prints the project's load and saves beside the peers' and the floors, then each speed goal
// with whether it holds.
void PrintComparison(const MedianReporter &medians);

// One line of the goal list: the goal, its measure beside its limit, and whether it holds (a
// measure of 0 was not taken).
void PrintGoal(const char *goal, double measured, double limit);

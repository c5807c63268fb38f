#pragma once

#include "median_reporter.h"

// Prints the goal of the recovery copy: written while the user types, a full world's copy must
// not hold the window up for a frame.
void PrintRecoveryGoals(const MedianReporter &medians);

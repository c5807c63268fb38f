#pragma once

#include "median_reporter.h"

// The goals of the area check and the map layout, on the goal list.
void PrintAreaGoals(const MedianReporter &medians);

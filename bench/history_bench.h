#pragma once

#include "median_reporter.h"

// Prints the goals of undo's bookkeeping (a store, an undo and a redo with the history full) and
// the history's memory beside the rooms it holds.
void PrintHistoryGoals(const MedianReporter &medians);

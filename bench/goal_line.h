#pragma once

#include <string>

// A measure as the tables show it, "-" for one that was not taken (0).
std::string Number(double value, const char *format);

// The heading of the goal list.
void PrintGoalHeader();
// One line of the goal list: the goal, its measure beside its limit, and whether it holds (a
// measure of 0 was not taken).
void PrintGoal(const char *goal, double measured, double limit);

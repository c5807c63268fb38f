/*
 * Formats measures and prints the goal list in fixed columns, where a measure of zero or less
 * counts as not taken.
 */
#include "goal_line.h"

#include <cstdio>

std::string Number(double value, const char *format)
{
    if (value <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void PrintGoalHeader()
{
    std::printf("\n%-58s %8s %6s  %s\n", "goal", "measured", "limit", "verdict");
}

void PrintGoal(const char *goal, double measured, double limit)
{
    // The limit itself fails: 2.0 against 2 does not hold.
    const char *verdict = measured <= 0 ? "not measured" : measured < limit ? "holds" : "FAILS";
    std::printf("%-58s %8s %6.2f  %s\n", goal, Number(measured, "%.2f").c_str(), limit, verdict);
}

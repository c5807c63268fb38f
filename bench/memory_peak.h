#pragma once

// The option that makes world_bench a child that loads one file and reports its peak memory.
inline constexpr const char *LoadPeakOption = "--load-peak";

// As that child: loads the world file at `path`, then prints on standard output
// "peak BYTES tables BYTES" (the peak beyond what the process held before the load, and what the
// tables' texts hold of it) or "refused MESSAGE".
int ReportLoadPeak(const char *path);

// Writes the measured files, loads each in a fresh child process and prints its peak memory
// beside the bound of twice the file's size plus 32 bytes a line.
void PrintMemoryTable();

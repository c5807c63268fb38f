#pragma once

// The option that makes world_bench a child that loads one file and reports its peak memory.
inline constexpr const char *LoadPeakOption = "--load-peak";

// As that child: loads the world file at `path`, then prints on standard output
// "peak BYTES tables BYTES seconds SECONDS" (the peak beyond what the process held before the load,
// what the tables' texts hold of it, and the time the load took) or "refused MESSAGE".
int ReportLoadPeak(const char *path);

// Writes files of the shapes that once made a load or a save slow or large, just under the 16 MiB
// a load accepts, and a full world; loads each in a fresh child process and prints its time beside
// 1 s and its peak memory beside the bound of twice the file's size plus 32 bytes a line; times
// the save that empties the room of 20,000 duplicate sections; then the goal lines of all these.
void PrintMemoryTable();

#pragma once

#include <string>

// The path of `name` in ./bench-data, on the disk the program runs from: on a memory file system
// a flush costs nothing and the floor would not be a floor.
std::string BenchPath(const std::string &name);

#pragma once

#include <string>

// The path of `name` in ./bench-data, on the disk the program runs from: on a memory file system
// a flush costs nothing and the floor would not be a floor.
std::string BenchPath(const std::string &name);

// Waits until the file at `path` last changed more than two seconds ago. A load reads a file
// changed more recently twice, as its new bytes may still be landing (worldfile/profile_file.h);
// the file a user loads was saved before that.
void LetSettle(const std::string &path);

#pragma once

#include <string>
#include <vector>

// 2^`pairs` different names of lower-case letters that all have one 32-bit FNV-1a hash, as an
// index of an earlier build hashed names (ASCII letters in lower case): the sections or keys of a
// file shaped so that such an index compares every name with every other. Each name is one of two
// pieces, `pairs` times over, each pair two pieces that lead the hash from one state to the same.
std::vector<std::string> CollidingNames(int pairs);

#pragma once

#include <stdexcept>

namespace Module {

// A room number outside 0 to 99 was used to reach the room tables.
class RoomIndexError : public std::out_of_range
{
public:
    explicit RoomIndexError(long long n);
    long long number() const { return number_; }

private:
    long long number_;
};

} // namespace Module

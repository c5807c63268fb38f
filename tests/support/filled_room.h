#pragma once

#include "world/room.h"

// Room `n` with every field set to a value of its own and none left at its reset value, so that
// one comparison tells whole rooms apart after a reset, a transfer or a round trip. The flags are
// whole numbers a check box shows as they are; only the description holds a line break.
Module::Room FilledRoom(int n);

#pragma once

#include <cstdint>
#include <string>

namespace Module {

// The editor's state beside the room tables, for the whole life of the process.
inline std::string WorldFile;             // path last loaded or chosen for saving; "" for none
inline std::int16_t CurrentRoom = 0;      // the room shown in the window
inline std::string CurrentExit = "north"; // the direction word shown in the exit panel

} // namespace Module

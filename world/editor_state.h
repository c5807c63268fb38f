#pragma once

#include <cstdint>
#include <string>

namespace Module {

// The editor's state beside the room tables, for the whole life of the process. Only the area
// document sets it (area_document.h): it writes through `store`, everything else reads the names
// below.
namespace store {
inline std::string WorldFile;
inline std::int16_t CurrentRoom = 0;
inline std::string CurrentExit = "north";
} // namespace store

inline const std::string &WorldFile =
    store::WorldFile; // path last loaded or chosen for saving; "" for none
inline const std::int16_t &CurrentRoom = store::CurrentRoom; // the room shown in the window
inline const std::string &CurrentExit =
    store::CurrentExit; // the direction word shown in the exit panel

} // namespace Module

#pragma once

// What the editor tells its user after a load, a save or a walk that did not go as asked. Each
// gives at most one message, or none when there is nothing to tell.

#include "messages.h"
#include "worldfile/world_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

std::optional<messages::Message> LoadFailure(const std::string &path,
                                             const Module::LoadResult &result);
// A load that found no room with a title, and so changed nothing.
messages::Message NoRoomLoaded(const std::string &path);
std::optional<messages::Message> NotHeldExactly(const std::string &path,
                                                const Module::LoadResult &result);
// A failed save, or a save that went ahead but wrote values that will not read back whole.
std::optional<messages::Message> SaveOutcome(const std::string &path,
                                             const Module::SaveResult &result);

// What Replace in area did: `summary` ("Replaced 7 times in 5 rooms"), and the values it made
// that a save would not read back whole, listed as a save lists them.
messages::Message Replaced(const std::string &summary,
                           const std::vector<Module::FieldProblem> &problems);

// Asked before a save writes over a file whose bytes another program changed since this editor
// loaded or saved it.
messages::Message ChangedElsewhere(const std::string &path);

// A path of the core as the user reads it; the core holds the system's bytes.
QString PathText(const std::string &path);

// A walk through an exit whose loc names no room of the area. `target` is the loc rounded to a
// whole number, or empty when that number does not fit 16 bits.
messages::Message RefusedExit(std::string_view direction, int room, const std::string &loc,
                              std::optional<std::int16_t> target);

} // namespace reports

#pragma once

// An edit of the area worked out before it is made: the rooms it gives new contents, under the
// name Undo and Redo give it. The area document makes it as one step (area_document.h); the
// functions that work edits out take the area as a value, so that each is tested without the
// tables.

#include "room.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Module {

struct Edit
{
    std::string name;                                 // "Link both ways"
    std::vector<std::pair<std::int16_t, Room>> rooms; // each room with its new contents
    std::optional<std::int16_t> goTo;                 // where the editor goes once it is made
};

// What an edit asked of the editor comes to: made at once, made once the user agrees to
// `message`, refused for the reason `message` gives, or nothing to do, as `message` says.
struct EditPlan
{
    enum class Kind { Make, Ask, Refuse, Nothing };
    Kind kind = Kind::Refuse;
    std::string message;
    Edit edit; // for Make and Ask

    static EditPlan Refused(std::string reason) { return {Kind::Refuse, std::move(reason), {}}; }
};

} // namespace Module

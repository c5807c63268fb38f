#pragma once

// The note an editor keeps beside its recovery copy while it has a world file open (or holds
// unsaved work on the new area): which process it is, on which machine, since when, and which
// file. Another editor reads it to tell whether the file is open elsewhere, and whether the copy
// beside it still belongs to a running editor. A profile file of kept values (kept_values.h),
// one section "[Editor]".

#include "profile_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Module {

struct EditorNote
{
    std::int64_t process = 0;
    std::string host;
    std::string started; // when the process started, as the user reads it
    // What tells this process from a later one given the same number: the system's boot and the
    // process's start in clock ticks since that boot.
    std::string boot;
    std::uint64_t startTicks = 0;
    std::string worldFile; // "" for the new area

    bool operator==(const EditorNote &) const = default;
};

std::string EditorNoteText(const EditorNote &note);
// The note the text holds; nullopt for a text that is not one whole.
std::optional<EditorNote> EditorNoteFromText(std::string_view text);

// Replaces the note at `path` atomically.
profile::FileStatus WriteEditorNote(const std::string &path, const EditorNote &note);
// The note at `path`; none when there is none, or it cannot be read.
std::optional<EditorNote> ReadEditorNote(const std::string &path);

} // namespace Module

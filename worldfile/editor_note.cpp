/*
 * Turns an EditorNote into the text of a kept-values file and back, and writes or reads that file
 * through the profile layer. Writer and reader share the section name and must use the same six
 * keys, or a written note no longer reads back.
 */
#include "editor_note.h"

#include "kept_values.h"

namespace Module {

namespace {

constexpr std::string_view NoteSection = "Editor";

} // namespace

std::string EditorNoteText(const EditorNote &note)
{
    profile::KeptValuesWriter out;
    out.section(NoteSection);
    out.set("Process", std::to_string(note.process));
    out.set("Host", note.host);
    out.set("Started", note.started);
    out.set("Boot", note.boot);
    out.set("StartTicks", std::to_string(note.startTicks));
    out.set("WorldFile", note.worldFile);
    return out.bytes();
}

std::optional<EditorNote> EditorNoteFromText(std::string_view text)
{
    const profile::KeptValuesReader in(text);
    const auto process = in.number<std::int64_t>(NoteSection, "Process");
    const auto ticks = in.number<std::uint64_t>(NoteSection, "StartTicks");
    auto host = in.get(NoteSection, "Host");
    auto started = in.get(NoteSection, "Started");
    auto boot = in.get(NoteSection, "Boot");
    auto worldFile = in.get(NoteSection, "WorldFile");
    // A note counts only when all six values are present and both numbers parse; an empty world
    // file is still a value.
    if (!process || !ticks || !host || !started || !boot || !worldFile)
        return std::nullopt;
    // The order is that of the struct's members, so the ticks come after the boot.
    return EditorNote{*process,         std::move(*host), std::move(*started),
                      std::move(*boot), *ticks,           std::move(*worldFile)};
}

profile::FileStatus WriteEditorNote(const std::string &path, const EditorNote &note)
{
    return profile::ReplaceProfileFile(path, EditorNoteText(note), nullptr);
}

std::optional<EditorNote> ReadEditorNote(const std::string &path)
{
    const profile::FileContents file = profile::ReadProfileFile(path, "read");
    // A missing file and a failed read look the same to the caller.
    if (!file.status.ok() || !file.state.exists)
        return std::nullopt;
    return EditorNoteFromText(file.state.bytes.view());
}

} // namespace Module

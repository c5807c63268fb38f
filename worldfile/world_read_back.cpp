/*
 * Writes a room's values into the session and records in the caller's list those that would load
 * back changed. Texts go through readBack, which yields a value only when the stored text differs,
 * and Reason then turns that difference into a phrase. Problems carry the room number last given
 * to startRoom, so that call must come before the room's writes.
 */
#include "world_read_back.h"

#include "mod_ini.h"
#include "text_encoding.h"
#include "world_keys.h"

#include <cmath>

namespace Module {

namespace {

// ASCII on one line, short enough that even a quoted form keeps its last character: such a text
// reads back whole in whatever form the file holds it, and needs no read to show it.
bool SurelyReadsBack(std::string_view text)
{
    // The size counts bytes, which equal characters only because IsAscii must hold too.
    return text.size() < modINI::ReadLimit - 1 && !profile::HasLineBreak(text) &&
           textcode::IsAscii(text);
}

} // namespace

// Both references are kept, so the session and the list must outlive this object.
ReadBackCheck::ReadBackCheck(profile::ProfileSession &session, std::vector<FieldProblem> &problems)
    : session_(session)
    , problems_(problems)
{}

std::optional<std::string> ReadBackCheck::readBack(const std::string &section,
                                                   const std::string &key,
                                                   std::string_view text) const
{
    bool written = modINI::WriteINI(session_, section, key, text).ok();
    // The shortcut needs a successful write; after a failed one even a short ASCII text is read
    // and compared.
    if (written && SurelyReadsBack(text))
        return std::nullopt;
    std::string back = modINI::ReadINI(session_, section, key);
    if (back == text)
        return std::nullopt;
    return back;
}

// Expects a text already known to differ. The first cause found wins, so an overlong text with a
// line break is reported for the break alone.
std::string ReadBackCheck::Reason(std::string_view text, std::string_view readBack)
{
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "holds a line break, saved as a blank";
    if (text.find('\0') != std::string_view::npos)
        return "holds a NUL character, saved as a blank";
    std::string fileText = textcode::Cp1252FromUtf8(text);
    if (textcode::Utf8FromCp1252(fileText) != text)
        return "holds characters the file cannot store, saved as near letters or '?'";
    // Sizes are taken in Windows-1252, one byte per character, so "é" counts once, not twice as in
    // UTF-8: 300 characters cut to 254 give "254 of its 300".
    return "too long: reads back as " + std::to_string(textcode::Cp1252FromUtf8(readBack).size()) +
           " of its " + std::to_string(fileText.size()) + " characters";
}

void ReadBackCheck::writeText(const std::string &section, const std::string &key,
                              std::string_view text)
{
    if (std::optional<std::string> back = readBack(section, key, text))
        problems_.push_back({room_, key, Reason(text, *back)});
}

void ReadBackCheck::writeDescLine(const std::string &section, int line, std::string_view text)
{
    // The numbered key is used for the file only; the problem is filed under "Desc" with the line
    // number in its reason.
    if (std::optional<std::string> back = readBack(section, DescKey(line), text))
        problems_.push_back(
            {room_, "Desc", "line " + std::to_string(line) + " " + Reason(text, *back)});
}

void ReadBackCheck::noteDescLines(int lines)
{
    if (lines > DescLineLimit)
        problems_.push_back({room_, "Desc",
                             std::to_string(lines) + " lines, of which a load reads the first " +
                                 std::to_string(DescLineLimit)});
}

void ReadBackCheck::writeFlag(const std::string &section, const std::string &key, float value)
{
    modINI::WriteINI(session_, section, key, value);
    // Catches NaN and both infinities without a read-back; the value has been passed to the
    // session regardless.
    if (!std::isfinite(value))
        problems_.push_back({room_, key, "not a finite number; loads back as 0"});
}

} // namespace Module

#include "world_read_back.h"

#include "byte_scan.h"
#include "cp1252.h"
#include "mod_ini.h"
#include "world_file_keys.h"

#include <cmath>

namespace Module {

ReadBackCheck::ReadBackCheck(const std::string &path, std::vector<FieldProblem> &problems)
    : path_(path)
    , problems_(problems)
{}

// A plain value (ASCII, the same in the file's code page; one line) surely reads back whole in
// whatever form the file holds it (written now, or kept because it already read back the same,
// quoted or not) when it is short enough that even a quoted form keeps its last character. The one
// scan that finds it plain also spares the write its own passes over the value.
bool ReadBackCheck::writtenWhole(const std::string &section, std::string_view key,
                                 std::string_view text)
{
    bool plain = textcode::IsPlainLine(text);
    profile::FileStatus status = plain ? modINI::WritePlainINI(path_, section, key, text)
                                       : modINI::WriteINI(path_, section, key, text);
    if (status.ok() && plain && text.size() < modINI::ReadLimit - 1)
        return true;
    modINI::ReadINI(path_, section, key, readBack_);
    return readBack_ == text;
}

std::string ReadBackCheck::reason(std::string_view text) const
{
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "holds a line break, saved as a blank";
    if (text.find('\0') != std::string_view::npos)
        return "holds a NUL character, saved as a blank";
    if (!textcode::FitsCp1252(text))
        return "holds characters the file cannot store, saved as '?'";
    return "too long: reads back as " + std::to_string(textcode::Cp1252FromUtf8(readBack_).size()) +
           " of its " + std::to_string(textcode::Cp1252FromUtf8(text).size()) + " characters";
}

void ReadBackCheck::writeText(const std::string &section, std::string_view key,
                              std::string_view text)
{
    if (!writtenWhole(section, key, text))
        problems_.push_back({room_, std::string(key), reason(text)});
}

void ReadBackCheck::writeDescLine(const std::string &section, int line, std::string_view text)
{
    if (!writtenWhole(section, DescKey(line), text))
        problems_.push_back({room_, "Desc", "line " + std::to_string(line) + " " + reason(text)});
}

void ReadBackCheck::noteDescLines(int lines)
{
    if (lines > DescLineLimit)
        problems_.push_back({room_, "Desc",
                             std::to_string(lines) + " lines, of which a load reads the first " +
                                 std::to_string(DescLineLimit)});
}

void ReadBackCheck::writeFlag(const std::string &section, std::string_view key, float value)
{
    modINI::WriteINI(path_, section, key, value);
    if (!std::isfinite(value))
        problems_.push_back({room_, std::string(key), "not a finite number; loads back as 0"});
}

} // namespace Module

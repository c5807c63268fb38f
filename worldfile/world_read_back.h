#pragma once

#include "profile_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

// A field of a room that a load or a save could not carry over exactly.
struct FieldProblem
{
    int room = 0;       // room number 0..99
    std::string field;  // the file key of the field: "Title", "Desc", "North", "God", ...
    std::string reason; // one short phrase for the user: "longer than 254 characters", ...

    bool operator==(const FieldProblem &) const = default;
};

struct SaveResult
{
    bool ok = false;
    std::string error; // when !ok: names the path and the reason
    // When ok: the fields that were written as well as the format allows but will not load back as
    // they are (over 254 characters, more than 20 description lines, characters the file's code
    // page cannot hold, line breaks in a one-line value).
    std::vector<FieldProblem> notReadBackWhole;
    profile::FileState file; // when ok: the file as this save left it
};

struct LoadResult
{
    bool readable = true; // false when the file exists but could not be read
    std::string error;    // when !readable: names the path and the reason
    // Values that the tables cannot hold as the file has them (a level beyond 16 bits).
    std::vector<FieldProblem> notHeldExactly;
    profile::FileState file; // the file as this load read it
};

// Writes a room's values and reads each one back through the same reader the game uses, noting
// every field that will not load back as it is. Reading back is the one exact test: it covers the
// 254-character limit, the character lost by a quoted value of 254, characters Windows-1252
// cannot hold and line breaks that became blanks alike.
class ReadBackCheck
{
public:
    ReadBackCheck(const std::string &path, std::vector<FieldProblem> &problems);

    void startRoom(int n) { room_ = n; }
    void writeText(const std::string &section, const std::string &key, std::string_view text);
    void writeDescLine(const std::string &section, int line, std::string_view text);
    // A load reads only the first 20 lines.
    void noteDescLines(int lines);
    void writeFlag(const std::string &section, const std::string &key, float value);

private:
    // The text as it reads back, or nullopt when it surely reads back whole.
    std::optional<std::string> readBack(const std::string &section, const std::string &key,
                                        std::string_view text) const;
    static std::string Reason(std::string_view text, std::string_view readBack);

    const std::string &path_;
    std::vector<FieldProblem> &problems_;
    int room_ = 0;
};

} // namespace Module

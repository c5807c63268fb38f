#pragma once

// Part of the save alone (world_file.cpp); the results a caller sees are in world_results.h.

#include "world_results.h"

#include "profile_session.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

// Writes a room's values and reads each one back through the same reader the game uses, noting
// every field that will not load back as it is. Reading back is the one exact test: it covers the
// 254-character limit, the character lost by a quoted value of 254, characters Windows-1252
// cannot hold and line breaks that became blanks alike.
class ReadBackCheck
{
public:
    ReadBackCheck(profile::ProfileSession &session, std::vector<FieldProblem> &problems);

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

    profile::ProfileSession &session_;
    std::vector<FieldProblem> &problems_;
    int room_ = 0;
};

} // namespace Module

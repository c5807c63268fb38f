#pragma once

#include "world_file.h"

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
    ReadBackCheck(const std::string &path, std::vector<FieldProblem> &problems);

    void startRoom(int n) { room_ = n; }
    void writeText(const std::string &section, std::string_view key, std::string_view text);
    void writeDescLine(const std::string &section, int line, std::string_view text);
    // A load reads only the first 20 lines.
    void noteDescLines(int lines);
    void writeFlag(const std::string &section, std::string_view key, float value);

private:
    bool writtenWhole(const std::string &section, std::string_view key, std::string_view text);
    std::string reason(std::string_view text) const;

    const std::string &path_;
    std::vector<FieldProblem> &problems_;
    int room_ = 0;
    std::string readBack_;
};

} // namespace Module

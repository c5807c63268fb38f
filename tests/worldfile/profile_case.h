#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One recorded case of the platform's profile functions, one JSON object a line in data/*.jsonl;
// data/README.md says where the format is documented and how the cases bind our stand-in.
struct RecordedResult
{
    std::string op;
    std::optional<long> ret;
    std::optional<long> err;
    std::optional<std::string> val; // decoded
    std::optional<long> nulAtRet;
    std::optional<std::string> out;   // raw
    std::optional<std::string> bytes; // decoded
};

struct ProfileCase
{
    std::string id;
    std::optional<std::string> init; // decoded; nullopt: no file
    std::vector<std::string> ops;    // as recorded, escapes still in
    std::vector<RecordedResult> results;
    std::optional<std::string> final; // decoded; nullopt: no file
};

// The cases' one escape rule: \\ \s \t \r \n \0 \xHH \e.
std::string DecodeEscapes(std::string_view text);
// An argument: nullopt for \N (a NULL pointer), else decoded.
std::optional<std::string> DecodeArgument(std::string_view text);
// The op's word and arguments; the last argument is the rest of the line.
std::vector<std::string> SplitOp(const std::string &op);

// Every case of the file, in order. Throws std::runtime_error naming the file and the line when
// the file cannot be read or holds no case, or a line is not a case as recorded (not JSON, a
// member missing or of the wrong type): no case is ever skipped.
std::vector<ProfileCase> LoadProfileCases(const std::string &path);

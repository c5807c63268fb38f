/*
 * Turns a file of recorded cases, one JSON object a line, into ProfileCase values, and gives the
 * tests the means to take a recorded op apart. LoadProfileCases parses each line and hands it to
 * CaseOf, which hands each result to ResultOf; a parse, lookup or type error on the way down comes
 * out of LoadProfileCases as a std::runtime_error. Bytes pass two layers of escapes, JSON's own
 * and then DecodeEscapes. Ops stay encoded: a caller must run SplitOp first and decode each
 * argument after it, since a decoded blank would shift the split.
 */
#include "profile_case.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <map>
#include <stdexcept>

std::string DecodeEscapes(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        switch (c) {
        case 's':
            out += ' ';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case '0':
            out += '\0';
            break;
        // An argument of just \e decodes to the empty string, which is not the null that \N gives.
        case 'e':
            break;
        case 'x': {
            unsigned byte = 0;
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
            out += static_cast<char>(byte);
            // Moves to the second digit; the loop's own ++i then steps past it, so \x41z gives A
            // and then z.
            i += 2;
            break;
        }
        default:
            out += c; // "\\"
        }
    }
    return out;
}

std::optional<std::string> DecodeArgument(std::string_view text)
{
    // Tested before decoding, since DecodeEscapes would turn \N into the plain letter N.
    if (text == "\\N")
        return std::nullopt;
    return DecodeEscapes(text);
}

std::vector<std::string> SplitOp(const std::string &op)
{
    static const std::map<std::string, std::size_t> arguments{
        {"W", 3}, {"R", 2}, {"RX", 4}, {"FILE", 1}, {"INIT", 1}, {"EXISTS", 1},
    };
    std::vector<std::string> parts;
    std::size_t space = op.find(' ');
    parts.push_back(op.substr(0, space));
    auto count = arguments.find(parts[0]);
    std::size_t left = count == arguments.end() ? 0 : count->second;
    std::size_t at = space == std::string::npos ? op.size() : space + 1;
    for (; left > 0; --left) {
        // "W 0 Title  a b" gives "W", "0", "Title" and " a b": the last argument keeps its blanks.
        // An argument that is missing becomes "", so a known word has its full number of parts and
        // callers may index them.
        std::size_t next = left == 1 ? std::string::npos : op.find(' ', at);
        parts.push_back(op.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next == std::string::npos ? op.size() : next + 1;
    }
    return parts;
}

namespace {

using nlohmann::json;

// A member that an op may leave out (a read's value, a write's error); present, it must be a T.
template <typename T>
std::optional<T> Optional(const json &object, const char *name)
{
    auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    return found->get<T>();
}

// Escaped bytes that an op may leave out (a write has no value), decoded.
std::optional<std::string> OptionalBytes(const json &object, const char *name)
{
    std::optional<std::string> escaped = Optional<std::string>(object, name);
    if (!escaped)
        return std::nullopt;
    return DecodeEscapes(*escaped);
}

// A file's bytes, which every case records: null stands for no file.
std::optional<std::string> RecordedFile(const json &object, const char *name)
{
    // at() throws when the member is missing, so a forgotten one is not taken for "no file".
    const json &value = object.at(name);
    if (value.is_null())
        return std::nullopt;
    return DecodeEscapes(value.get<std::string>());
}

RecordedResult ResultOf(const json &value)
{
    RecordedResult result;
    result.op = value.at("op").get<std::string>();
    result.ret = Optional<long>(value, "ret");
    result.err = Optional<long>(value, "err");
    result.val = OptionalBytes(value, "val");
    result.nulAtRet = Optional<long>(value, "nul_at_ret");
    result.out = Optional<std::string>(value, "out");
    result.bytes = OptionalBytes(value, "bytes");
    return result;
}

ProfileCase CaseOf(const json &value)
{
    ProfileCase recorded;
    recorded.id = value.at("id").get<std::string>();
    recorded.init = RecordedFile(value, "init");
    recorded.ops = value.at("ops").get<std::vector<std::string>>();
    for (const json &result : value.at("results"))
        recorded.results.push_back(ResultOf(result));
    recorded.final = RecordedFile(value, "final");
    return recorded;
}

} // namespace

std::vector<ProfileCase> LoadProfileCases(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<ProfileCase> cases;
    int number = 0;
    // An empty line is an error too, because the parser refuses empty text.
    for (std::string line; std::getline(in, line);) {
        ++number;
        try {
            cases.push_back(CaseOf(json::parse(line)));
        } catch (const json::exception &error) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    if (cases.empty())
        throw std::runtime_error(path + " holds no case");
    return cases;
}

#include "profile_case.h"

#include "json_value.h"

#include <charconv>
#include <fstream>
#include <map>

std::string DecodeEscapes(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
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
        case 'e':
            break;
        case 'x': {
            unsigned byte = 0;
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
            out += static_cast<char>(byte);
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
    if (text == "\\N")
        return std::nullopt;
    return DecodeEscapes(text);
}

std::vector<std::string> SplitOp(const std::string &op)
{
    static const std::map<std::string, std::size_t> arguments{
        {"W", 3}, {"R", 2}, {"RX", 4}, {"FILE", 1}, {"INIT", 1}, {"EXISTS", 1}, {"CASE", 1},
    };
    std::vector<std::string> parts;
    std::size_t space = op.find(' ');
    parts.push_back(op.substr(0, space));
    auto count = arguments.find(parts[0]);
    std::size_t left = count == arguments.end() ? 0 : count->second;
    std::size_t at = space == std::string::npos ? op.size() : space + 1;
    for (; left > 0; --left) {
        std::size_t next = left == 1 ? std::string::npos : op.find(' ', at);
        parts.push_back(op.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next == std::string::npos ? op.size() : next + 1;
    }
    return parts;
}

namespace {

std::optional<std::string> OptionalBytes(const testing_json::Value &value)
{
    if (value.isNull())
        return std::nullopt;
    return DecodeEscapes(value.text);
}

std::optional<long> OptionalNumber(const testing_json::Value &value)
{
    if (value.kind != testing_json::Value::Kind::Number)
        return std::nullopt;
    return static_cast<long>(value.number);
}

RecordedResult ResultOf(const testing_json::Value &value)
{
    RecordedResult result;
    result.op = value["op"].text;
    result.ret = OptionalNumber(value["ret"]);
    result.err = OptionalNumber(value["err"]);
    result.val = OptionalBytes(value["val"]);
    result.nulAtRet = OptionalNumber(value["nul_at_ret"]);
    if (!value["out"].isNull())
        result.out = value["out"].text;
    result.bytes = OptionalBytes(value["bytes"]);
    return result;
}

} // namespace

std::vector<ProfileCase> LoadProfileCases(const std::string &path)
{
    std::vector<ProfileCase> cases;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::optional<testing_json::Value> value = testing_json::Parse(line);
        if (!value)
            continue;
        ProfileCase &recorded = cases.emplace_back();
        recorded.id = (*value)["id"].text;
        recorded.init = OptionalBytes((*value)["init"]);
        for (const testing_json::Value &op : (*value)["ops"].items)
            recorded.ops.push_back(op.text);
        for (const testing_json::Value &result : (*value)["results"].items)
            recorded.results.push_back(ResultOf(result));
        recorded.final = OptionalBytes((*value)["final"]);
    }
    return cases;
}

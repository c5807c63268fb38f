#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Just enough JSON for the recorded profile cases: one object per line, strings, numbers, null,
// arrays and objects.
namespace testing_json {

struct Value
{
    enum class Kind { Null, Number, String, Array, Object } kind = Kind::Null;
    double number = 0;
    std::string text;
    std::vector<Value> items;
    std::map<std::string, Value> members;

    bool isNull() const { return kind == Kind::Null; }
    // The member, or a null value when it is missing.
    const Value &operator[](const std::string &name) const;
};

// The value of one line; nullopt when it is not valid JSON.
std::optional<Value> Parse(std::string_view line);

} // namespace testing_json

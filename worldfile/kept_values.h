#pragma once

// The files the editor keeps of its own beside the world files (the recovery copy, the note of the
// editor that has a file open) are profile files too, in the syntax of profile_syntax.h. Unlike a
// world file they must give back exactly what was put in, whatever its length, its line breaks or
// its blanks: each value is written escaped onto one line, and read back whole.

#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace profile {

// The value on one line: a backslash doubled, CR as "\r", LF as "\n", every other control
// character as "\xHH". Any other bytes, UTF-8 included, pass through as they are.
std::string EscapedValue(std::string_view value);
// The inverse; nullopt for a text that EscapedValue never gives.
std::optional<std::string> UnescapedValue(std::string_view text);

// A new file of kept values, section by section, in the order they are added.
class KeptValuesWriter
{
public:
    void section(std::string_view name);
    // A key of the section added last.
    void set(std::string_view key, std::string_view value);
    const std::string &bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The values of a file that KeptValuesWriter wrote, found as the profile reader finds them: names
// in any ASCII case, the first of a name winning.
class KeptValuesReader
{
public:
    explicit KeptValuesReader(std::string_view bytes);

    bool hasSection(std::string_view section) const;
    // The value, or nullopt when the key is missing or holds what no writer wrote.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // The value as a number written in full (std::from_chars), or nullopt.
    template <typename Number>
    std::optional<Number> number(std::string_view section, std::string_view key) const
    {
        const std::optional<std::string> text = get(section, key);
        Number number{};
        if (!text)
            return std::nullopt;
        const char *end = text->data() + text->size();
        const auto read = std::from_chars(text->data(), end, number);
        if (read.ec != std::errc() || read.ptr != end)
            return std::nullopt;
        return number;
    }

private:
    std::map<std::string, std::string, std::less<>> values_; // by "section\nkey", in lower case
    std::set<std::string, std::less<>> sections_;            // in lower case
};

} // namespace profile

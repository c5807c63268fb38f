/*
 * Turns values of any bytes into single-line text and back, and keeps them as profile lines that
 * are looked up by section and key. The writer escapes a value first and then quotes it if need
 * be; the reader undoes this in reverse, dropping the quotes while it parses and the escapes only
 * when get() is called. Writer and reader share no state: the bytes of the one are the input of
 * the other. Names are lower-cased both when stored and when looked up, so their ASCII case does
 * not matter.
 */
#include "kept_values.h"

#include "profile_syntax.h"

#include <algorithm>
#include <charconv>

namespace profile {

namespace {

// Takes the byte unsigned: as a signed char, a UTF-8 byte such as 0xC3 would be negative, count as
// less than 0x20 and be escaped.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

constexpr char HexDigits[] = "0123456789ABCDEF";

std::string Lower(std::string_view name)
{
    std::string lower(name);
    for (char &c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// The map key of a value. Names parsed from a file hold no LF, since lines are split there, so the
// separator keeps section "a" with key "bc" apart from section "ab" with key "c".
std::string Place(std::string_view section, std::string_view key)
{
    return Lower(section) + '\n' + Lower(key);
}

bool NeedsEscape(char c)
{
    return c == '\\' || IsControl(static_cast<unsigned char>(c));
}

} // namespace

std::string EscapedValue(std::string_view value)
{
    std::string text;
    text.reserve(value.size());
    while (!value.empty()) {
        // Most values need no escape at all: what does not goes in whole.
        const auto plain = std::ranges::find_if(value, NeedsEscape);
        text.append(value.begin(), plain);
        value.remove_prefix(static_cast<std::size_t>(plain - value.begin()));
        if (value.empty())
            break;
        // A backslash or a control byte. One without a short form goes out as two hex digits: a
        // tab (0x09) becomes "\x09".
        const char c = value.front();
        value.remove_prefix(1);
        if (c == '\\')
            text += "\\\\";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else
            text.append("\\x")
                .append(1, HexDigits[static_cast<unsigned char>(c) >> 4])
                .append(1, HexDigits[c & 0xF]);
    }
    return text;
}

std::optional<std::string> UnescapedValue(std::string_view text)
{
    std::string value;
    value.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            value += text[at];
            continue;
        }
        const std::string_view escape = text.substr(at + 1);
        if (escape.starts_with('\\'))
            value += '\\';
        else if (escape.starts_with('r'))
            value += '\r';
        else if (escape.starts_with('n'))
            value += '\n';
        else if (escape.starts_with('x') && escape.size() >= 3) {
            // Both digits must be taken: "\x1F" gives 31, while "\x1G" stops after one digit and
            // the whole text is refused.
            unsigned byte = 0;
            const char *digits = escape.data() + 1;
            if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
                return std::nullopt;
            value += static_cast<char>(byte);
            // Skips the two digits; the step below skips the letter and the loop's own step the
            // backslash, four characters in all for "\x1F".
            at += 2;
        } else
            return std::nullopt;
        ++at;
    }
    return value;
}

void KeptValuesWriter::section(std::string_view name)
{
    bytes_.append("[").append(name).append("]\r\n");
}

// A value with a blank at an end, or quoted already, goes in one more pair of quotes, as a world
// file's value does, so that the reader's trimming takes nothing of it.
void KeptValuesWriter::set(std::string_view key, std::string_view value)
{
    std::string text = EscapedValue(value);
    if (NeedsQuotes(text))
        text = '"' + text + '"';
    bytes_.append(key).append("=").append(text).append("\r\n");
}

KeptValuesReader::KeptValuesReader(std::string_view bytes)
{
    std::string section;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const LineSyntax syntax = ReadLine(line);
        if (syntax.kind == LineKind::Header) {
            section = Lower(syntax.name);
            sections_.insert(section);
        } else if (syntax.kind == LineKind::Entry) {
            std::string_view value = syntax.value;
            if (IsQuoted(value))
                value = value.substr(1, value.size() - 2);
            // emplace leaves an earlier value of the same name alone, so the first wins. The text
            // is stored still escaped, so a malformed escape costs only its own key, in get(), and
            // not the rest of the file.
            values_.emplace(section + '\n' + Lower(syntax.name), std::string(value));
        }
    }
}

bool KeptValuesReader::hasSection(std::string_view section) const
{
    return sections_.contains(Lower(section));
}

std::optional<std::string> KeptValuesReader::get(std::string_view section,
                                                 std::string_view key) const
{
    const auto found = values_.find(Place(section, key));
    if (found == values_.end())
        return std::nullopt;
    return UnescapedValue(found->second);
}

} // namespace profile

#include "profile_syntax.h"

#include <cstring>

namespace profile {

namespace {

constexpr unsigned char LowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    return TrimTrailingBlanks(text.substr(begin));
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string_view ClipEntry(std::string_view value, std::size_t size)
{
    if (size == 0)
        return {};
    bool quoted = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    if (!quoted)
        return value.substr(0, size - 1);
    std::string_view inner = value.substr(1);
    std::string_view copied = inner.substr(0, size - 1);
    if (size >= inner.size() && !copied.empty())
        copied.remove_suffix(1);
    return copied;
}

bool NeedsQuotes(std::string_view value)
{
    if (value.empty())
        return false;
    return IsBlank(value.front()) || IsBlank(value.back()) || IsQuote(value.front()) ||
           IsQuote(value.back());
}

ParsedLine ParseLine(std::string_view content)
{
    if (const void *nul = std::memchr(content.data(), '\0', content.size()))
        content = content.substr(0, static_cast<const char *>(nul) - content.data());
    return ParseVisibleLine(content);
}

ParsedLine ParseVisibleLine(std::string_view visible)
{
    std::string_view text = TrimBlanks(visible);
    if (text.empty())
        return {};
    if (text.front() == '[') {
        std::size_t close = text.rfind(']');
        if (close != std::string_view::npos)
            return {LineKind::Header, TrimBlanks(text.substr(1, close - 1)), {}};
    }
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {LineKind::Other, {}, {}};
    return {LineKind::Entry, TrimTrailingBlanks(text.substr(0, equals)),
            TrimBlanks(text.substr(equals + 1))};
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(static_cast<unsigned char>(a[i])) !=
            LowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::uint32_t NameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ LowerAscii(static_cast<unsigned char>(c))) * 16777619u;
    return hash;
}

} // namespace profile

#include "profile_syntax.h"

#include <cstring>

namespace profile {

namespace {

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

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

} // namespace profile

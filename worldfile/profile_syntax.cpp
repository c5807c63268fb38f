#include "profile_syntax.h"

#include <cstring>

namespace profile {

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

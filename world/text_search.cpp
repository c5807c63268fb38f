#include "text_search.h"

namespace Module {

namespace {

constexpr char32_t NoCharacter = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point whose UTF-8 form starts at `at`, or NoCharacter where the bytes are no UTF-8.
char32_t CodePointAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return lead;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return NoCharacter;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return NoCharacter;
        code = (code << 6) | (byte & 0x3F);
    }
    return code;
}

// The start of the character that ends just before `end`.
std::size_t StartOfCharacterBefore(std::string_view text, std::size_t end)
{
    std::size_t at = end - 1;
    while (at > 0 && end - at < 4 && IsContinuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

// Letters and digits as Windows-1252 texts hold them: ASCII, Latin-1's letters (not × and ÷), and
// the Latin letters beyond it (Œ, Š, Ž, Ÿ, ƒ among them). Punctuation beyond Latin-1, such as
// dashes, quotes and the euro sign, is no letter.
bool IsLetterOrDigit(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD7 && c != 0xF7;
    return c >= 0x100 && c <= 0x24F;
}

bool IsWholeWord(std::string_view text, std::size_t at, std::size_t length)
{
    if (at > 0 && IsLetterOrDigit(CodePointAt(text, StartOfCharacterBefore(text, at))))
        return false;
    const std::size_t end = at + length;
    return end >= text.size() || !IsLetterOrDigit(CodePointAt(text, end));
}

// The second byte of a two-byte capital beyond ASCII, made small, with its lead byte; each small
// letter has a two-byte form as well, so the length stays.
void FoldTwoByteLetter(char &lead, char &second)
{
    const auto l = static_cast<unsigned char>(lead);
    const auto s = static_cast<unsigned char>(second);
    if (l == 0xC3 && s >= 0x80 && s <= 0x9E && s != 0x97) { // À to Þ, not ×
        second = static_cast<char>(s + 0x20);
    } else if (l == 0xC5 && (s == 0x92 || s == 0xA0 || s == 0xBD)) { // Œ, Š, Ž
        second = static_cast<char>(s + 1);
    } else if (l == 0xC5 && s == 0xB8) { // Ÿ becomes ÿ, U+00FF
        lead = static_cast<char>(0xC3);
        second = static_cast<char>(0xBF);
    }
}

} // namespace

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        char &c = folded[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (i + 1 < folded.size())
            FoldTwoByteLetter(c, folded[i + 1]);
    }
    return folded;
}

std::vector<std::size_t> Occurrences(std::string_view text, std::string_view needle,
                                     FindOptions options)
{
    std::vector<std::size_t> found;
    if (needle.empty())
        return found;
    std::string foldedText;
    std::string foldedNeedle;
    if (!options.matchCase) {
        foldedText = FoldCase(text);
        foldedNeedle = FoldCase(needle);
    }
    const std::string_view haystack = options.matchCase ? text : foldedText;
    const std::string_view pin = options.matchCase ? needle : foldedNeedle;
    for (std::size_t at = haystack.find(pin); at != std::string_view::npos;
         at = haystack.find(pin, at)) {
        if (options.wholeWord && !IsWholeWord(text, at, pin.size())) {
            ++at;
            continue;
        }
        found.push_back(at);
        at += pin.size();
    }
    return found;
}

std::string_view WithoutEndBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return FoldCase(text).starts_with(FoldCase(start));
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    return FoldCase(text).find(FoldCase(part)) != std::string::npos;
}

} // namespace Module

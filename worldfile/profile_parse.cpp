// Parsing a profile file into lines and sections, once per read.

#include "profile_model.h"

#include "byte_scan.h"
#include "profile_model_parts.h"
#include "utf16.h"

#include <array>
#include <cstring>

namespace profile {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";

std::uint32_t Offset(std::string_view part, std::string_view store)
{
    return static_cast<std::uint32_t>(part.data() - store.data());
}

} // namespace

// The hashes of the keys seen so far in one section, as a bit each: a key whose bit is clear is
// surely the first of its name there.
class ProfileModel::SeenKeys
{
public:
    void clear() { bits_.fill(0); }
    // Sets the key's bit; whether it was set before.
    bool testAndSet(std::uint32_t hash)
    {
        std::uint64_t &word = bits_[(hash >> 6) % bits_.size()];
        std::uint64_t bit = std::uint64_t{1} << (hash & 63);
        bool seen = (word & bit) != 0;
        word |= bit;
        return seen;
    }

private:
    std::array<std::uint64_t, 64> bits_{};
};

namespace {

// How far back a key whose hash bit was taken is compared with the keys before it; beyond that it
// is left unmarked, and lookups of it go through the section's index.
constexpr std::uint32_t LongestCheck = 64;

} // namespace

void ProfileModel::parse()
{
    std::string_view all(original_.get(), originalSize_);
    encoding_ = FileEncoding::Ansi;
    textOffset_ = 0;
    if (all.starts_with(Utf8Bom)) {
        encoding_ = FileEncoding::Utf8WithBom;
        textOffset_ = Utf8Bom.size();
    } else if (all.starts_with(Utf16LeBom)) {
        encoding_ = FileEncoding::Utf16LeWithBom;
        decoded_ = textcode::Utf8FromUtf16Le(all.substr(Utf16LeBom.size()), oddTail_);
    }
    std::string_view text = this->text();
    lines_.clear();
    reserveLines(text.size() / 48 + 4);
    sections_.clear();
    sections_.emplace_back();
    SeenKeys seen;
    // Every byte but the line ends goes through a search, which notes whether it is below 0x80.
    unsigned char bytesSeen = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // One search finds where the visible part ends; past a NUL the line goes on to its end.
        std::size_t visibleEnd = textcode::FindBreakByte(text, pos, bytesSeen);
        std::size_t end = visibleEnd;
        while (end < text.size() && text[end] == '\0')
            end = textcode::FindBreakByte(text, end + 1, bytesSeen);
        std::uint8_t endSize = 0;
        if (end < text.size())
            endSize = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
        ParsedLine parsed = ParseVisibleLine(text.substr(pos, visibleEnd - pos));
        if (parsed.kind == LineKind::Header)
            openSection(seen);
        // Filled in place: a copy from the stack, written field by field and read back in wider
        // loads, would stall on each line.
        Line &line = lines_.emplace_back();
        line.begin = static_cast<std::uint32_t>(pos);
        line.size = static_cast<std::uint32_t>(end - pos);
        line.endSize = endSize;
        addParsedLine(line, parsed, seen);
        pos = end + endSize;
    }
    knownAscii_ = bytesSeen < 0x80;
    closeSection();
    indexSections();
}

// The section whose header is the next line.
void ProfileModel::openSection(SeenKeys &seen)
{
    closeSection();
    Section &section = sections_.emplace_back();
    section.header = static_cast<std::uint32_t>(lines_.size());
    section.first = section.header + 1;
    seen.clear();
}

// `line` is the last of lines_.
void ProfileModel::addParsedLine(Line &line, const ParsedLine &parsed, SeenKeys &seen)
{
    std::string_view text = this->text();
    line.kind = parsed.kind;
    if (parsed.kind == LineKind::Header) {
        line.nameBegin = Offset(parsed.name, text);
        line.nameSize = static_cast<std::uint32_t>(parsed.name.size());
    } else if (parsed.kind == LineKind::Entry) {
        line.nameBegin = Offset(parsed.name, text);
        line.nameSize = static_cast<std::uint32_t>(parsed.name.size());
        line.valueBegin = Offset(parsed.value, text);
        line.valueSize = static_cast<std::uint32_t>(parsed.value.size());
        line.nameHash = NameHash(parsed.name);
        line.firstOfKey = !seen.testAndSet(line.nameHash) || isFirstOfKey(line);
    }
}

bool ProfileModel::isFirstOfKey(const Line &line) const
{
    std::uint32_t first = sections_.back().first;
    auto count = static_cast<std::uint32_t>(lines_.size() - 1); // the lines before `line`
    if (count - first > LongestCheck)
        return false;
    std::string_view name = nameOf(line);
    for (std::uint32_t i = first; i < count; ++i) {
        const Line &before = lines_[i];
        if (before.kind == LineKind::Entry && before.nameHash == line.nameHash &&
            SameName(nameOf(before), name))
            return false;
    }
    return true;
}

void ProfileModel::closeSection()
{
    Section &section = sections_.back();
    section.end = static_cast<std::uint32_t>(lines_.size());
    section.insertAt = section.end;
    while (section.insertAt > section.first && lines_[section.insertAt - 1].kind == LineKind::Blank)
        --section.insertAt;
}

} // namespace profile

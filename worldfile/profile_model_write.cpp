// The writes of ProfileModel and its bytes out.

#include "profile_model.h"

#include "byte_scan.h"
#include "cp1252.h"
#include "profile_model_parts.h"
#include "utf16.h"

#include <cassert>

namespace profile {

namespace {

constexpr std::string_view NormalLineEnd = "\r\n";
constexpr std::size_t NewSectionKeys = 63;

bool BreaksLine(std::string_view text)
{
    return textcode::FindBreakByte(text) != text.size();
}

// The value as one line: a CR LF pair, a lone CR, a lone LF and a NUL each become one blank, which
// keeps the words apart and loses nothing else.
std::string SingleLine(std::string_view value)
{
    std::string line;
    line.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
            ++i;
        line += c == '\r' || c == '\n' || c == '\0' ? ' ' : c;
    }
    return line;
}

// Whether "key=value" reads back as this very key: not cut at an '=' inside the key, and not
// taken for a header, which a line starting with '[' is as soon as it holds a ']'.
bool EntryLineIsSafe(std::string_view key, std::string_view value)
{
    if (key.find('=') != std::string_view::npos)
        return false;
    return !key.starts_with('[') ||
           (key.find(']') == std::string_view::npos && value.find(']') == std::string_view::npos);
}

// Whether the reader takes `content`, written as key '=' value with the value quoted where
// NeedsQuotes says so, for an entry of exactly this key whose value ClipEntry gives back whole.
// The same outcome as parsing the line, decided from the few bytes that can change it: the key
// must survive the trimming and the split at the first '=' unchanged, and the line must not be
// taken for a header. The value part always reads back: a quoted value keeps its pair, an
// unquoted one has neither a blank nor a quote at its ends.
bool ReadsBackAsEntry(std::string_view key, std::string_view content)
{
    if (key.find('=') != std::string_view::npos)
        return false;
    if (!key.empty() && (IsBlank(key.front()) || IsBlank(key.back())))
        return false;
    return !key.starts_with('[') || content.find(']') == std::string_view::npos;
}

class ChunkList
{
public:
    explicit ChunkList(std::vector<std::string_view> &chunks)
        : chunks_(chunks)
    {}

    // Adjacent pieces of one store join into one chunk.
    void add(std::string_view piece)
    {
        if (piece.empty())
            return;
        if (!chunks_.empty() && chunks_.back().data() + chunks_.back().size() == piece.data())
            chunks_.back() =
                std::string_view(chunks_.back().data(), chunks_.back().size() + piece.size());
        else
            chunks_.push_back(piece);
    }

private:
    std::vector<std::string_view> &chunks_;
};

} // namespace

std::uint32_t ProfileModel::appendArenaLine(std::string_view key, std::string_view value)
{
    knownAscii_ = false;
    bool quoted = NeedsQuotes(value);
    std::size_t contentSize = key.size() + 1 + value.size() + (quoted ? 2 : 0);
    TextArena::Place place = arena_.open(contentSize + NormalLineEnd.size());
    arena_.append(key);
    arena_.append('=');
    if (quoted)
        arena_.append('"');
    arena_.append(value);
    if (quoted)
        arena_.append('"');
    std::string_view content = arena_.block(place.block).substr(place.offset);
    // The checks before this one make it hold; it stays as the last guard of the file's structure.
    if (!ReadsBackAsEntry(key, content)) {
        arena_.cutBack(place);
        return NoLine;
    }
    arena_.append(NormalLineEnd);
    Line line;
    line.store = place.block + 1;
    line.begin = place.offset;
    line.size = static_cast<std::uint32_t>(contentSize);
    line.nameBegin = place.offset;
    line.nameSize = static_cast<std::uint32_t>(key.size());
    line.valueBegin = static_cast<std::uint32_t>(place.offset + key.size() + 1);
    line.valueSize = static_cast<std::uint32_t>(contentSize - key.size() - 1);
    line.nameHash = NameHash(key);
    line.endSize = static_cast<std::uint8_t>(NormalLineEnd.size());
    line.kind = LineKind::Entry;
    growLinesForOneMore();
    lines_.push_back(line);
    return static_cast<std::uint32_t>(lines_.size() - 1);
}

std::uint32_t ProfileModel::newSection(std::string_view name)
{
    knownAscii_ = false;
    TextArena::Place place = arena_.open(name.size() + 2 + NormalLineEnd.size());
    Line header;
    header.store = place.block + 1;
    header.begin = place.offset;
    header.size = static_cast<std::uint32_t>(name.size() + 2);
    header.nameBegin = header.begin + 1;
    header.nameSize = static_cast<std::uint32_t>(name.size());
    header.endSize = static_cast<std::uint8_t>(NormalLineEnd.size());
    header.kind = LineKind::Header;
    arena_.append('[');
    arena_.append(name);
    arena_.append(']');
    arena_.append(NormalLineEnd);
    growLinesForOneMore();
    lines_.push_back(header);
    Section &section = sections_.emplace_back();
    section.header = static_cast<std::uint32_t>(lines_.size() - 1);
    // A new section is nearly always one that a save is about to fill: its list of added lines
    // and its key index start with room for a room's keys, instead of growing (and the index
    // being made anew) several times on the way.
    section.added.reserve(NewSectionKeys);
    section.keySlots.assign(SlotCountFor(NewSectionKeys), 0);
    section.keysIndexed = true;
    auto s = static_cast<std::uint32_t>(sections_.size() - 1);
    Index &index = *sectionIndex_;
    if ((index.count + 1) * 2 + 2 > index.slots.size()) {
        indexSections();
    } else {
        PutSlot(index.slots, NameHash(name), s);
        ++index.count;
    }
    return s;
}

bool ProfileModel::replaceEntry(std::uint32_t i, std::string_view value)
{
    std::uint32_t made = appendArenaLine(nameOf(lines_[i]), value);
    if (made == NoLine)
        return false;
    bool first = lines_[i].firstOfKey;
    lines_[i] = lines_[made];
    lines_[i].firstOfKey = first;
    lines_.pop_back();
    return true;
}

bool ProfileModel::addEntry(std::uint32_t s, std::string_view key, std::string_view value)
{
    std::uint32_t made = appendArenaLine(key, value);
    if (made == NoLine)
        return false;
    Section &section = sections_[s];
    section.added.push_back(made);
    if (section.keysIndexed) {
        if ((section.keyCount + 1) * 2 + 2 > section.keySlots.size()) {
            section.keysIndexed = false;
        } else {
            PutSlot(section.keySlots, lines_[made].nameHash, made);
            ++section.keyCount;
        }
    }
    return true;
}

Change ProfileModel::set(std::string_view section, std::string_view key, std::string_view value)
{
    return setFileValue(section, key, value, false);
}

Change ProfileModel::setPlain(std::string_view section, std::string_view key,
                              std::string_view value)
{
    assert(textcode::IsPlainLine(value));
    return setFileValue(section, key, value, true);
}

// A plain value is its own single line and the same text in every encoding a file may have.
Change ProfileModel::setFileValue(std::string_view section, std::string_view key,
                                  std::string_view value, bool valueIsPlain)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (BreaksLine(section) || BreaksLine(key))
        return Change::Refused;
    std::string sectionText, keyText, valueText, singleLine;
    std::string_view fileSection = toFileText(section, sectionText);
    std::string_view fileKey = toFileText(key, keyText);
    if (!valueIsPlain && BreaksLine(value)) {
        singleLine = SingleLine(value);
        value = singleLine;
    }
    std::string_view fileValue = valueIsPlain ? value : toFileText(value, valueText);
    auto s = findSection(fileSection);
    std::optional<std::uint32_t> entry;
    if (s)
        entry = findEntry(sections_[*s], fileKey);
    std::string_view storedKey = entry ? nameOf(lines_[*entry]) : fileKey;
    if (!EntryLineIsSafe(storedKey, fileValue))
        return Change::Refused;
    if (entry && ClipEntry(valueOf(lines_[*entry]), std::string_view::npos) == fileValue)
        return Change::Unchanged;
    if (!s)
        s = newSection(fileSection);
    bool written = entry ? replaceEntry(*entry, fileValue) : addEntry(*s, fileKey, fileValue);
    if (!written)
        return Change::Refused;
    changed_ = true;
    return Change::Changed;
}

Change ProfileModel::removeKey(std::string_view section, std::string_view key)
{
    std::string sectionText, keyText;
    auto s = findSection(toFileText(TrimBlanks(section), sectionText));
    if (!s)
        return Change::Unchanged;
    auto entry = findEntry(sections_[*s], toFileText(TrimBlanks(key), keyText));
    if (!entry)
        return Change::Unchanged;
    lines_[*entry].removed = true;
    sections_[*s].keysIndexed = false;
    changed_ = true;
    return Change::Changed;
}

Change ProfileModel::removeSection(std::string_view section)
{
    std::string sectionText;
    std::string_view name = toFileText(TrimBlanks(section), sectionText);
    auto s = findSection(name);
    if (!s)
        return Change::Unchanged;
    Section &found = sections_[*s];
    found.keysIndexed = false;
    if (*s != 0) {
        found.removed = true;
        indexSections();
        changed_ = true;
        return Change::Changed;
    }
    bool removedAny = false;
    auto remove = [&](std::uint32_t i) {
        removedAny = removedAny || !lines_[i].removed;
        lines_[i].removed = true;
    };
    for (std::uint32_t i = found.first; i < found.end; ++i)
        remove(i);
    for (std::uint32_t i : found.added)
        remove(i);
    changed_ = changed_ || removedAny;
    return removedAny ? Change::Changed : Change::Unchanged;
}

void ProfileModel::appendSerialized(std::vector<std::string_view> &chunks) const
{
    ChunkList list(chunks);
    bool lastLineOpen = false;
    auto emit = [&](std::uint32_t i) {
        const Line &line = lines_[i];
        if (line.removed)
            return;
        if (lastLineOpen) // a line that ended the file without a line end gets one
            list.add(NormalLineEnd);
        list.add(store(line).substr(line.begin, line.size + line.endSize));
        lastLineOpen = line.endSize == 0;
    };
    for (const Section &section : sections_) {
        if (section.removed)
            continue;
        if (section.header != NoLine)
            emit(section.header);
        for (std::uint32_t i = section.first; i < section.insertAt; ++i)
            emit(i);
        for (std::uint32_t i : section.added)
            emit(i);
        for (std::uint32_t i = section.insertAt; i < section.end; ++i)
            emit(i);
    }
}

std::vector<std::string_view> ProfileModel::chunks() const
{
    std::vector<std::string_view> chunks;
    std::string_view all(original_.get(), originalSize_);
    if (encoding_ == FileEncoding::Utf8WithBom)
        chunks.push_back(all.substr(0, textOffset_));
    appendSerialized(chunks);
    if (encoding_ != FileEncoding::Utf16LeWithBom)
        return chunks;
    std::string utf8;
    for (std::string_view chunk : chunks)
        utf8.append(chunk);
    utf16Out_ = all.substr(0, 2);
    utf16Out_ += textcode::Utf16LeFromUtf8(utf8);
    utf16Out_ += oddTail_;
    return {std::string_view(utf16Out_)};
}

std::string ProfileModel::bytes() const
{
    std::vector<std::string_view> pieces = chunks();
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    std::string out;
    out.reserve(size);
    for (std::string_view piece : pieces)
        out.append(piece);
    return out;
}

} // namespace profile

#include "profile_model.h"

#include "cp1252.h"
#include "name_table.h"
#include "profile_model_parts.h"
#include "utf16.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace profile {

ProfileModel::ProfileModel()
{
    parse();
}

ProfileModel::ProfileModel(std::string_view bytes)
    : original_(new char[bytes.size()])
    , originalSize_(bytes.size())
{
    std::memcpy(original_.get(), bytes.data(), bytes.size());
    parse();
}

ProfileModel::ProfileModel(std::unique_ptr<char[]> bytes, std::size_t size)
    : original_(std::move(bytes))
    , originalSize_(size)
{
    parse();
}

ProfileModel::ProfileModel(ProfileModel &&) noexcept = default;
ProfileModel &ProfileModel::operator=(ProfileModel &&) noexcept = default;
ProfileModel::~ProfileModel()
{
    keepSpareLines();
}

// The line table of a finished model, for the next one: a save's table of some hundred
// kilobytes would otherwise go back to the system with its model and be faulted in again by the
// next save. One table is kept, the largest, up to MaxLines lines. Only a model that needs at
// least MinLines takes it, so that the small models made and dropped on the way leave it alone.
struct ProfileModel::SpareLines
{
    static constexpr std::size_t MinLines = 256;
    static constexpr std::size_t MaxLines = 64 * 1024;
    std::mutex mutex;
    std::vector<Line> lines;
};

// Never destroyed, so that models of static objects may still finish after it would have been.
ProfileModel::SpareLines &ProfileModel::spareLines()
{
    static SpareLines *spare = new SpareLines;
    return *spare;
}

void ProfileModel::reserveLines(std::size_t count)
{
    if (count <= lines_.capacity())
        return;
    if (count >= SpareLines::MinLines) {
        SpareLines &spare = spareLines();
        std::lock_guard lock(spare.mutex);
        if (spare.lines.capacity() >= count) {
            spare.lines.assign(lines_.begin(), lines_.end());
            lines_.swap(spare.lines);
            std::vector<Line>().swap(spare.lines);
            return;
        }
    }
    lines_.reserve(count);
}

void ProfileModel::growLinesForOneMore()
{
    if (lines_.size() == lines_.capacity())
        reserveLines(std::max(lines_.capacity() * 2, SpareLines::MinLines));
}

void ProfileModel::keepSpareLines()
{
    SpareLines &spare = spareLines();
    std::lock_guard lock(spare.mutex);
    if (lines_.capacity() > spare.lines.capacity() && lines_.capacity() <= SpareLines::MaxLines) {
        lines_.clear();
        spare.lines.swap(lines_);
    }
}

void ProfileModel::indexSections()
{
    if (!sectionIndex_)
        sectionIndex_ = std::make_unique<Index>();
    Index &index = *sectionIndex_;
    index.slots.assign(SlotCountFor(sections_.size()), 0);
    index.count = 0;
    lastSection_ = 0;
    for (std::uint32_t s = 1; s < sections_.size(); ++s) {
        if (sections_[s].removed)
            continue;
        std::string_view name = nameOf(lines_[sections_[s].header]);
        if (name.empty() || findSection(name))
            continue;
        PutSlot(index.slots, NameHash(name), s);
        ++index.count;
    }
}

std::optional<std::uint32_t> ProfileModel::findSection(std::string_view name) const
{
    if (name.empty())
        return 0;
    if (lastSection_ != 0 && name == lastSectionName_)
        return lastSection_;
    std::optional<std::uint32_t> found =
        FindSlot(sectionIndex_->slots, NameHash(name), [&](std::uint32_t s) {
            return SameName(nameOf(lines_[sections_[s].header]), name);
        });
    if (found) {
        lastSectionName_.assign(name);
        lastSection_ = *found;
    }
    return found;
}

template <typename Visit>
void ProfileModel::forEachEntry(const Section &section, Visit &&visit) const
{
    auto offer = [&](std::uint32_t i) {
        const Line &line = lines_[i];
        return line.removed || line.kind != LineKind::Entry || visit(i);
    };
    for (std::uint32_t i = section.first; i < section.insertAt; ++i) {
        if (!offer(i))
            return;
    }
    for (std::uint32_t i : section.added) {
        if (!offer(i))
            return;
    }
}

void ProfileModel::indexKeys(const Section &section) const
{
    std::size_t count = 0;
    forEachEntry(section, [&](std::uint32_t) { return ++count, true; });
    // Room for as many keys again: a save that adds a room's keys one by one to a new section
    // would otherwise index it anew for every key past the first seven.
    section.keySlots.assign(SlotCountFor(count * 2), 0);
    section.keyCount = 0;
    forEachEntry(section, [&](std::uint32_t i) {
        std::string_view key = nameOf(lines_[i]);
        auto same = [&](std::uint32_t j) { return SameName(nameOf(lines_[j]), key); };
        if (!FindSlot(section.keySlots, lines_[i].nameHash, same)) {
            PutSlot(section.keySlots, lines_[i].nameHash, i);
            ++section.keyCount;
        }
        return true;
    });
    section.keysIndexed = true;
}

// How many lines that are no entries (comments, removed keys) the shortcut steps over.
constexpr std::uint32_t LongestStep = 4;

std::uint32_t ProfileModel::nextInFileOrder(const Section &section, std::string_view key) const
{
    std::uint32_t i = std::max(section.nextEntry, section.first);
    std::uint32_t stop = std::min(section.insertAt, i + LongestStep);
    for (; i < stop; ++i) {
        const Line &line = lines_[i];
        if (line.kind != LineKind::Entry || line.removed)
            continue;
        // Only the first line of a key may answer for it; a later duplicate goes to the index.
        if (line.firstOfKey && SameName(nameOf(line), key))
            return i;
        return NoLine;
    }
    return NoLine;
}

// Lines as plain numbers: an optional built on the stack and read back as one word costs a
// store-forwarding stall on every lookup of a load.
std::uint32_t ProfileModel::findEntryLine(const Section &section, std::string_view key) const
{
    std::uint32_t found = nextInFileOrder(section, key);
    if (found == NoLine) {
        if (!section.keysIndexed)
            indexKeys(section);
        found = FindSlot(section.keySlots, NameHash(key), [&](std::uint32_t i) {
                    return SameName(nameOf(lines_[i]), key);
                }).value_or(NoLine);
    }
    if (found != NoLine && found >= section.first && found < section.insertAt)
        section.nextEntry = found + 1;
    return found;
}

std::optional<std::uint32_t> ProfileModel::findEntry(const Section &section,
                                                     std::string_view key) const
{
    std::uint32_t found = findEntryLine(section, key);
    if (found == NoLine)
        return std::nullopt;
    return found;
}

std::string ProfileModel::fromFileText(std::string_view text) const
{
    if (encoding_ == FileEncoding::Ansi)
        return std::string(text);
    return textcode::Cp1252FromUtf8(text);
}

ProfileModel::FoundSection ProfileModel::findSectionNamed(std::string_view section) const
{
    std::string sectionText;
    FoundSection found;
    if (auto s = findSection(toFileText(TrimBlanks(section), sectionText))) {
        found.index_ = *s;
        found.found_ = true;
    }
    return found;
}

std::optional<std::string_view> ProfileModel::value(std::string_view section,
                                                    std::string_view key) const
{
    return value(findSectionNamed(section), key);
}

std::optional<std::string_view> ProfileModel::value(FoundSection section,
                                                    std::string_view key) const
{
    if (!section.found_)
        return std::nullopt;
    std::string keyText;
    std::uint32_t entry =
        findEntryLine(sections_[section.index_], toFileText(TrimBlanks(key), keyText));
    if (entry == NoLine)
        return std::nullopt;
    return entryValue(entry);
}

std::string_view ProfileModel::entryValue(std::uint32_t line) const
{
    std::string_view stored = valueOf(lines_[line]);
    if (encoding_ == FileEncoding::Ansi || knownAscii_)
        return stored;
    readScratch_ = textcode::Cp1252FromUtf8(stored);
    return std::string_view(readScratch_);
}

void ProfileModel::appendEntryUtf8(std::uint32_t line, std::size_t size, std::string &text) const
{
    std::string_view clipped = ClipEntry(entryValue(line), size);
    if (knownAscii_)
        text.append(clipped);
    else
        textcode::AppendUtf8FromCp1252(clipped, text);
}

// The entries in the order the key index takes them, so the first of each name wins as there.
void ProfileModel::findEntries(FoundSection section, const NameTable &names,
                               std::span<std::uint32_t> lines) const
{
    std::fill(lines.begin(), lines.end(), NoEntry);
    if (!section.found_)
        return;
    std::size_t left = names.distinctCount();
    std::uint32_t guess = 0;
    forEachEntry(sections_[section.index_], [&](std::uint32_t i) {
        const Line &line = lines_[i];
        std::uint32_t place = names.find(nameOf(line), line.nameHash, guess);
        if (place == NameTable::NoName)
            return true;
        guess = place + 1;
        if (lines[place] == NoEntry) {
            lines[place] = i;
            --left;
        }
        return left != 0;
    });
}

std::vector<std::string> ProfileModel::sectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t s = 1; s < sections_.size(); ++s) {
        std::string_view name = nameOf(lines_[sections_[s].header]);
        if (!sections_[s].removed && !name.empty())
            names.push_back(fromFileText(name));
    }
    return names;
}

std::vector<std::string> ProfileModel::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    std::string sectionText;
    if (auto s = findSection(toFileText(TrimBlanks(section), sectionText))) {
        forEachEntry(sections_[*s], [&](std::uint32_t i) {
            std::string_view name = nameOf(lines_[i]);
            if (name.empty())
                return false;
            if (name.front() != ';')
                names.push_back(fromFileText(name));
            return true;
        });
    }
    return names;
}

std::vector<std::string> ProfileModel::allKeys(std::string_view section) const
{
    std::vector<std::string> names;
    visitKeys(section, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

void ProfileModel::visitKeys(std::string_view section,
                             const std::function<void(std::string_view)> &visit) const
{
    std::string sectionText, nameText;
    auto s = findSection(toFileText(TrimBlanks(section), sectionText));
    if (!s)
        return;
    forEachEntry(sections_[*s], [&](std::uint32_t i) {
        std::string_view name = nameOf(lines_[i]);
        // An ASCII name is its own Windows-1252 form.
        if (encoding_ != FileEncoding::Ansi && !textcode::IsAscii(name)) {
            nameText = fromFileText(name);
            name = nameText;
        }
        visit(name);
        return true;
    });
}

bool ProfileModel::sectionIsBlank(std::string_view section) const
{
    std::string sectionText;
    auto s = findSection(toFileText(TrimBlanks(section), sectionText));
    if (!s)
        return false;
    const Section &found = sections_[*s];
    for (std::uint32_t i = found.first; i < found.end; ++i) {
        if (!lines_[i].removed && lines_[i].kind != LineKind::Blank)
            return false;
    }
    return std::all_of(found.added.begin(), found.added.end(),
                       [&](std::uint32_t i) { return lines_[i].removed; });
}

} // namespace profile

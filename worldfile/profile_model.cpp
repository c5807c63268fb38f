#include "profile_model.h"

#include "keyed_hash.h"
#include "text_encoding.h"

#include <algorithm>
#include <cstring>

namespace profile {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view NormalLineEnd = "\r\n";

// Where `c` is first found in text[from, to), or `to`; the bytes looked at are counted.
std::size_t Search(std::string_view text, char c, std::size_t from, std::size_t to, Work &work)
{
    if (from >= to)
        return to;
    const void *found = std::memchr(text.data() + from, c, to - from);
    std::size_t at =
        found ? static_cast<std::size_t>(static_cast<const char *>(found) - text.data()) : to;
    work.bytesSearched += at - from;
    return at;
}

// The ends of a text's lines, one after the other: CR LF, LF alone and CR alone each end a line.
// The next CR and the next LF are each searched for once and kept until the lines pass them, so
// that each byte is looked at once for each, whatever the mix of line ends.
class LineEnds
{
public:
    LineEnds(std::string_view text, Work &work)
        : text_(text)
        , work_(work)
        , cr_(Search(text, '\r', 0, text.size(), work))
        , lf_(Search(text, '\n', 0, text.size(), work))
    {}

    // Where the line that starts at `pos` ends, and the size of its line end (0 at the end of a
    // text without a last line end).
    std::pair<std::size_t, std::size_t> after(std::size_t pos)
    {
        if (cr_ < pos)
            cr_ = Search(text_, '\r', pos, text_.size(), work_);
        if (lf_ < pos)
            lf_ = Search(text_, '\n', pos, text_.size(), work_);
        if (cr_ < lf_)
            return {cr_, cr_ + 1 == lf_ && lf_ < text_.size() ? 2 : 1};
        if (lf_ < text_.size())
            return {lf_, 1};
        return {text_.size(), 0};
    }

private:
    std::string_view text_;
    Work &work_;
    std::size_t cr_, lf_; // the text's size where there is none
};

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
bool ReadsBackAsKey(std::string_view key, std::string_view value)
{
    if (key.find('=') != std::string_view::npos)
        return false;
    return !key.starts_with('[') ||
           (key.find(']') == std::string_view::npos && value.find(']') == std::string_view::npos);
}

std::uint32_t Offset(std::string_view part, std::string_view whole)
{
    return static_cast<std::uint32_t>(part.data() - whole.data());
}

std::uint32_t Size(std::string_view part)
{
    return static_cast<std::uint32_t>(part.size());
}

// Before a line that the model writes: a file whose last line has no line end gets one.
void StartLine(std::string &out, std::size_t textStart)
{
    if (out.size() > textStart && out.back() != '\n' && out.back() != '\r')
        out.append(NormalLineEnd);
}

} // namespace

ProfileModel::Encoding ProfileModel::EncodingOf(std::string_view bytes)
{
    if (bytes.starts_with(Utf8Bom))
        return Encoding::Utf8;
    if (bytes.starts_with(Utf16LeBom))
        return Encoding::Utf16Le;
    return Encoding::Ansi;
}

std::string_view ProfileModel::ByteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return Utf8Bom;
    case Encoding::Utf16Le:
        return Utf16LeBom;
    case Encoding::Ansi:
        break;
    }
    return {};
}

ProfileModel::ProfileModel(SharedBytes bytes)
    : encoding_(EncodingOf(bytes.view()))
    , file_(std::move(bytes))
{
    std::string_view afterMark = file_.view().substr(ByteOrderMark(encoding_).size());
    if (encoding_ == Encoding::Utf16Le) {
        decoded_ = textcode::TextFromUtf16Le(afterMark, oddTail_);
        file_ = {};
        text_ = decoded_;
    } else {
        text_ = afterMark;
    }
    parse();
}

// ---- reading the file in ----

// Every line is looked at once, in file order; the indexes are made after.
void ProfileModel::parse()
{
    sections_.emplace_back().flags = Headless;
    std::uint32_t insertAt = 0;
    mayHoldNul_ = text_.find('\0') != std::string_view::npos;
    LineEnds ends(text_, work_);
    for (std::size_t pos = 0; pos < text_.size();) {
        auto [end, endSize] = ends.after(pos);
        addLine(pos, end, end + endSize, insertAt);
        pos = end + endSize;
    }
    sections_.back().insertAt = insertAt;
    fileKeys_ = static_cast<std::uint32_t>(keys_.size());
    fileSections_ = static_cast<std::uint32_t>(sections_.size());
    indexSections();
    indexKeys();
}

// The line text_[begin, end), its line end not included; the next line starts at `next`.
// `insertAt` follows the last line of the current section that is not blank.
void ProfileModel::addLine(std::size_t begin, std::size_t end, std::size_t next,
                           std::uint32_t &insertAt)
{
    LineSyntax syntax = ReadLine(text_.substr(begin, end - begin), mayHoldNul_);
    switch (syntax.kind) {
    case LineKind::Blank:
        return;
    case LineKind::Header: {
        sections_.back().insertAt = insertAt;
        Section &section = sections_.emplace_back();
        section.header = static_cast<std::uint32_t>(begin);
        section.firstKey = static_cast<std::uint32_t>(keys_.size());
        section.name = Offset(syntax.name, text_);
        section.nameSize = Size(syntax.name);
        break;
    }
    case LineKind::Entry:
    case LineKind::KeyOnly: {
        KeyLine &key = keys_.emplace_back();
        key.name = Offset(syntax.name, text_);
        key.nameSize = Size(syntax.name);
        key.section = static_cast<std::uint32_t>(sections_.size() - 1);
        if (syntax.kind == LineKind::Entry) {
            std::string_view stored = StoredValue(syntax, mayHoldNul_);
            key.value = Offset(stored, text_);
            key.valueSize = Size(stored);
            key.flags = HasValue;
        }
        break;
    }
    }
    insertAt = static_cast<std::uint32_t>(next);
}

// Room for `more` names in the key index; the lines it holds are among keys_[0, upTo).
void ProfileModel::reserveKeys(std::size_t more, std::uint32_t upTo)
{
    keyIndex_.reserve(more, [&](auto &&take) {
        for (std::uint32_t k = 0; k < upTo; ++k) {
            if (keys_[k].flags & KeyIndexed)
                take(k, keyHash(k));
        }
    });
}

void ProfileModel::reserveSections(std::size_t more)
{
    sectionIndex_.reserve(more, [&](auto &&take) {
        for (std::uint32_t s = 0; s < sections_.size(); ++s) {
            if (sections_[s].flags & SectionIndexed)
                take(s, sectionHash(s));
        }
    });
}

// Makes `key` the line the index finds for its name.
void ProfileModel::indexKeyAs(std::uint32_t key, std::uint64_t hash)
{
    const SectionId section = keys_[key].section;
    const std::string_view name = nameOf(keys_[key]);
    std::uint32_t before = keyIndex_.assign(
        hash, [&](std::uint32_t other) { return isKey(other, section, name); }, key);
    if (before != None)
        keys_[before].flags &= ~KeyIndexed;
    keys_[key].flags |= KeyIndexed;
}

void ProfileModel::indexSectionAs(SectionId section, std::uint64_t hash)
{
    const std::string_view name = nameOf(sections_[section]);
    std::uint32_t before = sectionIndex_.assign(
        hash, [&](std::uint32_t other) { return isSection(other, name); }, section);
    if (before != None)
        sections_[before].flags &= ~SectionIndexed;
    sections_[section].flags |= SectionIndexed;
}

// From the last section to the first, so that each name ends up with its first section, and each
// section knows the next one of its name. "[]" cannot be addressed; "" is the part before the
// first header (findSection).
void ProfileModel::indexSections()
{
    reserveSections(namesExpected(fileSections_));
    for (std::uint32_t s = fileSections_ - 1; s >= 1; --s) {
        std::string_view name = nameOf(sections_[s]);
        if (name.empty())
            continue;
        reserveSections(1);
        std::uint64_t hash = NameHash(name);
        sections_[s].next =
            sectionIndex_.find(hash, [&](std::uint32_t other) { return isSection(other, name); });
        indexSectionAs(s, hash);
    }
}

// Room for as many names as the lines, up to one for every eight bytes of the file: a file of one
// name a million times holds an index no larger than half the file, and an index grows beyond
// that only with the names.
std::size_t ProfileModel::namesExpected(std::size_t lines) const
{
    return std::min(lines, text_.size() / 8);
}

void ProfileModel::indexKeys()
{
    reserveKeys(namesExpected(fileKeys_), 0);
    for (std::uint32_t k = 0; k < fileKeys_; ++k) {
        reserveKeys(1, k);
        const KeyLine &key = keys_[k];
        std::string_view name = nameOf(key);
        std::uint32_t first = keyIndex_.findOrAdd(
            KeyHash(NameHash(name), key.section),
            [&](std::uint32_t other) { return isKey(other, key.section, name); }, k);
        if (first == k)
            keys_[k].flags |= KeyIndexed;
    }
}

// ---- names and values ----

std::string_view ProfileModel::at(std::uint32_t offset, std::uint32_t size, bool added) const
{
    return std::string_view(added ? std::string_view(added_) : text_).substr(offset, size);
}

std::string_view ProfileModel::nameOf(const KeyLine &line) const
{
    return at(line.name, line.nameSize, line.flags & NameAdded);
}

std::string_view ProfileModel::storedOf(const KeyLine &line) const
{
    return at(line.value, line.valueSize, line.flags & ValueAdded);
}

std::string_view ProfileModel::nameOf(const Section &section) const
{
    return at(section.name, section.nameSize, section.flags & HeaderAdded);
}

bool ProfileModel::isKey(std::uint32_t key, SectionId section, std::string_view name) const
{
    ++work_.namesCompared;
    return keys_[key].section == section && SameName(nameOf(keys_[key]), name);
}

bool ProfileModel::isSection(std::uint32_t section, std::string_view name) const
{
    ++work_.namesCompared;
    return SameName(nameOf(sections_[section]), name);
}

std::uint64_t ProfileModel::keyHash(std::uint32_t key) const
{
    return KeyHash(NameHash(nameOf(keys_[key])), keys_[key].section);
}

std::uint64_t ProfileModel::sectionHash(std::uint32_t section) const
{
    return NameHash(nameOf(sections_[section]));
}

// Names and values in the file's own encoding: a Unicode file holds UTF-8 here.
std::string ProfileModel::fileText(std::string_view cp1252) const
{
    if (encoding_ == Encoding::Ansi)
        return std::string(cp1252);
    return textcode::Utf8FromCp1252(cp1252);
}

std::string ProfileModel::cp1252Text(std::string_view text) const
{
    switch (encoding_) {
    case Encoding::Utf8:
        return textcode::Cp1252FromUtf8(text);
    case Encoding::Utf16Le:
        return textcode::Cp1252FromUtf16Text(text);
    case Encoding::Ansi:
        break;
    }
    return std::string(text);
}

// A name asked for as the indexes hold it: trimmed, in the file's encoding (`storage` holds it
// when that is not Windows-1252 itself).
std::string_view ProfileModel::lookupName(std::string_view cp1252, std::string &storage) const
{
    std::string_view name = TrimBlanks(cp1252);
    if (encoding_ == Encoding::Ansi)
        return name;
    storage = fileText(name);
    return storage;
}

std::optional<ProfileModel::SectionId> ProfileModel::findSection(std::string_view section) const
{
    std::string storage;
    std::string_view name = lookupName(section, storage);
    if (name.empty())
        return 0;
    std::uint32_t s = sectionIndex_.find(
        NameHash(name), [&](std::uint32_t other) { return isSection(other, name); });
    if (s == None || (sections_[s].flags & SectionRemoved))
        return std::nullopt;
    return s;
}

KeyName::KeyName(std::string_view cp1252)
    : name(TrimBlanks(cp1252))
    , hash(NameHash(name))
{}

// The first live key line of the name in the section, or None.
std::uint32_t ProfileModel::findKey(SectionId section, std::string_view lookup,
                                    std::uint64_t hash) const
{
    std::uint32_t k = keyIndex_.find(
        KeyHash(hash, section), [&](std::uint32_t other) { return isKey(other, section, lookup); });
    return k == None || (keys_[k].flags & KeyRemoved) ? None : k;
}

std::uint32_t ProfileModel::findKey(SectionId section, std::string_view lookup) const
{
    return findKey(section, lookup, NameHash(lookup));
}

// Quotes and blanks go before the conversion, as the platform's reader does it: a character that
// only the best fit makes a quote or a blank stays.
std::optional<ValueRead> ProfileModel::read(SectionId section, const KeyName &key, std::size_t size,
                                            std::string &storage) const
{
    // A Unicode file holds its names in UTF-8, where a name beyond ASCII reads otherwise.
    std::string lookupStorage;
    std::uint32_t k = encoding_ == Encoding::Ansi || textcode::IsAscii(key.name)
                          ? findKey(section, key.name, key.hash)
                          : findKey(section, lookupName(key.name, lookupStorage));
    if (k == None || !(keys_[k].flags & HasValue))
        return std::nullopt;
    std::string_view stored = storedOf(keys_[k]);
    bool quoted = IsQuoted(stored);
    std::string_view inner = stored.substr(quoted ? 1 : 0);
    ValueRead value;
    if (encoding_ != Encoding::Ansi) {
        storage = cp1252Text(inner);
        value.nearest = textcode::Utf8FromCp1252(storage) != inner;
        inner = storage;
    }
    value.length = inner.size() - (quoted ? 1 : 0);
    value.text = inner.substr(0, ClippedLength(inner.size(), quoted, size));
    return value;
}

std::optional<ValueRead> ProfileModel::read(std::string_view section, std::string_view key,
                                            std::size_t size, std::string &storage) const
{
    std::optional<SectionId> s = findSection(section);
    return s ? read(*s, KeyName(key), size, storage) : std::nullopt;
}

std::size_t ProfileModel::fileEnd(SectionId section) const
{
    return section + 1 < fileSections_ ? sections_[section + 1].header : text_.size();
}

std::uint32_t ProfileModel::keysEnd(SectionId section) const
{
    return section + 1 < sections_.size() ? sections_[section + 1].firstKey : fileKeys_;
}

// The section's live key lines in file order: those of the file, then those writes added. Either
// way a line that comes later has a greater number.
template <typename Visit>
void ProfileModel::forEachKey(SectionId section, Visit &&visit) const
{
    if (section < fileSections_) {
        for (std::uint32_t k = sections_[section].firstKey; k < keysEnd(section); ++k) {
            if (!(keys_[k].flags & KeyRemoved))
                visit(k);
        }
    }
    if (auto added = addedKeys_.find(section); added != addedKeys_.end()) {
        for (std::uint32_t k : added->second) {
            if (!(keys_[k].flags & KeyRemoved))
                visit(k);
        }
    }
}

std::vector<std::string> ProfileModel::sectionNames() const
{
    std::vector<std::string> names;
    for (std::uint32_t s = 1; s < sections_.size(); ++s) {
        std::string_view name = nameOf(sections_[s]);
        if (!(sections_[s].flags & SectionRemoved) && !name.empty())
            names.push_back(cp1252Text(name));
    }
    return names;
}

std::vector<std::string> ProfileModel::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    std::optional<SectionId> s = findSection(section);
    if (!s)
        return names;
    bool ended = false; // an empty key ends the list
    forEachKey(*s, [&](std::uint32_t k) {
        if (ended || !(keys_[k].flags & HasValue))
            return;
        std::string_view name = nameOf(keys_[k]);
        ended = name.empty();
        if (!ended && !name.starts_with(';'))
            names.push_back(cp1252Text(name));
    });
    return names;
}

std::size_t ProfileModel::keyLines(SectionId section) const
{
    std::size_t count = 0;
    if (!changed_ && section < fileSections_) // as read: no line is removed, none added
        return keysEnd(section) - sections_[section].firstKey;
    forEachKey(section, [&](std::uint32_t) { ++count; });
    return count;
}

std::size_t ProfileModel::countValues(SectionId section,
                                      const std::function<bool(std::string_view key)> &pick) const
{
    std::size_t count = 0;
    forEachKey(section, [&](std::uint32_t k) {
        const KeyLine &key = keys_[k];
        if (!(key.flags & HasValue) || key.valueSize == 0)
            return;
        bool picked =
            encoding_ == Encoding::Ansi ? pick(nameOf(key)) : pick(cp1252Text(nameOf(key)));
        count += picked ? 1 : 0;
    });
    return count;
}

// ---- writing ----

std::uint32_t ProfileModel::addText(std::string_view text)
{
    auto offset = static_cast<std::uint32_t>(added_.size());
    added_.append(text);
    return offset;
}

// Whether the line reads back, whole, as the value.
bool ProfileModel::readsBackAs(const KeyLine &line, std::string_view cp1252) const
{
    if (!(line.flags & HasValue))
        return false;
    std::string_view stored = storedOf(line);
    if (IsQuoted(stored))
        stored = stored.substr(1, stored.size() - 2);
    return encoding_ == Encoding::Ansi ? stored == cp1252 : cp1252Text(stored) == cp1252;
}

void ProfileModel::reserve(std::size_t keys, std::size_t bytes)
{
    reserveKeys(keys, static_cast<std::uint32_t>(keys_.size()));
    added_.reserve(added_.size() + bytes);
}

// A section that a write adds, at the end of the file; its name reads back as it stands.
ProfileModel::SectionId ProfileModel::newSection(std::string_view name)
{
    const std::string fileName = fileText(name);
    const auto s = static_cast<SectionId>(sections_.size());
    Section &section = sections_.emplace_back();
    section.firstKey = fileKeys_;
    section.name = addText(fileName);
    section.nameSize = Size(fileName);
    section.flags = HeaderAdded;
    lastLineEnded_ = true;
    reserveSections(1);
    indexSectionAs(s, NameHash(fileName));
    return s;
}

Change ProfileModel::set(std::string_view section, std::string_view key, std::string_view value)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::string singleLine;
    if (HasLineBreak(value))
        value = singleLine = SingleLine(value);
    std::optional<SectionId> s = findSection(section);
    std::string lookupStorage;
    const std::string_view lookup = lookupName(key, lookupStorage); // the new key's name too
    const std::uint64_t nameHash = NameHash(lookup);
    std::uint32_t existing = s ? findKey(*s, lookup, nameHash) : None;
    // A name with a line break or a NUL is no name of the file's: only a new one can have one.
    if ((!s && HasLineBreak(section)) || (existing == None && HasLineBreak(key)))
        return Change::Refused;
    const std::string_view fileKey = existing != None ? nameOf(keys_[existing]) : lookup;
    std::string unicodeValue;
    std::string_view fileValue = value;
    if (encoding_ != Encoding::Ansi)
        fileValue = unicodeValue = fileText(value);
    if (!ReadsBackAsKey(fileKey, fileValue))
        return Change::Refused;
    if (existing != None && readsBackAs(keys_[existing], value))
        return Change::Unchanged;
    changed_ = true;
    const auto valueAt = static_cast<std::uint32_t>(added_.size());
    bool quoted = NeedsQuotes(fileValue);
    if (quoted)
        added_.push_back('"');
    added_.append(fileValue);
    if (quoted)
        added_.push_back('"');
    const auto valueSize = static_cast<std::uint32_t>(added_.size() - valueAt);
    if (existing != None) { // the index still finds it under the name it had
        KeyLine &line = keys_[existing];
        line.value = valueAt;
        line.valueSize = valueSize;
        line.flags |= HasValue | ValueAdded;
        return Change::Changed;
    }
    if (!s)
        s = newSection(section);
    // A line after the file's last one gives that one its line end, which stays when the line
    // added goes again, as it would in the file.
    lastLineEnded_ = lastLineEnded_ || sections_[*s].insertAt == text_.size();
    const auto k = static_cast<std::uint32_t>(keys_.size());
    KeyLine &line = keys_.emplace_back();
    line.name = addText(fileKey);
    line.nameSize = Size(fileKey);
    line.value = valueAt;
    line.valueSize = valueSize;
    line.section = *s;
    line.flags = HasValue | NameAdded | ValueAdded;
    addedKeys_[*s].push_back(k);
    reserveKeys(1, k);
    indexKeyAs(k, KeyHash(nameHash, *s));
    return Change::Changed;
}

// After removals: each name whose first line went is found at its next live line, if any.
void ProfileModel::reindexKeysOf(SectionId section)
{
    forEachKey(section, [&](std::uint32_t k) {
        std::string_view name = nameOf(keys_[k]);
        std::uint64_t hash = KeyHash(NameHash(name), section);
        auto same = [&](std::uint32_t other) { return isKey(other, section, name); };
        std::uint32_t first = keyIndex_.find(hash, same);
        if (first == None || (keys_[first].flags & KeyRemoved))
            indexKeyAs(k, hash);
    });
}

Change ProfileModel::removeKey(std::string_view section, std::string_view key)
{
    std::optional<SectionId> s = findSection(section);
    std::string lookupStorage;
    std::string_view name = lookupName(key, lookupStorage);
    std::uint32_t k = s ? findKey(*s, name) : None;
    if (k == None)
        return Change::Unchanged;
    keys_[k].flags |= KeyRemoved;
    changed_ = true;
    // A later line of the name now comes first.
    std::uint32_t later = None;
    forEachKey(*s, [&](std::uint32_t other) {
        if (later == None && other > k) {
            ++work_.namesCompared;
            if (SameName(nameOf(keys_[other]), name))
                later = other;
        }
    });
    if (later != None)
        indexKeyAs(later, KeyHash(NameHash(name), *s));
    return Change::Changed;
}

std::size_t ProfileModel::removeKeys(std::string_view section,
                                     const std::function<bool(std::string_view key)> &leftover)
{
    std::optional<SectionId> s = findSection(section);
    if (!s)
        return 0;
    std::size_t left = 0;
    bool removed = false;
    forEachKey(*s, [&](std::uint32_t k) {
        KeyLine &line = keys_[k];
        std::string_view name = nameOf(line);
        bool picked = false;
        if (encoding_ == Encoding::Ansi) {
            picked = leftover(name);
        } else {
            // A name that only the best fit makes a Windows-1252 one is not the key of that name.
            std::string cp1252 = cp1252Text(name);
            picked = fileText(cp1252) == name && leftover(cp1252);
        }
        if (picked) {
            line.flags |= KeyRemoved;
            removed = true;
        } else {
            ++left;
        }
    });
    if (removed) {
        changed_ = true;
        reindexKeysOf(*s);
    }
    return left;
}

Change ProfileModel::removeSection(std::string_view section)
{
    std::optional<SectionId> s = findSection(section);
    if (!s)
        return Change::Unchanged;
    Section &found = sections_[*s];
    if (*s == 0) {
        bool any = !(found.flags & Emptied) && fileEnd(0) > 0;
        forEachKey(0, [&](std::uint32_t k) {
            keys_[k].flags |= KeyRemoved;
            any = true;
        });
        found.flags |= Emptied;
        changed_ = changed_ || any;
        return any ? Change::Changed : Change::Unchanged;
    }
    found.flags |= SectionRemoved;
    changed_ = true;
    // The next section of the name, if any, now comes first.
    std::string_view name = nameOf(found);
    std::uint32_t next = found.next;
    while (next != None && (sections_[next].flags & SectionRemoved))
        next = sections_[next].next;
    if (next != None)
        indexSectionAs(next, NameHash(name));
    return Change::Changed;
}

// ---- writing the file out ----

// The line of a key of the file, from its first byte to the end of its line end. Only blanks
// stand before a key's name on its line; the search for its end goes no further than the next
// key of the file, so that no byte is searched twice.
ProfileModel::LineSpan ProfileModel::spanOf(std::uint32_t key) const
{
    std::size_t begin = keys_[key].name;
    while (begin > 0 && IsBlank(text_[begin - 1]))
        --begin;
    const std::size_t bound = key + 1 < fileKeys_ ? keys_[key + 1].name : text_.size();
    const std::size_t cr = Search(text_, '\r', keys_[key].name, bound, work_);
    // An LF before the CR ends the line, and so does one right after it, with it.
    const std::size_t lfBound = std::min(bound, cr + 2);
    const std::size_t lf = Search(text_, '\n', keys_[key].name, lfBound, work_);
    if (lf < cr)
        return {begin, lf + 1};
    if (cr < bound)
        return {begin, cr + (lf < lfBound ? 2 : 1)};
    return {begin, bound}; // the file's last line, without a line end
}

// The file's own lines of the section up to where added keys go, each line a write changed in its
// normal form, each line removed left out.
void ProfileModel::appendFileLines(SectionId s, std::string &out, std::size_t textStart) const
{
    const Section &section = sections_[s];
    std::size_t cursor = section.flags & Headless ? 0 : section.header;
    for (std::uint32_t k = section.firstKey; k < keysEnd(s); ++k) {
        const KeyLine &key = keys_[k];
        if (!(key.flags & (KeyRemoved | ValueAdded)))
            continue;
        LineSpan span = spanOf(k);
        out.append(text_.substr(cursor, span.begin - cursor));
        cursor = span.end;
        if (!(key.flags & KeyRemoved))
            appendKey(key, out, textStart);
    }
    out.append(text_.substr(cursor, section.insertAt - cursor));
}

void ProfileModel::appendKey(const KeyLine &key, std::string &out, std::size_t textStart) const
{
    StartLine(out, textStart);
    out.append(nameOf(key)).append("=").append(storedOf(key)).append(NormalLineEnd);
}

void ProfileModel::appendSection(SectionId s, std::string &out, std::size_t textStart) const
{
    const Section &section = sections_[s];
    if (section.flags & SectionRemoved)
        return;
    const bool ofTheFile = !(section.flags & (HeaderAdded | Emptied));
    if (section.flags & HeaderAdded) {
        StartLine(out, textStart);
        out.append("[").append(nameOf(section)).append("]").append(NormalLineEnd);
    }
    if (ofTheFile)
        appendFileLines(s, out, textStart);
    if (auto added = addedKeys_.find(s); added != addedKeys_.end()) {
        for (std::uint32_t k : added->second) {
            if (!(keys_[k].flags & KeyRemoved))
                appendKey(keys_[k], out, textStart);
        }
    }
    if (ofTheFile) // the blank lines after its last line
        out.append(text_.substr(section.insertAt, fileEnd(s) - section.insertAt));
    if (lastLineEnded_ && s + 1 == fileSections_)
        StartLine(out, textStart);
}

// The sections in file order, those writes added after them.
void ProfileModel::appendText(std::string &out) const
{
    const std::size_t textStart = out.size();
    for (SectionId s = 0; s < sections_.size(); ++s)
        appendSection(s, out, textStart);
}

std::string ProfileModel::bytes() const
{
    std::string bytes(ByteOrderMark(encoding_));
    if (encoding_ != Encoding::Utf16Le) {
        bytes.reserve(bytes.size() + text_.size() + added_.size() + 4 * keys_.size());
        appendText(bytes);
        return bytes;
    }
    std::string text;
    text.reserve(text_.size() + added_.size() + 4 * keys_.size());
    appendText(text);
    return bytes.append(textcode::Utf16LeFromText(text)).append(oddTail_);
}

} // namespace profile

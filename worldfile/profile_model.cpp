#include "profile_model.h"

#include "text_encoding.h"

#include <algorithm>
#include <cstring>

namespace profile {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view NormalLineEnd = "\r\n";

// Where the line that starts at `pos` ends, and the size of its line end: CR LF, LF alone and CR
// alone each end a line.
std::pair<std::size_t, std::uint8_t> LineEndAt(std::string_view text, std::size_t pos)
{
    std::size_t lf = text.find('\n', pos);
    std::size_t searched = lf == std::string_view::npos ? text.size() : lf;
    const void *cr = std::memchr(text.data() + pos, '\r', searched - pos);
    if (cr != nullptr) {
        auto at = static_cast<std::size_t>(static_cast<const char *>(cr) - text.data());
        return {at, at + 1 == lf ? 2 : 1};
    }
    if (lf == std::string_view::npos)
        return {text.size(), 0};
    return {lf, 1};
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
bool ReadsBackAsKey(std::string_view key, std::string_view value)
{
    if (key.find('=') != std::string_view::npos)
        return false;
    return !key.starts_with('[') ||
           (key.find(']') == std::string_view::npos && value.find(']') == std::string_view::npos);
}

std::string EntryLine(std::string_view key, std::string_view value)
{
    std::string line;
    line.reserve(key.size() + value.size() + 3);
    line.append(key).append("=");
    if (NeedsQuotes(value))
        line.append("\"").append(value).append("\"");
    else
        line.append(value);
    return line;
}

} // namespace

std::size_t ProfileModel::SectionHash::operator()(std::string_view name) const
{
    return NameHash(name);
}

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

ProfileModel::ProfileModel(std::string bytes)
    : encoding_(EncodingOf(bytes))
{
    std::size_t bomSize = ByteOrderMark(encoding_).size();
    if (encoding_ == Encoding::Utf16Le)
        text_ = textcode::TextFromUtf16Le(std::string_view(bytes).substr(bomSize), oddTail_);
    else
        text_ = std::move(bytes.erase(0, bomSize));
    parse();
}

// Indexed as they come: the first section and the first key of a name stay the ones found.
void ProfileModel::parse()
{
    std::string_view text(text_);
    sectionIndex_.emplace("", 0);
    for (std::size_t pos = 0; pos < text.size();) {
        auto [end, endSize] = LineEndAt(text, pos);
        Line line;
        line.begin = static_cast<std::uint32_t>(pos);
        line.size = static_cast<std::uint32_t>(end - pos);
        line.endSize = endSize;
        LineSyntax syntax = ReadLine(contentOf(line));
        line.kind = syntax.kind;
        if (line.kind == LineKind::Header)
            closeSection();
        std::uint32_t number = addLine(line);
        if (line.kind == LineKind::Header)
            openSection(number, syntax.name);
        else if (line.kind == LineKind::Entry || line.kind == LineKind::KeyOnly)
            sections_.back().keys.push_back({NameHash(syntax.name), number});
        pos = end + endSize;
    }
    closeSection();
}

std::uint32_t ProfileModel::addLine(const Line &line)
{
    lines_.push_back(line);
    return static_cast<std::uint32_t>(lines_.size() - 1);
}

// Adds the section whose header is line `header`, its lines starting after it; returns its number.
std::uint32_t ProfileModel::openSection(std::uint32_t header, std::string_view name)
{
    auto number = static_cast<std::uint32_t>(sections_.size());
    Section &section = sections_.emplace_back();
    section.header = header;
    section.first = section.end = section.insertAt = header + 1;
    if (!name.empty()) // "[]" cannot be addressed
        sectionIndex_.try_emplace(name, number);
    return number;
}

void ProfileModel::closeSection()
{
    Section &section = sections_.back();
    std::stable_sort(section.keys.begin(), section.keys.end(),
                     [](const KeyEntry &a, const KeyEntry &b) { return a.hash < b.hash; });
    section.end = static_cast<std::uint32_t>(lines_.size());
    section.insertAt = section.end;
    while (section.insertAt > section.first && lines_[section.insertAt - 1].kind == LineKind::Blank)
        --section.insertAt;
}

// The section's lines in file order: those before the place of new keys, the new keys, the rest.
template <typename Visit>
void ProfileModel::forEachLine(const Section &section, Visit &&visit) const
{
    for (std::uint32_t i = section.first; i < section.insertAt; ++i)
        visit(i);
    for (std::uint32_t i : section.added)
        visit(i);
    for (std::uint32_t i = section.insertAt; i < section.end; ++i)
        visit(i);
}

std::string_view ProfileModel::contentOf(const Line &line) const
{
    if (line.added)
        return added_[line.begin];
    return std::string_view(text_).substr(line.begin, line.size);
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

std::optional<std::uint32_t> ProfileModel::findSection(std::string_view cp1252) const
{
    std::string storage;
    std::string_view name = lookupName(cp1252, storage);
    auto found = sectionIndex_.find(name);
    return found == sectionIndex_.end() ? std::nullopt : std::optional(found->second);
}

ProfileModel::KeyPlace ProfileModel::findKey(std::string_view section, std::string_view key) const
{
    std::optional<std::uint32_t> s = findSection(section);
    if (!s)
        return {};
    std::string storage;
    std::string_view name = lookupName(key, storage);
    const std::vector<KeyEntry> &keys = sections_[*s].keys;
    std::uint32_t hash = NameHash(name);
    auto entry = std::lower_bound(keys.begin(), keys.end(), hash,
                                  [](const KeyEntry &e, std::uint32_t h) { return e.hash < h; });
    for (; entry != keys.end() && entry->hash == hash; ++entry) {
        if (SameName(syntaxOf(entry->line).name, name))
            return {s, entry->line};
    }
    return {s, NoLine};
}

// Quotes and blanks go before the conversion, as the platform's reader does it: a character that
// only the best fit makes a quote or a blank stays.
std::optional<std::size_t> ProfileModel::read(std::string_view section, std::string_view key,
                                              char *buffer, std::size_t size) const
{
    std::uint32_t line = findKey(section, key).line;
    if (line == NoLine || lines_[line].kind != LineKind::Entry)
        return std::nullopt;
    if (size == 0)
        return 0;
    std::string_view stored = StoredValue(syntaxOf(line));
    bool quoted = IsQuoted(stored);
    stored.remove_prefix(quoted ? 1 : 0);
    std::string converted;
    if (encoding_ != Encoding::Ansi) {
        converted = cp1252Text(stored);
        stored = converted;
    }
    std::size_t length = ClippedLength(stored.size(), quoted, size);
    std::memcpy(buffer, stored.data(), length);
    buffer[length] = '\0';
    return length;
}

// Whether the line reads back, whole, as the value.
bool ProfileModel::readsBackAs(std::uint32_t line, std::string_view cp1252) const
{
    if (lines_[line].kind != LineKind::Entry)
        return false;
    std::string_view stored = StoredValue(syntaxOf(line));
    if (IsQuoted(stored))
        stored = stored.substr(1, stored.size() - 2);
    return encoding_ == Encoding::Ansi ? stored == cp1252 : cp1252Text(stored) == cp1252;
}

std::vector<std::string> ProfileModel::sectionNames() const
{
    std::vector<std::string> names;
    for (const Section &section : sections_) {
        if (section.header == NoLine || section.removed)
            continue;
        std::string_view name = syntaxOf(section.header).name;
        if (!name.empty())
            names.push_back(cp1252Text(name));
    }
    return names;
}

std::vector<std::string> ProfileModel::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    std::optional<std::uint32_t> s = findSection(section);
    if (!s)
        return names;
    bool ended = false; // an empty key ends the list
    forEachLine(sections_[*s], [&](std::uint32_t i) {
        if (ended || lines_[i].removed || lines_[i].kind != LineKind::Entry)
            return;
        std::string_view name = syntaxOf(i).name;
        ended = name.empty();
        if (!ended && !name.starts_with(';'))
            names.push_back(cp1252Text(name));
    });
    return names;
}

ProfileModel::Line ProfileModel::addText(std::string content, LineKind kind)
{
    Line line;
    line.begin = static_cast<std::uint32_t>(added_.size());
    line.size = static_cast<std::uint32_t>(content.size());
    line.endSize = static_cast<std::uint8_t>(NormalLineEnd.size());
    line.added = true;
    line.kind = kind;
    added_.push_back(std::move(content));
    return line;
}

// A section that a write adds: its header goes to the end of the file, and the index holds the
// name as the header reads back.
std::uint32_t ProfileModel::newSection(std::string_view name)
{
    std::uint32_t header = addLine(addText("[" + fileText(name) + "]", LineKind::Header));
    return openSection(header, syntaxOf(header).name);
}

Change ProfileModel::set(std::string_view section, std::string_view key, std::string_view value)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (HasLineBreak(section) || HasLineBreak(key))
        return Change::Refused;
    std::string singleLine;
    if (HasLineBreak(value))
        value = singleLine = SingleLine(value);
    auto [s, existing] = findKey(section, key);
    std::string fileKey = existing != NoLine ? std::string(syntaxOf(existing).name) : fileText(key);
    std::string unicodeValue;
    std::string_view fileValue = value;
    if (encoding_ != Encoding::Ansi)
        fileValue = unicodeValue = fileText(value);
    if (!ReadsBackAsKey(fileKey, fileValue))
        return Change::Refused;
    if (existing != NoLine && readsBackAs(existing, value))
        return Change::Unchanged;
    Line line = addText(EntryLine(fileKey, fileValue), LineKind::Entry);
    changed_ = true;
    if (existing != NoLine) {
        lines_[existing] = line; // the index still finds it under the name it had
        return Change::Changed;
    }
    if (!s)
        s = newSection(section);
    std::uint32_t added = addLine(line);
    Section &target = sections_[*s];
    target.added.push_back(added);
    std::uint32_t hash = NameHash(fileKey);
    auto after = std::upper_bound(target.keys.begin(), target.keys.end(), hash,
                                  [](std::uint32_t h, const KeyEntry &e) { return h < e.hash; });
    target.keys.insert(after, {hash, added});
    return Change::Changed;
}

void ProfileModel::indexFirstSectionNamed(std::string_view name)
{
    std::string kept(name);
    sectionIndex_.erase(kept);
    for (std::uint32_t s = 1; s < sections_.size(); ++s) {
        const Section &section = sections_[s];
        if (!section.removed && SameName(syntaxOf(section.header).name, kept))
            sectionIndex_.try_emplace(syntaxOf(section.header).name, s);
    }
}

Change ProfileModel::removeKey(std::string_view section, std::string_view key)
{
    KeyPlace found = findKey(section, key);
    if (found.line == NoLine)
        return Change::Unchanged;
    lines_[found.line].removed = true;
    // A later line of the name now comes first.
    std::vector<KeyEntry> &keys = sections_[*found.section].keys;
    keys.erase(std::find_if(keys.begin(), keys.end(),
                            [&found](const KeyEntry &e) { return e.line == found.line; }));
    changed_ = true;
    return Change::Changed;
}

std::size_t ProfileModel::removeKeys(std::string_view section,
                                     const std::function<bool(std::string_view key)> &leftover)
{
    std::optional<std::uint32_t> s = findSection(section);
    if (!s)
        return 0;
    std::vector<KeyEntry> &keys = sections_[*s].keys;
    for (const KeyEntry &entry : keys) {
        std::string_view name = syntaxOf(entry.line).name;
        std::string cp1252 = cp1252Text(name);
        // A name that only the best fit makes a Windows-1252 one is not the key of that name.
        if (encoding_ != Encoding::Ansi && fileText(cp1252) != name)
            continue;
        if (leftover(cp1252)) {
            lines_[entry.line].removed = true;
            changed_ = true;
        }
    }
    std::erase_if(keys, [this](const KeyEntry &entry) { return lines_[entry.line].removed; });
    return keys.size();
}

Change ProfileModel::removeSection(std::string_view section)
{
    std::optional<std::uint32_t> s = findSection(section);
    if (!s)
        return Change::Unchanged;
    Section &found = sections_[*s];
    if (*s != 0) {
        found.removed = true;
        indexFirstSectionNamed(syntaxOf(found.header).name);
        changed_ = true;
        return Change::Changed;
    }
    bool removedAny = false;
    forEachLine(found, [&](std::uint32_t i) {
        removedAny = removedAny || !lines_[i].removed;
        lines_[i].removed = true;
    });
    found.keys.clear();
    changed_ = changed_ || removedAny;
    return removedAny ? Change::Changed : Change::Unchanged;
}

// The lines in file order, each with its line end.
void ProfileModel::appendText(std::string &out) const
{
    bool lastLineOpen = false;
    auto emit = [&](std::uint32_t i) {
        const Line &line = lines_[i];
        if (line.removed)
            return;
        if (lastLineOpen) // a line that ended the file without a line end gets one
            out.append(NormalLineEnd);
        if (line.added)
            out.append(added_[line.begin]).append(NormalLineEnd);
        else
            out.append(std::string_view(text_).substr(line.begin, line.size + line.endSize));
        lastLineOpen = line.endSize == 0;
    };
    for (const Section &section : sections_) {
        if (section.removed)
            continue;
        if (section.header != NoLine)
            emit(section.header);
        forEachLine(section, emit);
    }
}

std::string ProfileModel::bytes() const
{
    std::string bytes(ByteOrderMark(encoding_));
    if (encoding_ != Encoding::Utf16Le) {
        bytes.reserve(bytes.size() + text_.size() + NormalLineEnd.size());
        appendText(bytes);
        return bytes;
    }
    std::string text;
    text.reserve(text_.size() + NormalLineEnd.size());
    appendText(text);
    return bytes.append(textcode::Utf16LeFromText(text)).append(oddTail_);
}

} // namespace profile

#include "profile_model.h"

#include "text_encoding.h"

#include <cstring>
#include <utility>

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

bool BreaksLine(std::string_view text)
{
    constexpr auto npos = std::string_view::npos;
    return text.find('\n') != npos || text.find('\r') != npos || text.find('\0') != npos;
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
    std::string line(key);
    line += '=';
    if (NeedsQuotes(value))
        line.append("\"").append(value).append("\"");
    else
        line.append(value);
    return line;
}

} // namespace

ProfileModel::ProfileModel(std::string bytes)
{
    std::string_view all(bytes);
    if (all.starts_with(Utf8Bom)) {
        encoding_ = Encoding::Utf8;
        bom_ = Utf8Bom;
        bytes.erase(0, Utf8Bom.size());
        text_ = std::move(bytes);
    } else if (all.starts_with(Utf16LeBom)) {
        encoding_ = Encoding::Utf16Le;
        bom_ = Utf16LeBom;
        text_ = textcode::TextFromUtf16Le(all.substr(Utf16LeBom.size()), oddTail_);
    } else {
        text_ = std::move(bytes);
    }
    parse();
}

void ProfileModel::parse()
{
    std::string_view text(text_);
    for (std::size_t pos = 0; pos < text.size();) {
        auto [end, endSize] = LineEndAt(text, pos);
        Line line;
        line.begin = static_cast<std::uint32_t>(pos);
        line.size = static_cast<std::uint32_t>(end - pos);
        line.endSize = endSize;
        LineSyntax syntax = syntaxOf(line);
        line.kind = syntax.kind;
        addLine(line, syntax.name);
        pos = end + endSize;
    }
}

// Indexed as it comes: the first line of a name stays the one found.
void ProfileModel::addLine(const Line &line, std::string_view name)
{
    if (line.kind == LineKind::Header) {
        sections_.emplace_back();
        if (!name.empty()) // "[]" cannot be addressed
            sectionIndex_.try_emplace(FoldedName(name), sections_.size() - 1);
    }
    Section &section = sections_.back();
    section.lines.push_back(line);
    indexKey(section, name, static_cast<std::uint32_t>(section.lines.size() - 1));
}

void ProfileModel::indexKey(Section &section, std::string_view name, std::uint32_t place)
{
    LineKind kind = section.lines[place].kind;
    if (kind == LineKind::Entry || kind == LineKind::KeyOnly)
        section.keys.try_emplace(FoldedName(name), place);
}

void ProfileModel::indexSections()
{
    sectionIndex_.clear();
    sectionIndex_.emplace("", 0);
    for (std::size_t s = 1; s < sections_.size(); ++s) {
        std::string_view name = syntaxOf(sections_[s].lines.front()).name;
        if (!name.empty()) // "[]" cannot be addressed
            sectionIndex_.try_emplace(FoldedName(name), s);
    }
}

void ProfileModel::indexKeys(Section &section)
{
    section.keys.clear();
    for (std::uint32_t i = 0; i < section.lines.size(); ++i)
        indexKey(section, syntaxOf(section.lines[i]).name, i);
}

std::string_view ProfileModel::contentOf(const Line &line) const
{
    return std::string_view(line.added ? added_ : text_).substr(line.begin, line.size);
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

// A name as the indexes hold it: trimmed, in the file's encoding, ASCII letters in lower case.
std::string ProfileModel::lookupName(std::string_view cp1252) const
{
    std::string_view name = TrimBlanks(cp1252);
    return FoldedName(encoding_ == Encoding::Ansi ? name : fileText(name));
}

const ProfileModel::Section *ProfileModel::findSection(std::string_view cp1252) const
{
    auto found = sectionIndex_.find(lookupName(cp1252));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

ProfileModel::Section *ProfileModel::findSection(std::string_view cp1252)
{
    return const_cast<Section *>(std::as_const(*this).findSection(cp1252));
}

const ProfileModel::Line *ProfileModel::findKey(const Section &section,
                                                std::string_view cp1252) const
{
    auto found = section.keys.find(lookupName(cp1252));
    return found == section.keys.end() ? nullptr : &section.lines[found->second];
}

// Quotes and blanks go before the conversion, as the platform's reader does it: a character that
// only the best fit makes a quote or a blank stays.
std::optional<std::size_t> ProfileModel::read(std::string_view section, std::string_view key,
                                              char *buffer, std::size_t size) const
{
    const Section *found = findSection(section);
    const Line *line = found ? findKey(*found, key) : nullptr;
    if (!line || line->kind != LineKind::Entry)
        return std::nullopt;
    if (size == 0)
        return 0;
    std::string_view stored = syntaxOf(*line).value;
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
bool ProfileModel::readsBackAs(const Line &line, std::string_view cp1252) const
{
    if (line.kind != LineKind::Entry)
        return false;
    std::string_view stored = syntaxOf(line).value;
    if (IsQuoted(stored))
        stored = stored.substr(1, stored.size() - 2);
    return encoding_ == Encoding::Ansi ? stored == cp1252 : cp1252Text(stored) == cp1252;
}

std::vector<std::string> ProfileModel::sectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t s = 1; s < sections_.size(); ++s) {
        std::string_view name = syntaxOf(sections_[s].lines.front()).name;
        if (!name.empty())
            names.push_back(cp1252Text(name));
    }
    return names;
}

std::vector<std::string> ProfileModel::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    const Section *found = findSection(section);
    if (!found)
        return names;
    for (const Line &line : found->lines) {
        if (line.kind != LineKind::Entry)
            continue;
        std::string_view name = syntaxOf(line).name;
        if (name.empty())
            break;
        if (!name.starts_with(';'))
            names.push_back(cp1252Text(name));
    }
    return names;
}

ProfileModel::Line ProfileModel::addText(std::string_view content)
{
    Line line;
    line.begin = static_cast<std::uint32_t>(added_.size());
    line.size = static_cast<std::uint32_t>(content.size());
    line.endSize = static_cast<std::uint8_t>(NormalLineEnd.size());
    line.added = true;
    line.kind = ReadLine(content).kind;
    added_.append(content).append(NormalLineEnd);
    return line;
}

ProfileModel::Section &ProfileModel::newSection(std::string_view name)
{
    std::string fileName = fileText(name);
    addLine(addText("[" + fileName + "]"), fileName);
    return sections_.back();
}

// A new key goes after the section's last line that is not blank, so that the blank lines that
// part it from the next header stay there.
std::size_t ProfileModel::insertPlace(const Section &section) const
{
    std::size_t place = section.lines.size();
    while (place > 0 && section.lines[place - 1].kind == LineKind::Blank)
        --place;
    return place;
}

Change ProfileModel::set(std::string_view section, std::string_view key, std::string_view value)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (BreaksLine(section) || BreaksLine(key))
        return Change::Refused;
    std::string oneLine = BreaksLine(value) ? SingleLine(value) : std::string(value);
    Section *found = findSection(section);
    const Line *existing = found ? findKey(*found, key) : nullptr;
    std::string fileKey = existing ? std::string(syntaxOf(*existing).name) : fileText(key);
    std::string fileValue = fileText(oneLine);
    if (!ReadsBackAsKey(fileKey, fileValue))
        return Change::Refused;
    if (existing && readsBackAs(*existing, oneLine))
        return Change::Unchanged;
    Line line = addText(EntryLine(fileKey, fileValue));
    Section &target = found ? *found : newSection(section);
    if (existing) {
        target.lines[static_cast<std::size_t>(existing - target.lines.data())] = line;
    } else {
        std::size_t place = insertPlace(target);
        target.lines.insert(target.lines.begin() + static_cast<std::ptrdiff_t>(place), line);
        indexKey(target, fileKey, static_cast<std::uint32_t>(place));
    }
    changed_ = true;
    return Change::Changed;
}

Change ProfileModel::removeKey(std::string_view section, std::string_view key)
{
    const Section *found = findSection(section);
    const Line *line = found ? findKey(*found, key) : nullptr;
    if (!line)
        return Change::Unchanged;
    Section &target = sections_[static_cast<std::size_t>(found - sections_.data())];
    target.lines.erase(target.lines.begin() + (line - target.lines.data()));
    indexKeys(target); // a later line of the same name now comes first
    changed_ = true;
    return Change::Changed;
}

Change ProfileModel::removeSection(std::string_view section)
{
    const Section *found = findSection(section);
    if (!found)
        return Change::Unchanged;
    auto place = static_cast<std::size_t>(found - sections_.data());
    if (place == 0) {
        if (sections_[0].lines.empty())
            return Change::Unchanged;
        sections_[0] = Section();
    } else {
        sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(place));
        indexSections(); // a later section of the same name now comes first
    }
    changed_ = true;
    return Change::Changed;
}

std::string ProfileModel::bytes() const
{
    std::string text;
    text.reserve(text_.size() + added_.size() + NormalLineEnd.size());
    bool lastLineOpen = false;
    for (const Section &section : sections_) {
        for (const Line &line : section.lines) {
            if (lastLineOpen) // a line that ended the file without a line end gets one
                text.append(NormalLineEnd);
            std::string_view all(line.added ? added_ : text_);
            text.append(all.substr(line.begin, line.size + line.endSize));
            lastLineOpen = line.endSize == 0;
        }
    }
    if (encoding_ == Encoding::Utf16Le)
        return bom_ + textcode::Utf16LeFromText(text) + oddTail_;
    return bom_ + text;
}

} // namespace profile

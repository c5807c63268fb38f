// The model's writes and removals, and the file's bytes they make.

#include "profile_model.h"
#include "profile_model_text.h"

#include "keyed_hash.h"
#include "text_encoding.h"

#include <algorithm>

namespace profile {

namespace {

constexpr std::string_view NormalLineEnd = "\r\n";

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

// Before a line that the model writes: a file whose last line has no line end gets one.
void StartLine(std::string &out, std::size_t textStart)
{
    if (out.size() > textStart && out.back() != '\n' && out.back() != '\r')
        out.append(NormalLineEnd);
}

} // namespace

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
    keys_.reserve(keys_.size() + keys);
    reserveKeys(keys);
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
    keysIndexed_.push_back(true);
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
    AddedKeys &added = addedKeys_[*s];
    added.keys.push_back(k);
    ++added.live;
    indexKeyAs(k, KeyHash(nameHash, *s)); // no look-up found the name: the section is indexed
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

// A key line a write added is one fewer of its section's.
void ProfileModel::removeLine(std::uint32_t k)
{
    keys_[k].flags |= KeyRemoved;
    if (keys_[k].flags & NameAdded)
        --addedKeys_[keys_[k].section].live;
}

Change ProfileModel::removeKey(std::string_view section, std::string_view key)
{
    std::optional<SectionId> s = findSection(section);
    std::string lookupStorage;
    std::string_view name = lookupName(key, lookupStorage);
    std::uint32_t k = s ? findKey(*s, name) : None;
    if (k == None)
        return Change::Unchanged;
    indexAllKeysOf(*s);
    removeLine(k);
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
    settleInsertPoint(*s);
    return Change::Changed;
}

std::size_t ProfileModel::removeKeys(std::string_view section,
                                     const std::function<bool(std::string_view key)> &leftover)
{
    std::optional<SectionId> s = findSection(section);
    if (!s)
        return 0;
    std::size_t left = 0;
    std::vector<std::uint32_t> picked;
    forEachKey(*s, [&](std::uint32_t k) {
        std::string_view name = nameOf(keys_[k]);
        bool leftOver = false;
        if (encoding_ == Encoding::Ansi) {
            leftOver = leftover(name);
        } else {
            // A name that only the best fit makes a Windows-1252 one is not the key of that name.
            std::string cp1252 = cp1252Text(name);
            leftOver = fileText(cp1252) == name && leftover(cp1252);
        }
        if (leftOver)
            picked.push_back(k);
        else
            ++left;
    });
    if (picked.empty())
        return left;
    indexAllKeysOf(*s);
    for (std::uint32_t k : picked)
        removeLine(k);
    changed_ = true;
    reindexKeysOf(*s);
    settleInsertPoint(*s);
    return left;
}

// After a removal, keys that writes add go after the section's last line not blank as the file
// now stands, as they would in the file once the removal were written: where the removed line was
// the last, that is an earlier line, and the blank lines between stay after the new keys. Keys
// already added keep their place, and the next ones follow them.
void ProfileModel::settleInsertPoint(SectionId s)
{
    if (s >= fileSections_ || (sections_[s].flags & Emptied))
        return;
    if (auto added = addedKeys_.find(s); added != addedKeys_.end() && added->second.live > 0)
        return;
    // Every key line of the section from the insert point on is removed already: the search for
    // its last live line starts there, so that a line is passed by one removal at most.
    Section &section = sections_[s];
    std::uint32_t k = section.firstKey, end = keysEnd(s); // the first line from there: a halving
    while (k < end) {
        const std::uint32_t middle = k + (end - k) / 2;
        if (keys_[middle].name < section.insertAt)
            k = middle + 1;
        else
            end = middle;
    }
    if (k > section.firstKey && !(keys_[k - 1].flags & KeyRemoved))
        return; // the last line not blank is still there
    while (k > section.firstKey && (keys_[k - 1].flags & KeyRemoved))
        --k;
    if (k > section.firstKey)
        section.insertAt = static_cast<std::uint32_t>(spanOf(k - 1).end);
    else if (section.flags & Headless)
        section.insertAt = 0;
    else
        section.insertAt = static_cast<std::uint32_t>(lineEnd(section.header, fileEnd(s)));
}

Change ProfileModel::removeSection(std::string_view section)
{
    std::optional<SectionId> s = findSection(section);
    if (!s)
        return Change::Unchanged;
    Section &found = sections_[*s];
    if (*s == 0) {
        indexAllKeysOf(0);
        bool any = !(found.flags & Emptied) && fileEnd(0) > 0;
        forEachKey(0, [&](std::uint32_t k) {
            removeLine(k);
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
    return {begin, lineEnd(keys_[key].name, bound)};
}

// Where the line that holds text_[from] ends, its line end included; a line that reaches `bound`
// without one (the file's last line) ends there.
std::size_t ProfileModel::lineEnd(std::size_t from, std::size_t bound) const
{
    const std::size_t cr = Search(text_, '\r', from, bound, work_);
    // An LF before the CR ends the line, and so does one right after it, with it.
    const std::size_t lfBound = std::min(bound, cr + 2);
    const std::size_t lf = Search(text_, '\n', from, lfBound, work_);
    if (lf < cr)
        return lf + 1;
    if (cr < bound)
        return cr + (lf < lfBound ? 2 : 1);
    return bound;
}

// The file's own text of the section from `cursor` up to `upTo`, each of its key lines that begins
// there from keys_[k] on, k moved past them: each line a write changed in its normal form, each
// line removed left out.
void ProfileModel::appendFileLines(SectionId s, std::uint32_t &k, std::size_t cursor,
                                   std::size_t upTo, std::string &out, std::size_t textStart) const
{
    for (; k < keysEnd(s) && keys_[k].name < upTo; ++k) {
        const KeyLine &key = keys_[k];
        if (!(key.flags & (KeyRemoved | ValueAdded)))
            continue;
        LineSpan span = spanOf(k);
        out.append(text_.substr(cursor, span.begin - cursor));
        cursor = span.end;
        if (!(key.flags & KeyRemoved))
            appendKey(key, out, textStart);
    }
    out.append(text_.substr(cursor, upTo - cursor));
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
    std::uint32_t k = section.firstKey;
    if (ofTheFile)
        appendFileLines(s, k, section.flags & Headless ? 0 : section.header, section.insertAt, out,
                        textStart);
    if (auto added = addedKeys_.find(s); added != addedKeys_.end()) {
        for (std::uint32_t a : added->second.keys) {
            if (!(keys_[a].flags & KeyRemoved))
                appendKey(keys_[a], out, textStart);
        }
    }
    if (ofTheFile) // the blank lines after its last line, and the lines removed among them
        appendFileLines(s, k, section.insertAt, fileEnd(s), out, textStart);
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

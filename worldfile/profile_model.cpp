/*
 * Turns the bytes of a profile file into text and answers look-ups and listings on it. The byte
 * order mark settles the encoding once, and the constructor sets up the text before parse() goes
 * over it. Names and values are then held as offsets, which at() turns back into views. Look-ups
 * bring the caller's Windows-1252 name into the encoding of the text before they ask an index, and
 * results are converted back on the way out. Removed lines and sections stay in their tables with
 * a flag, so a record found by an index still has to be checked for it.
 */
#include "profile_model.h"

#include "keyed_hash.h"
#include "text_encoding.h"

#include <algorithm>

namespace profile {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";

} // namespace

// Only the leading bytes count: text without a mark is taken as Windows-1252 even if its body is
// UTF-8, and so is an empty file.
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

// encoding_ is declared before file_, so it is worked out from `bytes` before they are moved away;
// swapping the two members would break this.
ProfileModel::ProfileModel(SharedBytes bytes)
    : encoding_(EncodingOf(bytes.view()))
    , file_(std::move(bytes))
{
    std::string_view afterMark = file_.view().substr(ByteOrderMark(encoding_).size());
    if (encoding_ == Encoding::Utf16Le) {
        // afterMark views file_, so the bytes can be let go only after the decoding. From then on
        // text_ views decoded_, which must not change while offsets into it are in use.
        decoded_ = textcode::TextFromUtf16Le(afterMark, oddTail_);
        file_ = {};
        text_ = decoded_;
    } else {
        text_ = afterMark;
    }
    parse();
}

// ---- names and values ----

std::string_view ProfileModel::at(std::uint32_t offset, std::uint32_t size, bool added) const
{
    // Offsets stay good when added_ grows and moves its buffer, but a view returned from here may
    // not, so none into added_ should be kept across a write.
    return {(added ? added_.data() : text_.data()) + offset, size};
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
    // Counted even when the section differs: one index serves the keys of all sections, so a
    // candidate may belong to another one.
    ++work_.namesCompared;
    return keys_[key].section == section && SameName(nameOf(keys_[key]), name);
}

bool ProfileModel::isSection(std::uint32_t section, std::string_view name) const
{
    ++work_.namesCompared;
    return SameName(nameOf(sections_[section]), name);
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

// An empty or blank name means the part before the first header, section 0, which is returned
// without asking the index and so is found whatever its flags.
std::optional<ProfileModel::SectionId> ProfileModel::findSection(std::string_view section) const
{
    std::string storage;
    std::string_view name = lookupName(section, storage);
    if (name.empty())
        return 0;
    std::uint32_t s = sectionIndex_.find(
        NameHash(name), [&](std::uint32_t other) { return isSection(other, name); });
    // The index keeps an entry for a name whose sections are all removed, hence the flag check
    // after a hit.
    if (s == None || (sections_[s].flags & SectionRemoved))
        return std::nullopt;
    return s;
}

// `name` is declared before `hash`, so the hash is taken of the trimmed name.
KeyName::KeyName(std::string_view cp1252)
    : name(TrimBlanks(cp1252))
    , hash(NameHash(name))
{}

// Quotes and blanks go before the conversion, as the platform's reader does it: a character that
// only the best fit makes a quote or a blank stays.
std::optional<ValueRead> ProfileModel::read(SectionId section, const KeyName &key, std::size_t size,
                                            std::string &storage) const
{
    // A Unicode file holds its names in UTF-8, where a name beyond ASCII reads otherwise.
    std::uint32_t k = None;
    if (encoding_ == Encoding::Ansi || textcode::IsAscii(key.name)) {
        k = findKey(section, key.name, key.hash);
    } else {
        std::string lookupStorage;
        // The hash in `key` was made from Windows-1252 bytes and would not match the UTF-8 name in
        // the index, so this look-up hashes the converted name afresh.
        k = findKey(section, lookupName(key.name, lookupStorage));
    }
    if (k == None || !(keys_[k].flags & HasValue))
        return std::nullopt;
    std::string_view stored = storedOf(keys_[k]);
    bool quoted = IsQuoted(stored);
    // Only the opening quote goes here; the closing one is still counted in inner.size(). A stored
    // "abc" of 5 bytes leaves abc" with 4, and the length below comes to 3.
    std::string_view inner = stored.substr(quoted ? 1 : 0);
    ValueRead value;
    value.ascii = ascii_ && !(keys_[k].flags & ValueAdded); // what writes add may be otherwise
    if (encoding_ != Encoding::Ansi && !value.ascii) {
        storage = cp1252Text(inner);
        // Converting back shows whether anything was lost: a character that Windows-1252 lacks
        // does not return as itself. This has to come before `inner` is pointed at the converted
        // text.
        value.nearest = textcode::Utf8FromCp1252(storage) != inner;
        inner = storage;
    }
    // The length ignores `size`, so a caller can tell a clipped value by a length greater than
    // that of the text.
    value.length = inner.size() - (quoted ? 1 : 0);
    value.text = inner.substr(0, ClippedLength(inner.size(), quoted, size));
    return value;
}

std::optional<ValueRead> ProfileModel::read(std::string_view section, std::string_view key,
                                            std::size_t size, std::string &storage) const
{
    std::optional<SectionId> s = findSection(section);
    // The temporary KeyName lasts through the call, and the result views `storage` or the model's
    // text, not the name.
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

std::vector<std::string> ProfileModel::sectionNames() const
{
    std::vector<std::string> names;
    // Section 0 has no header and so no name to list.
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
        // forEachKey cannot be stopped early, so once `ended` is set the remaining visits do
        // nothing. A line without '=' is passed over before its name is looked at and therefore
        // cannot end the list.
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
        // The converted name lives only for the call, so `pick` must not keep the view it is
        // given.
        bool picked =
            encoding_ == Encoding::Ansi ? pick(nameOf(key)) : pick(cp1252Text(nameOf(key)));
        count += picked ? 1 : 0;
    });
    return count;
}

} // namespace profile

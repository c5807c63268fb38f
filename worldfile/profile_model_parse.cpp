// The model's reading of a file's text: every line once, and the indexes of its names.

#include "profile_model.h"
#include "profile_model_text.h"

#include "keyed_hash.h"

#include <algorithm>

namespace profile {

namespace {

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

} // namespace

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

} // namespace profile

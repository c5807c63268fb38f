// The model's reading of a file's text: every line once, and the indexes of its names.

#include "profile_model.h"
#include "profile_model_text.h"

#include "keyed_hash.h"
#include "text_encoding.h"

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

// Every line is looked at once, in file order; the index of the sections is made after, that of
// the keys as look-ups need it.
void ProfileModel::parse()
{
    sections_.emplace_back().flags = Headless;
    std::uint32_t insertAt = 0;
    mayHoldNul_ = text_.find('\0') != std::string_view::npos;
    ascii_ = textcode::IsAscii(text_);
    keys_.reserve(text_.size() / 2 + 1); // each key line takes a byte and a line end, but the last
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
    keysIndexed_.assign(fileSections_, false);
    reserveKeys(namesExpected(fileKeys_));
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
            key.value = Offset(syntax.value, text_);
            key.valueSize = Size(syntax.value);
            key.flags = HasValue;
        }
        break;
    }
    }
    insertAt = static_cast<std::uint32_t>(next);
}

void ProfileModel::reserveSections(std::size_t more)
{
    sectionIndex_.reserve(more, [&](std::uint32_t s) { return sectionHash(s); });
}

void ProfileModel::indexSectionAs(SectionId section, std::uint64_t hash)
{
    const std::string_view name = nameOf(sections_[section]);
    sectionIndex_.assign(
        hash, [&](std::uint32_t other) { return isSection(other, name); }, section);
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

} // namespace profile

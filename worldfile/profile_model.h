#pragma once

#include "profile_syntax.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace profile {

// What a write did to the model.
enum class Change {
    Changed,
    Unchanged, // the file already reads back the same, or there was nothing to remove
    Refused,   // a name that would change the file's structure: nothing was written
};

// A profile file in memory: its bytes parsed once into lines that are kept as they are, with one
// index of the sections and one of each section's keys (the first of a name wins, as for the
// platform's reader). A write changes only the line it concerns, in the form "Key=Value" CR LF;
// a new key goes to the end of its section and a new section to the end of the file. No file
// access here: see profile_file.h.
//
// Every name and value crossing this interface is Windows-1252 text, as with the platform's "A"
// functions. A file that starts with a UTF-8 or UTF-16LE byte order mark keeps its encoding:
// what is read from it comes through the platform's best fit, what is written goes in exactly.
class ProfileModel
{
public:
    explicit ProfileModel(std::string bytes = {}); // no bytes: an empty or missing file
    // The indexes hold views of the model's own text, which a copy or a move would leave behind.
    ProfileModel(const ProfileModel &) = delete;
    ProfileModel &operator=(const ProfileModel &) = delete;

    // A read of the key into the caller's buffer of `size` characters, as the platform fills it:
    // at most size - 1 characters and a NUL after them; returns how many. nullopt where the
    // platform gives the caller's default instead (no such section or key, or a key line without
    // '='), with nothing placed.
    std::optional<std::size_t> read(std::string_view section, std::string_view key, char *buffer,
                                    std::size_t size) const;
    // As the platform lists them: named sections in file order, duplicates included; the keys of
    // a section in file order, without comment keys (";...") and up to the first empty key.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // Stores the value under the key. A value is always one line: each line break (CR LF, CR or
    // LF) and each NUL becomes one blank. A value that would not read back as it stands (a blank
    // at an end, the same quote at both ends) is written inside one more pair of '"'. A name with
    // a line break or a NUL, a key with '=', and a key that would read as a header are refused.
    Change set(std::string_view section, std::string_view key, std::string_view value);
    // Removes the first line of the key; the section stays, even when left empty.
    Change removeKey(std::string_view section, std::string_view key);
    // Removes every key line of the section whose name `leftover` picks, each duplicate included,
    // wherever it stands: unlike the platform's listing, a line with an empty name ends nothing
    // here, and such a line is handed to `leftover` as well; in a Unicode file, a name that no
    // Windows-1252 name reads (one the best fit changes) is not. Returns how many key lines the
    // section still holds, comments and lines without '=' among them; 0 when there is no such
    // section. The section stays, even when left empty.
    std::size_t removeKeys(std::string_view section,
                           const std::function<bool(std::string_view key)> &leftover);
    // Removes the first section of the name with all its lines; "" empties the part before the
    // first header.
    Change removeSection(std::string_view section);

    bool changed() const { return changed_; }
    std::string bytes() const;

private:
    enum class Encoding : unsigned char { Ansi, Utf8, Utf16Le };
    static constexpr std::uint32_t NoLine = 0xFFFFFFFF;

    // A line as an offset into the file's text, or the number of a text that a write added.
    struct Line
    {
        std::uint32_t begin = 0;
        std::uint32_t size = 0; // without the line end
        std::uint8_t endSize = 0;
        bool added = false;
        bool removed = false;
        LineKind kind = LineKind::Blank;
    };

    // A key line of a section under the hash of its name, for finding it by name.
    struct KeyEntry
    {
        std::uint32_t hash;
        std::uint32_t line;
    };

    // The section's lines of the file are [first, end) of lines_, its header the line before;
    // keys that writes add go between the last of them that is not blank (insertAt) and the
    // blank lines after it.
    struct Section
    {
        std::uint32_t header = NoLine; // none for the part before the first header
        std::uint32_t first = 0, end = 0, insertAt = 0;
        std::vector<std::uint32_t> added;
        // Every key line, sorted by hash and, within a hash, in file order: the first line of a
        // name is the first of its hash that has the name.
        std::vector<KeyEntry> keys;
        bool removed = false;
    };

    // Section names as the index holds them: views into the lines' text, without ASCII case.
    struct SectionHash
    {
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual
    {
        bool operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }
    };

    static Encoding EncodingOf(std::string_view bytes);
    static std::string_view ByteOrderMark(Encoding encoding);
    void appendText(std::string &out) const;

    void parse();
    void closeSection();
    std::uint32_t addLine(const Line &line);
    std::uint32_t openSection(std::uint32_t header, std::string_view name);
    void indexFirstSectionNamed(std::string_view name);
    template <typename Visit>
    void forEachLine(const Section &section, Visit &&visit) const;

    std::string_view contentOf(const Line &line) const;
    LineSyntax syntaxOf(std::uint32_t line) const { return ReadLine(contentOf(lines_[line])); }
    std::string fileText(std::string_view cp1252) const;
    std::string cp1252Text(std::string_view text) const;
    std::string_view lookupName(std::string_view cp1252, std::string &storage) const;
    std::optional<std::uint32_t> findSection(std::string_view cp1252) const;
    // Where a read, a write and a removal find the key: the first section of the name, if any,
    // and in it the first line of the key, or NoLine.
    struct KeyPlace
    {
        std::optional<std::uint32_t> section;
        std::uint32_t line = NoLine;
    };
    KeyPlace findKey(std::string_view section, std::string_view key) const;
    bool readsBackAs(std::uint32_t line, std::string_view cp1252) const;

    Line addText(std::string content, LineKind kind);
    std::uint32_t newSection(std::string_view name);

    // From the byte order mark, which bytes() gives back in front of the text.
    Encoding encoding_ = Encoding::Ansi;
    std::string text_;    // the file's text after its byte order mark; UTF-16 decoded
    std::string oddTail_; // an odd last byte of a UTF-16 file
    // The texts of lines that writes made, each its own string: the indexes hold views of them.
    std::deque<std::string> added_;
    std::vector<Line> lines_;
    std::vector<Section> sections_ = std::vector<Section>(1); // [0]: before the first header
    std::unordered_map<std::string_view, std::uint32_t, SectionHash, NameEqual> sectionIndex_;
    bool changed_ = false;
};

} // namespace profile

#pragma once

#include "profile_syntax.h"

#include <cstdint>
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
    ProfileModel() = default; // an empty or missing file
    explicit ProfileModel(std::string bytes);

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
    // Removes the first section of the name with all its lines; "" empties the part before the
    // first header.
    Change removeSection(std::string_view section);

    bool changed() const { return changed_; }
    std::string bytes() const;

private:
    enum class Encoding : unsigned char { Ansi, Utf8, Utf16Le };

    // A line as an offset into the file's text or into the text that writes added.
    struct Line
    {
        std::uint32_t begin = 0;
        std::uint32_t size = 0; // without the line end
        std::uint8_t endSize = 0;
        bool added = false;
        LineKind kind = LineKind::Blank;
    };

    struct Section
    {
        std::vector<Line> lines; // the header first, but in the part before the first header
        std::unordered_map<std::string, std::uint32_t> keys; // folded name -> place in lines
    };

    void parse();
    void addLine(const Line &line, std::string_view name);
    void indexSections();
    void indexKeys(Section &section);
    void indexKey(Section &section, std::string_view name, std::uint32_t place);
    std::string_view contentOf(const Line &line) const;
    LineSyntax syntaxOf(const Line &line) const { return ReadLine(contentOf(line)); }

    std::string fileText(std::string_view cp1252) const;
    std::string cp1252Text(std::string_view text) const;
    std::string lookupName(std::string_view cp1252) const;
    Section *findSection(std::string_view cp1252);
    const Section *findSection(std::string_view cp1252) const;
    const Line *findKey(const Section &section, std::string_view cp1252) const;
    bool readsBackAs(const Line &line, std::string_view cp1252) const;

    Line addText(std::string_view content);
    Section &newSection(std::string_view name);
    std::size_t insertPlace(const Section &section) const;

    Encoding encoding_ = Encoding::Ansi;
    std::string bom_;     // the byte order mark, given back in front of the bytes
    std::string text_;    // the file's text after its byte order mark; UTF-16 decoded
    std::string oddTail_; // an odd last byte of a UTF-16 file
    std::string added_;   // the text of lines that writes made
    std::vector<Section> sections_ = std::vector<Section>(1); // [0]: before the first header
    std::unordered_map<std::string, std::size_t> sectionIndex_{{"", 0}}; // folded name -> place
    bool changed_ = false;
};

} // namespace profile

#pragma once

#include "profile_syntax.h"
#include "text_arena.h"

#include <span>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

class NameTable;

enum class FileEncoding { Ansi, Utf8WithBom, Utf16LeWithBom };

// What a write did to the model.
enum class Change {
    Changed,
    Unchanged, // the file already read back the same (or there was nothing to delete)
    Refused,   // a name that would change the file's structure: nothing was written
};

// A profile file in memory: its bytes parsed once into lines that are kept exactly as they are.
// Reads and writes follow the platform's rules (names match ignoring ASCII case, the first of
// duplicate sections or keys wins, a header's name ends at its last ']'). A write changes only the
// line it concerns, in the form "Key=Value" CR LF; new keys go to the end of their section and new
// sections to the end of the file. No file access here: see profile_file.h.
//
// Every name and value crossing this interface is Windows-1252 text, like the platform's "A"
// functions. A file with a UTF-8 or UTF-16LE byte order mark keeps its encoding: values are
// converted on the way in and out.
class ProfileModel
{
public:
    ProfileModel();                                // an empty or missing file
    explicit ProfileModel(std::string_view bytes); // copies the bytes
    ProfileModel(std::unique_ptr<char[]> bytes, std::size_t size);

    ProfileModel(ProfileModel &&) noexcept;
    ProfileModel &operator=(ProfileModel &&) noexcept;
    ~ProfileModel();

    // A section looked up once, for reading many of its keys; valid until the next write.
    class FoundSection
    {
        friend class ProfileModel;
        std::uint32_t index_ = 0;
        bool found_ = false;
    };
    FoundSection findSectionNamed(std::string_view section) const;

    // The value as stored (trimmed, quotes kept), or nullopt when the section or the key is
    // missing. The view lasts until the next call on this model. ClipEntry gives what a read of
    // it returns.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    std::optional<std::string_view> value(FoundSection section, std::string_view key) const;
    // For a loader that reads the same keys in many sections: the line of each name of the table
    // (by its place) that value() would read, NoEntry where the section has no such key. One
    // walk over the section's lines; the lines stay valid until the next write.
    static constexpr std::uint32_t NoEntry = std::numeric_limits<std::uint32_t>::max();
    void findEntries(FoundSection section, const NameTable &names,
                     std::span<std::uint32_t> lines) const;
    // The value of a line that findEntries gave, as value() gives it.
    std::string_view entryValue(std::uint32_t line) const;
    // What a read of that line through a buffer of `size` gives (ClipEntry of its value),
    // appended in the program's UTF-8: one call for each key a load reads.
    void appendEntryUtf8(std::uint32_t line, std::size_t size, std::string &text) const;
    // Whether every byte of the text is surely below 0x80, the same in every encoding: values
    // then need no conversion. Any write makes it false.
    bool knownAscii() const { return knownAscii_; }

    // As the platform lists them: named sections in file order, duplicates included; the keys of
    // a section without comment keys (";..."), up to the first empty key.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;
    // Every key of the section in file order, comment keys and keys after an empty one included.
    std::vector<std::string> allKeys(std::string_view section) const;
    // The same names handed to `visit` one by one instead of copied into a list; each view lasts
    // for its call.
    void visitKeys(std::string_view section,
                   const std::function<void(std::string_view)> &visit) const;
    // Whether the section exists and holds nothing but blank lines.
    bool sectionIsBlank(std::string_view section) const;

    // Stores the value under the key. A value is always one line: each line break (CR LF, CR or
    // LF) and each NUL becomes one blank. A value that starts or ends with a blank or a quote is
    // wrapped in one pair of '"', which the reader strips, so it reads back as it was given. A
    // name holding CR, LF or NUL, or one that would not read back as the same key or section
    // (a key with '=', a key "[x" with a ']' on its line), is refused.
    Change set(std::string_view section, std::string_view key, std::string_view value);
    // The same for a value the caller has found to be ASCII without CR, LF or NUL, which then
    // needs neither the line-break pass nor a conversion.
    Change setPlain(std::string_view section, std::string_view key, std::string_view value);
    // Removes the first line of the key; the section stays, even when left empty.
    Change removeKey(std::string_view section, std::string_view key);
    // Removes the first section of that name with all its lines; "" empties the part before the
    // first header.
    Change removeSection(std::string_view section);

    bool changed() const { return changed_; }
    void markSaved() { changed_ = false; }
    FileEncoding encoding() const { return encoding_; }

    // The file's bytes in order, as a few pieces that stay valid until the next write.
    std::vector<std::string_view> chunks() const;
    std::string bytes() const;

private:
    struct Line;
    struct Section;
    struct Index;
    class SeenKeys;
    struct SpareLines;

    static SpareLines &spareLines();
    void reserveLines(std::size_t count);
    void growLinesForOneMore();
    void keepSpareLines();

    std::string_view text() const;
    void parse();
    void openSection(SeenKeys &seen);
    void addParsedLine(Line &line, const ParsedLine &parsed, SeenKeys &seen);
    bool isFirstOfKey(const Line &line) const;
    void closeSection();
    void indexSections();
    void indexKeys(const Section &section) const;

    std::optional<std::uint32_t> findSection(std::string_view name) const;
    std::optional<std::uint32_t> findEntry(const Section &section, std::string_view key) const;
    std::uint32_t findEntryLine(const Section &section, std::string_view key) const;
    std::uint32_t nextInFileOrder(const Section &section, std::string_view key) const;
    template <typename Visit>
    void forEachEntry(const Section &section, Visit &&visit) const;

    std::string_view store(const Line &line) const;
    std::string_view nameOf(const Line &line) const;
    std::string_view valueOf(const Line &line) const;
    std::string_view toFileText(std::string_view cp1252, std::string &scratch) const;
    std::string fromFileText(std::string_view text) const;

    std::uint32_t newSection(std::string_view name);
    std::uint32_t appendArenaLine(std::string_view key, std::string_view value);
    bool replaceEntry(std::uint32_t line, std::string_view value);
    bool addEntry(std::uint32_t section, std::string_view key, std::string_view value);
    Change setFileValue(std::string_view section, std::string_view key, std::string_view value,
                        bool valueIsPlain);
    void appendSerialized(std::vector<std::string_view> &chunks) const;

    FileEncoding encoding_ = FileEncoding::Ansi;
    std::unique_ptr<char[]> original_;
    std::size_t originalSize_ = 0;
    std::size_t textOffset_ = 0; // the lines' own text starts after the byte order mark
    std::string decoded_;        // the text of a UTF-16 file, as UTF-8
    std::string oddTail_;        // an odd last byte of a UTF-16 file
    TextArena arena_;            // the text of lines that writes made
    std::vector<Line> lines_;
    std::vector<Section> sections_; // [0] is the part before the first header
    std::unique_ptr<Index> sectionIndex_;
    bool changed_ = false;
    bool knownAscii_ = false;
    mutable std::string readScratch_;
    mutable std::string
        lastSectionName_; // the last section found: loads ask for it 54 times in a row
    mutable std::uint32_t lastSection_ = 0;
    mutable std::string utf16Out_;
};

// The platform's read into a caller's buffer of `size` characters: a value (or the default, its
// trailing blanks removed) through ClipEntry with a NUL after it; with no section the list of
// section names, with no key the list of the section's keys, each name followed by a NUL and the
// list by one more (a list too long is cut to size - 2 characters and one NUL). Returns the
// number of characters placed before the final NUL. std::nullopt stands for the platform's NULL.
std::size_t ReadInto(const ProfileModel &model, std::optional<std::string_view> section,
                     std::optional<std::string_view> key, std::optional<std::string_view> fallback,
                     char *buffer, std::size_t size);

} // namespace profile

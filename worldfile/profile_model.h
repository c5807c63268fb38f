#pragma once

#include "name_index.h"
#include "profile_syntax.h"
#include "world/shared_bytes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace profile {

using SharedBytes = Module::SharedBytes;

// What a write did to the model.
enum class Change {
    Changed,
    Unchanged, // the file already reads back the same, or there was nothing to remove
    Refused,   // a name that would change the file's structure: nothing was written
};

// What the model's searches have done: the bytes looked at for line ends and the names compared
// in its indexes. Tests hold these against the size of the file, so that no file can make the
// work grow with the square of its size.
struct Work
{
    std::uint64_t bytesSearched = 0;
    std::uint64_t namesCompared = 0;
};

// A value as the platform's reader hands it to a buffer of a given size.
struct ValueRead
{
    std::string_view text;  // Windows-1252: at most the buffer's size - 1 characters
    std::size_t length = 0; // of the whole value, in Windows-1252 characters, quotes stripped
    bool nearest = false;   // it holds characters Windows-1252 lacks, read as near letters or '?'
    bool ascii = false;     // the text is ASCII, as is the whole file: its UTF-8 is itself
};

// A key's name as look-ups take it: trimmed and hashed once, so that it is looked up in any
// section without hashing it again. It views the caller's text (Windows-1252).
struct KeyName
{
    explicit KeyName(std::string_view cp1252);

    std::string_view name;
    std::uint64_t hash;
};

// A profile file in memory: its bytes read once, kept as they are, and one index of its sections
// and one of their keys (the first of a name wins, as for the platform's reader), each line
// looked at once. A write changes only the line it concerns, in the form "Key=Value" CR LF; a new
// key goes to the end of its section and a new section to the end of the file. No file access
// here: see profile_file.h.
//
// Every name and value crossing this interface is Windows-1252 text, as with the platform's "A"
// functions. A file that starts with a UTF-8 or UTF-16LE byte order mark keeps its encoding:
// what is read from it comes through the platform's best fit, what is written goes in exactly.
class ProfileModel
{
public:
    using SectionId = std::uint32_t;

    explicit ProfileModel(SharedBytes bytes = {}); // no bytes: an empty or missing file
    explicit ProfileModel(std::string bytes)
        : ProfileModel(SharedBytes(std::move(bytes)))
    {}
    // The records hold offsets into the model's own text, which a copy would leave behind.
    ProfileModel(const ProfileModel &) = delete;
    ProfileModel &operator=(const ProfileModel &) = delete;

    // The first section of the name, where the platform's reader finds its keys.
    std::optional<SectionId> findSection(std::string_view section) const;

    // A read of the key, as the platform fills a buffer of `size` characters; nullopt where it
    // gives the caller's default instead (no such section or key, or a key line without '=').
    // `storage` holds the text where the file is not Windows-1252 itself.
    std::optional<ValueRead> read(SectionId section, const KeyName &key, std::size_t size,
                                  std::string &storage) const;
    std::optional<ValueRead> read(std::string_view section, std::string_view key, std::size_t size,
                                  std::string &storage) const;
    // As the platform lists them: named sections in file order, duplicates included; the keys of
    // a section in file order, without comment keys (";...") and up to the first empty key.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;
    // How many key lines the section holds, with a value or without.
    std::size_t keyLines(SectionId section) const;
    // How many key lines of the section that hold a value (not an empty one) `pick` takes by their
    // name, wherever they stand: a line with an empty name ends nothing here.
    std::size_t countValues(SectionId section,
                            const std::function<bool(std::string_view key)> &pick) const;

    // Stores the value under the key. A value is always one line: each line break (CR LF, CR or
    // LF) and each NUL becomes one blank. A value that would not read back as it stands (a blank
    // at an end, the same quote at both ends) is written inside one more pair of '"'. A name with
    // a line break or a NUL, a key with '=', and a key that would read as a header are refused.
    Change set(std::string_view section, std::string_view key, std::string_view value);
    // Room for `keys` new keys and `bytes` of names and values that writes are to add, so that
    // the many writes of a save grow nothing again and again.
    void reserve(std::size_t keys, std::size_t bytes);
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
    const Work &work() const { return work_; }

private:
    enum class Encoding : unsigned char { Ansi, Utf8, Utf16Le };
    static constexpr std::uint32_t None = NameIndex::None;

    // A key line: its name and its value as offsets into the file's text, or into the text that
    // writes added (added_), where the flags say so. The line's own ends are found from its name.
    struct KeyLine
    {
        std::uint32_t name = 0;
        std::uint32_t nameSize = 0;
        std::uint32_t value = 0; // the stored value: trimmed, cut at a NUL, quotes kept
        std::uint32_t valueSize = 0;
        std::uint32_t section = 0;
        std::uint8_t flags = 0;
    };
    enum KeyFlag : std::uint8_t {
        HasValue = 1,   // "key=value"; without it the line hides a later key of its name
        NameAdded = 2,  // a key a write added: no line of the file
        ValueAdded = 4, // a value a write stored: the line takes the normal form
        KeyRemoved = 8,
    };

    // A section: its header and what belongs to it. Its key lines of the file are
    // keys_[firstKey, the next section's firstKey).
    struct Section
    {
        std::uint32_t header = 0;   // where its header line starts (none for the first)
        std::uint32_t insertAt = 0; // where keys writes add go: after its last line not blank
        std::uint32_t firstKey = 0;
        std::uint32_t next = None; // the next section of the same name
        std::uint32_t name = 0;
        std::uint32_t nameSize = 0;
        std::uint8_t flags = 0;
    };
    enum SectionFlag : std::uint8_t {
        Headless = 1, // the part before the first header
        HeaderAdded = 2,
        SectionRemoved = 4,
        Emptied = 8, // the part before the first header, its lines removed
    };

    static Encoding EncodingOf(std::string_view bytes);
    static std::string_view ByteOrderMark(Encoding encoding);

    void parse();
    void addLine(std::size_t begin, std::size_t end, std::size_t next, std::uint32_t &insertAt);
    void indexSections();
    std::size_t namesExpected(std::size_t lines) const;
    void reserveKeys(std::size_t more) const;
    void reserveSections(std::size_t more);
    void indexKeyAs(std::uint32_t key, std::uint64_t hash);
    void indexSectionAs(SectionId section, std::uint64_t hash);
    void addToKeyIndex(std::uint32_t key, std::uint64_t hash) const;
    void startScan(SectionId section) const;
    std::uint32_t scanFor(std::string_view lookup, std::uint64_t hash) const;
    void indexAllKeysOf(SectionId section) const;

    std::string_view at(std::uint32_t offset, std::uint32_t size, bool added) const;
    std::string_view nameOf(const KeyLine &line) const;
    std::string_view storedOf(const KeyLine &line) const;
    std::string_view nameOf(const Section &section) const;
    bool isKey(std::uint32_t key, SectionId section, std::string_view name) const;
    bool isSection(std::uint32_t section, std::string_view name) const;
    std::uint64_t keyHash(std::uint32_t key) const;
    std::uint64_t sectionHash(std::uint32_t section) const;

    std::string fileText(std::string_view cp1252) const;
    std::string cp1252Text(std::string_view text) const;
    std::string_view lookupName(std::string_view cp1252, std::string &storage) const;
    std::uint32_t findKey(SectionId section, std::string_view lookup) const;
    std::uint32_t findKey(SectionId section, std::string_view lookup, std::uint64_t hash) const;
    bool readsBackAs(const KeyLine &line, std::string_view cp1252) const;

    std::size_t fileEnd(SectionId section) const;
    std::uint32_t keysEnd(SectionId section) const;
    template <typename Visit>
    void forEachKey(SectionId section, Visit &&visit) const;
    void reindexKeysOf(SectionId section);
    SectionId newSection(std::string_view name);
    std::uint32_t addText(std::string_view text);

    struct LineSpan
    {
        std::size_t begin, end; // the line, its line end included
    };
    LineSpan spanOf(std::uint32_t key) const;
    std::size_t lineEnd(std::size_t from, std::size_t bound) const;
    void settleInsertPoint(SectionId section);
    void removeLine(std::uint32_t key);
    void appendKey(const KeyLine &key, std::string &out, std::size_t textStart) const;
    void appendFileLines(SectionId s, std::uint32_t &k, std::size_t cursor, std::size_t upTo,
                         std::string &out, std::size_t textStart) const;
    void appendSection(SectionId s, std::string &out, std::size_t textStart) const;
    void appendText(std::string &out) const;

    Encoding encoding_ = Encoding::Ansi;
    SharedBytes file_;      // holds the text of an ANSI or a UTF-8 file
    std::string decoded_;   // the text of a UTF-16 file, as UTF-8
    std::string oddTail_;   // an odd last byte of a UTF-16 file
    std::string_view text_; // the file's text after its byte order mark
    std::string added_;     // the names and values writes added, one after the other
    // Room for every key line a file of its size can hold, reserved as the file is read, so that
    // no line moves as the lines come; the system gives memory only to what the lines fill.
    std::vector<KeyLine> keys_;
    std::uint32_t fileKeys_ = 0; // keys_ up to here are lines of the file, in file order
    std::deque<Section> sections_;
    std::uint32_t fileSections_ = 0;
    // The keys writes added to each section, in the order they were added, and how many of them
    // are not removed.
    struct AddedKeys
    {
        std::vector<std::uint32_t> keys;
        std::uint32_t live = 0;
    };
    std::unordered_map<SectionId, AddedKeys> addedKeys_;
    // Each name's first section; a name whose sections are all removed keeps the last of them,
    // which reads as no section at all.
    NameIndex sectionIndex_;
    // Each section's first key line of each name, as far as look-ups have gone through its lines
    // (profile_model_index.cpp): a look-up goes through the lines of its section in file order
    // only as far as it must, and indexes the lines it passes, so that a load, which asks for the
    // keys in the order a save wrote them, finds each at the next line and hashes no name of the
    // file. One section at a time is indexed part of the way (scanned_: from scanNext_ to
    // scanEnd_ its lines are not yet); every other one either not at all or whole (keysIndexed_),
    // and a removal makes its section whole first. A name whose lines are all removed keeps the
    // last of them, which reads as no line at all. What a look-up indexes changes no value the
    // model gives, so it is mutable; a model is read by one thread at a time.
    mutable NameIndex keyIndex_;
    mutable std::vector<bool> keysIndexed_; // by section
    mutable SectionId scanned_ = None;
    mutable std::uint32_t scanNext_ = 0;
    mutable std::uint32_t scanEnd_ = 0;
    // The file's text holds a NUL somewhere: names and values are cut at it.
    bool mayHoldNul_ = true;
    bool ascii_ = false;         // the file's text is ASCII: no value needs converting
    bool lastLineEnded_ = false; // a write added a line after the file's last one
    bool changed_ = false;
    mutable Work work_; // counted for the tests, whatever the call
};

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
        for (std::uint32_t k : added->second.keys) {
            if (!(keys_[k].flags & KeyRemoved))
                visit(k);
        }
    }
}

} // namespace profile

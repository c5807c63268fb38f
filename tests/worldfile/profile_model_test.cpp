// The profile model on strings: which line a read finds, what a write or a removal changes, and
// the bytes that come out. The recorded cases pin the platform's rules one call at a time; these
// rows pin what only a longer sequence, or a larger file, shows.

#include "worldfile/profile_model.h"

#include "model_read.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace std::string_literals;
using profile::Change;
using profile::ProfileModel;

// A row stands alone: a new model is built from the file text, the edit runs on it, and one read
// is compared with the value. The texts are std::string because some of them hold NUL bytes.
struct ModelCase
{
    const char *name;
    std::string file;
    std::function<void(ProfileModel &)> edit; // may be empty
    const char *section;
    const char *key;
    std::optional<std::string> value; // what the read gives; nullopt: the default
    std::optional<std::string> bytes; // the file afterwards; nullopt: not compared
};

// Each value repeats the number in its key, so a read that lands on a wrong line shows at once.
// ManyKeys(2) gives "[s]", "K0=0" and "K1=1", each ended by CR LF.
std::string ManyKeys(int count)
{
    std::string text = "[s]\r\n";
    for (int k = 0; k < count; ++k)
        text += "K" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
    return text;
}

// Literals with a NUL inside need the s suffix; without it the string would end at the first NUL.
// Checks inside an edit cover return values and reads in between, which the row's own fields
// cannot express.
const ModelCase Cases[] = {
    {"first_of_duplicates_in_any_case",
     "[s]\r\nb=1\r\nA=first\r\nc=2\r\na=second\r\nB=late\r\n",
     {},
     "s",
     "a",
     "first",
     std::nullopt},
    {"first_of_duplicate_sections",
     "[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n",
     {},
     "s",
     "B",
     std::nullopt,
     std::nullopt},
    {"removal_uncovers_the_next_key", "[s]\r\nk=1\r\nx=2\r\nK=3\r\n",
     [](ProfileModel &m) { EXPECT_EQ(m.removeKey("s", "k"), Change::Changed); }, "s", "k", "3",
     "[s]\r\nx=2\r\nK=3\r\n"},
    {"removal_uncovers_the_next_section", "[s]\r\nA=1\r\n[S]\r\nA=2\r\n",
     [](ProfileModel &m) { EXPECT_EQ(m.removeSection("s"), Change::Changed); }, "s", "A", "2",
     "[S]\r\nA=2\r\n"},
    {"many_keys_find_their_line", ManyKeys(5000), {}, "s", "K4321", "4321", std::nullopt},
    {"keys_added_one_by_one_are_all_found", "[s]\r\n",
     [](ProfileModel &m) {
         // ASSERT_EQ leaves only this lambda when it fails, so the row's read still runs
         // afterwards. Every key is new to the section, so each call must report Changed.
         for (int k = 0; k < 3000; ++k)
             ASSERT_EQ(m.set("s", "K" + std::to_string(k), "w" + std::to_string(k)),
                       Change::Changed);
         // K17 was added early and is asked for in lower case after 2982 more keys were added
         // behind it.
         EXPECT_EQ(ReadValue(m, "s", "k17"), "w17");
     },
     "S", "K2999", "w2999", std::nullopt},
    {"a_new_key_goes_before_the_blank_lines_of_its_section", "[a]\r\nX=1\r\n\r\n[b]\r\n",
     [](ProfileModel &m) { m.set("a", "Y", "2"); }, "a", "Y", "2",
     "[a]\r\nX=1\r\nY=2\r\n\r\n[b]\r\n"},
    {"a_last_line_without_line_end_gets_one", "[a]\r\nX=1",
     [](ProfileModel &m) { m.set("b", "Y", "2"); }, "b", "Y", "2", "[a]\r\nX=1\r\n[b]\r\nY=2\r\n"},
    {"a_key_line_without_equals_hides_a_later_one",
     "[0]\r\nExit\r\nExit=x\r\n",
     {},
     "0",
     "Exit",
     std::nullopt,
     std::nullopt},
    {"a_write_replaces_the_key_line_without_equals", "[0]\r\ntitle \r\nTitle=old\r\n",
     [](ProfileModel &m) { m.set("0", "Title", "new"); }, "0", "Title", "new",
     "[0]\r\ntitle=new\r\nTitle=old\r\n"},
    {"a_nul_ends_a_key_name", "[0]\r\nEx\0junk=y\r\n"s, {}, "0", "ex", "y", std::nullopt},
    {"a_nul_ends_a_section_name", "[0\0]\r\nA=1\r\n"s,
     [](ProfileModel &m) { m.set("0", "A", "2"); }, "0", "A", "2", "[0\0]\r\nA=2\r\n"s},
    {"a_unicode_file_reads_through_the_best_fit",
     "\xEF\xBB\xBF[0]\r\nA=\xCE\xA9 \xC3\xA9\r\n",
     {},
     "0",
     "A",
     "O \xE9",
     std::nullopt},
    {"a_unicode_file_takes_a_write_in_its_encoding", "\xEF\xBB\xBF[0]\r\nA=1\r\n",
     [](ProfileModel &m) { m.set("0", "B", "\xE9\x80"); }, "0", "B", "\xE9\x80",
     "\xEF\xBB\xBF[0]\r\nA=1\r\nB=\xC3\xA9\xE2\x82\xAC\r\n"},
    {"a_quoted_value_of_254_reads_back_as_253",
     "[0]\r\nA=\"" + std::string(254, 'x') + "\"\r\n",
     {},
     "0",
     "A",
     std::string(253, 'x'),
     std::nullopt},
    {"removal_by_name_test_passes_an_empty_name_and_a_best_fit_name",
     "\xEF\xBB\xBF[0]\r\nTitle=1\r\n=x\r\n\xC5\xA4itle=best fit\r\ntitle=2\r\nDesc1=3\r\n",
     [](ProfileModel &m) {
         EXPECT_EQ(m.removeKeys(
                       "0", [](std::string_view key) { return key == "Title" || key == "title"; }),
                   3u);
         // The file has no section 1, so the count is 0 although the test accepts every name.
         EXPECT_EQ(m.removeKeys("1", [](std::string_view) { return true; }), 0u);
     },
     "0", "Title", std::nullopt, "\xEF\xBB\xBF[0]\r\n=x\r\n\xC5\xA4itle=best fit\r\nDesc1=3\r\n"},
    // As the same writes made one by one on a file: the line end the last line got stays.
    {"a_line_added_after_an_open_last_line_leaves_it_ended", "[0]\r\nA=1",
     [](ProfileModel &m) {
         // The new header can only start on a line of its own, so this write first ends the open
         // "A=1". Removing section 1 then takes its header and key but not that line end.
         m.set("1", "B", "2");
         m.removeSection("1");
     },
     "0", "A", "1", "[0]\r\nA=1\r\n"},
    // A removal leaves the blank lines before the line it removed, and a key added after it goes
    // before them, as on a file written at each step; a key added before it keeps its place.
    {"a_key_added_after_the_last_line_went_goes_before_the_blank_lines",
     "[0]\r\nA=1\r\n\r\nB=2\r\n\r\n[1]\r\n",
     [](ProfileModel &m) {
         // B had one blank line on each side, so its removal leaves two in a row. C then goes
         // right behind A, ahead of both.
         m.removeKey("0", "B");
         m.set("0", "C", "3");
     },
     "0", "C", "3", "[0]\r\nA=1\r\nC=3\r\n\r\n\r\n[1]\r\n"},
    {"a_key_added_before_the_last_line_went_stays_after_the_blank_lines",
     "[0]\r\nA=1\r\n\r\nB=2\r\n",
     [](ProfileModel &m) {
         // C follows B at first. Once B is gone, C is the last key line, with the blank line above
         // it, so D is put behind C and not behind A.
         m.set("0", "C", "3");
         m.removeKey("0", "B");
         m.set("0", "D", "4");
     },
     "0", "D", "4", "[0]\r\nA=1\r\n\r\nC=3\r\nD=4\r\n"},
    {"a_key_added_where_every_line_went_follows_the_header", "[0]\r\n\r\nA=1",
     [](ProfileModel &m) {
         // Only the header and the blank line are left after this, so B goes between the two.
         m.removeKeys("0", [](std::string_view) { return true; });
         m.set("0", "B", "2");
     },
     "0", "B", "2", "[0]\r\nB=2\r\n\r\n"},
    {"a_key_added_before_any_header_where_every_line_went_comes_first", "\n002\0i\\"s,
     [](ProfileModel &m) {
         // The empty section name stands for the lines before any header. The key of the second
         // line ends at its NUL, giving "002", which the test accepts. What is left is one bare
         // line feed, and the nameless key goes ahead of it.
         m.removeKeys("", [](std::string_view key) { return key.starts_with('0'); });
         m.set("", "", "");
     },
     "", "", "", "=\r\n\n"},
    {"a_last_line_ended_by_cr_alone_is_replaced_whole", "[0]\rA=1\r",
     [](ProfileModel &m) { m.set("0", "A", "2"); }, "0", "A", "2", "[0]\rA=2\r\n"},
    {"a_value_with_a_quote_at_one_end_is_not_quoted", "",
     [](ProfileModel &m) { m.set("0", "A", "\"Hello"); }, "0", "A", "\"Hello",
     "[0]\r\nA=\"Hello\r\n"},
};

class ProfileModelTable : public ::testing::TestWithParam<ModelCase>
{};

// The edit comes first, then the read, then the bytes, so a read that disturbed the file text
// would also show in the comparison of bytes.
TEST_P(ProfileModelTable, ReadsAndWritesAsTheReaderSeesTheFile)
{
    const ModelCase &c = GetParam();
    ProfileModel model(c.file);
    // An empty std::function throws when it is called, so rows without an edit have to be skipped
    // here.
    if (c.edit)
        c.edit(model);
    EXPECT_EQ(ReadValue(model, c.section, c.key), c.value);
    if (c.bytes) {
        EXPECT_EQ(model.bytes(), *c.bytes);
    }
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileModelTable, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileModel, UntouchedBytesComeOutAsTheyWentIn)
{
    // The second text is split after "[\0" because an octal escape would take in the digit that
    // follows, and the character 0 would be lost. Its \x3D\xD8 is the unit D83D in little-endian
    // order, the first half of a pair without its second.
    const std::string files[] = {
        "; note\n\n[0]\n  Title = Old  \r\n\x01odd\r[1]\r\nA=\xFF\r\n",
        "\xFF\xFE[\0"
        "0\0]\0\n\0A\0=\0\x3D\xD8\n\0\x07"s,              // lone surrogate, odd end
        "\xEF\xBB\xBF[0]\r\nA=\xC3\x28 \xED\xA0\x80\r\n", // broken UTF-8
    };
    for (const std::string &file : files) {
        ProfileModel model(file);
        EXPECT_EQ(model.bytes(), file);
        // None of the files has a section 9, so this adds a header and a key, and the removal has
        // to take out exactly those two lines.
        model.set("9", "New", "v");
        model.removeSection("9");
        EXPECT_EQ(model.bytes(), file);
    }
}

TEST(ProfileModel, AnUnchangedValueIsNoChange)
{
    ProfileModel model("[0]\r\nA=\"  spaced  \"\r\nB=plain\r\n");
    // The new value is compared with what a read gives, without the quotes, and not with the raw
    // text of the line.
    EXPECT_EQ(model.set("0", "A", "  spaced  "), Change::Unchanged);
    // The key is found in either case, and its spelling in the file is no reason to report a
    // change.
    EXPECT_EQ(model.set("0", "b", "plain"), Change::Unchanged);
    EXPECT_FALSE(model.changed());
}

} // namespace

// Files shaped to make a reader do work that grows with the square of their size: the model's own
// count of what it searched and compared must grow with the file alone. Counted, not timed, so
// that a slow machine cannot fail it and a fast one cannot hide a fault.

#include "worldfile/profile_model.h"

#include "model_read.h"

#include "support/colliding_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using profile::ProfileModel;

struct WorkCase
{
    const char *name;
    std::function<std::string()> file;
    std::function<void(ProfileModel &)> work; // on top of reading the file in
};

// Limits that any file of any shape stays within: bytes searched for line ends, per byte of the
// file (each line end is searched for once as the file is read, and once more as a line is
// written out); names compared, per line.
constexpr double SearchedPerByte = 5;
constexpr double ComparedPerLine = 8;

void PrintTo(const WorkCase &row, std::ostream *out)
{
    *out << row.name;
}

std::size_t Lines(const std::string &bytes)
{
    std::size_t lines = 1;
    for (char c : bytes)
        lines += c == '\n' || c == '\r';
    return lines;
}

const WorkCase WorkCases[] = {
    {"lines_ended_by_cr_alone",
     [] {
         std::string text = "[0]\r";
         for (int n = 0; n < 20000; ++n)
             text += "Key" + std::to_string(n) + "=value\r";
         return text;
     },
     [](ProfileModel &m) { EXPECT_EQ(ReadValue(m, "0", "Key19999"), "value"); }},
    {
        "section_names_that_collide_in_a_32_bit_hash",
        [] {
            std::string text;
            for (const std::string &name : CollidingNames(12))
                text += "[" + name + "]\r\nA=1\r\n";
            return text;
        },
        [](ProfileModel &m) {
            for (const std::string &name : CollidingNames(12))
                EXPECT_EQ(ReadValue(m, name, "A"), "1");
        },
    },
    {
        "key_names_that_collide_in_a_32_bit_hash",
        [] {
            std::string text = "[0]\r\n";
            for (const std::string &name : CollidingNames(12))
                text += name + "=1\r\n";
            return text;
        },
        [](ProfileModel &m) {
            for (const std::string &name : CollidingNames(12))
                EXPECT_EQ(ReadValue(m, "0", name), "1");
        },
    },
    // As a save removes a room the editor emptied: each removal uncovers the next section of the
    // same name.
    {
        "duplicate_sections_removed_one_by_one",
        [] {
            std::string text;
            for (int n = 0; n < 5000; ++n)
                text += "[0]\r\nTitle=" + std::to_string(n) + "\r\n";
            return text;
        },
        [](ProfileModel &m) {
            for (int n = 0; n < 5000; ++n) {
                ASSERT_EQ(ReadValue(m, "0", "Title"), std::to_string(n));
                m.removeSection("0");
            }
            EXPECT_EQ(m.bytes(), "");
        },
    },
    {
        "duplicate_keys_removed_one_by_one",
        [] {
            std::string text = "[0]\r\n";
            for (int n = 0; n < 5000; ++n)
                text += "Title=" + std::to_string(n) + "\r\n";
            return text;
        },
        [](ProfileModel &m) {
            for (int n = 0; n < 5000; ++n) {
                ASSERT_EQ(ReadValue(m, "0", "Title"), std::to_string(n));
                m.removeKey("0", "Title");
            }
            EXPECT_EQ(m.bytes(), "[0]\r\n");
        },
    },
};

class WorkCountTest : public ::testing::TestWithParam<WorkCase>
{};

TEST_P(WorkCountTest, GrowsWithTheFileNotWithItsSquare)
{
    const WorkCase &row = GetParam();
    const std::string bytes = row.file();
    ProfileModel model(bytes);
    row.work(model);
    const profile::Work &work = model.work();
    const double lines = static_cast<double>(Lines(bytes));
    EXPECT_LE(static_cast<double>(work.bytesSearched),
              SearchedPerByte * static_cast<double>(bytes.size()))
        << bytes.size() << " bytes";
    EXPECT_LE(static_cast<double>(work.namesCompared), ComparedPerLine * lines)
        << lines << " lines";
}

INSTANTIATE_TEST_SUITE_P(Rows, WorkCountTest, ::testing::ValuesIn(WorkCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Runs every recorded case of the platform's profile functions against our stand-in. Reads must
// return what the platform returned; the bytes of a file we create must be the recorded ones.
// Each case where we differ on purpose is listed below with the reason and what we do instead.

#include "profile_case.h"
#include "test_folder.h"

#include "worldfile/profile_session.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// What we expect of one op where it differs from the recording.
struct OpExpectation
{
    // Counts from zero, like the number in the "op" trace of a failing run.
    std::size_t op; // index into the case's ops
    // For a read the exact count returned; for a write just zero or not zero matters.
    long ret;
    // Not looked at for a write, so a refused write leaves it "".
    std::string_view val; // escaped like the cases
};

// Which bytes the case must end with: those of the recording, those in ourFinal, or none in
// particular. With either of the last two, the dumps in the middle of the case are not compared.
enum class FinalCheck { Recorded, Ours, NotCompared };

// The table below fills this by position, so a new member belongs at the end, with a default, or
// else every entry has to change. The string_views point to literals, which live as long as the
// program.
struct Deviation
{
    std::string_view reason;
    FinalCheck final = FinalCheck::Recorded;
    std::optional<std::string_view> ourFinal; // escaped; nullopt with Ours: no file
    // An entry here goes before readsReturnWritten; an op without one is held to the recording
    // unless that flag covers it.
    std::vector<OpExpectation> ops;
    // Every read of a key written in the case returns exactly what was written (the quoting mend).
    bool readsReturnWritten = false;
    // Skips the EXISTS checks of the case, while its reads, writes and final bytes are still
    // compared.
    bool existsNotCompared = false;
};

constexpr std::string_view KeepLines =
    "a write changes only the lines it concerns; the recording shows the whole file rewritten in "
    "a normal form (blank lines dropped, blanks around '=' removed)";
// Examples from the table: 'Hello' is stored as "'Hello'" and a single blank as " " in quotes,
// while 'Hello with its one quote is stored unchanged.
constexpr std::string_view Quoting =
    "a value that starts or ends with a blank, or starts and ends with the same quote, is written "
    "in one extra pair of '\"', so that it reads back exactly instead of trimmed or stripped of "
    "its quotes; a value with a quote at one end only reads back whole as it stands";
constexpr std::string_view SingleLine =
    "a line break in a value becomes one blank, so a value can never add a key or a section";
constexpr std::string_view RefusedName =
    "a key or section name that would not read back as itself (a line break, an '=' in a key) is "
    "refused, so a name can never add a key or a section; nothing is written";

const std::map<std::string, Deviation, std::less<>> &Deviations()
{
    // How the numbers of a list come about: "Title\0Exit\0\0" returns 11, that is 5 + 1 for Title
    // and 4 + 1 for Exit; the closing NUL is not counted. An empty list returns 0 and shows as
    // "\0#": one NUL was written, and the '#' is the filler that read() put into the buffer. A
    // refused write has 0 for its op, and the final nullopt says that it did not even create the
    // file.
    static const std::map<std::string, Deviation, std::less<>> deviations{
        {"write_keeps_blank_lines",
         {KeepLines,
          FinalCheck::Ours,
          "; area file\\r\\n\\r\\n[0]\\r\\nTitle = Old title\\r\\nExit=1\\r\\nDesc1=new "
          "key\\r\\n\\r\\n"
          "[1]\\r\\n  Title=One  \\r\\n\\r\\n[2]\\r\\nTitle=new section\\r\\n",
          {}}},
        {"write_lf_file",
         {"the LF line ends of untouched lines stay; the new line takes the normal CR LF",
          FinalCheck::Ours,
          "[0]\\nA=1\\nC=3\\r\\n[1]\\nB=2\\n",
          {}}},
        {"write_rewrites_odd_lines",
         {"every odd line stays as it was: the NUL and what follows it, the \"[]\" header",
          FinalCheck::Ours,
          "x=before\\r\\n[0]\\r\\nno equals here\\r\\n#hash=1\\r\\n;semi\\r\\n[8\\r\\nA=4\\r\\n"
          "B=ab\\0cd\\r\\n[]\\r\\nE=1\\r\\n[1]\\r\\nC=3\\r\\nD=4\\r\\n",
          {}}},
        {"write_value_blanks",
         {Quoting,
          FinalCheck::Ours,
          "[0]\\r\\nA=\"  Hello  \"\\r\\nB=\"\\tTab\\t\"\\r\\nC=\" \"\\r\\n",
          {},
          true}},
        {"write_value_double_quotes",
         {Quoting,
          FinalCheck::Ours,
          "[0]\\r\\nA=\"\"Hello\"\"\\r\\nB=\"\"  spaced  "
          "\"\"\\r\\nC=\"Hello\\r\\nD=Hello\"\\r\\n"
          "E=\"\"\"\"\\r\\nF=\"\"\"x\"\"\"\\r\\n",
          {},
          true}},
        {"write_value_single_quotes",
         {Quoting,
          FinalCheck::Ours,
          "[0]\\r\\nA=\"'Hello'\"\\r\\nB='Hello\\r\\nC=It's\\r\\n",
          {},
          true}},
        {"write_trim_bytes", {Quoting, FinalCheck::NotCompared, std::nullopt, {}, true}},
        {"write_value_size_limits",
         {"a value of 32767 characters or more is stored whole; the platform stored garbage",
          FinalCheck::NotCompared,
          std::nullopt,
          {},
          true}},
        {"write_key_blanks",
         {"a new section's name is trimmed at both ends, as reads trim it; the platform kept the "
          "trailing blank ([1 ])",
          FinalCheck::Ours,
          "[0]\\r\\nTitle=x\\r\\n[1]\\r\\nTitle=y\\r\\n",
          {}}},
        {"write_value_crlf_injection",
         {SingleLine,
          FinalCheck::Ours,
          "[0]\\r\\nTitle=Hello God=3\\r\\nExit=1\\r\\n",
          {{2, 11, "Hello God=3"}, {3, 0, ""}, {5, 11, "Title\\0Exit\\0\\0"}}}},
        {"write_value_lf",
         {SingleLine,
          FinalCheck::Ours,
          "[0]\\r\\nTitle=a God=3\\r\\n",
          {{1, 7, "a God=3"}, {2, 0, ""}}}},
        {"write_value_cr",
         {SingleLine,
          FinalCheck::Ours,
          "[0]\\r\\nTitle=a God=3\\r\\n",
          {{1, 7, "a God=3"}, {2, 0, ""}}}},
        {"write_value_new_section",
         {SingleLine,
          FinalCheck::Ours,
          "[0]\\r\\nTitle=x [1] God=3\\r\\nExit=1\\r\\n",
          {{2, 11, "x [1] God=3"}, {4, 0, ""}, {5, 2, "0\\0\\0"}}}},
        {"write_key_with_equals",
         {RefusedName, FinalCheck::Ours, std::nullopt, {{0, 0, ""}, {2, 0, ""}, {3, 0, "\\0#"}}}},
        {"write_key_with_crlf",
         {RefusedName, FinalCheck::Ours, std::nullopt, {{0, 0, ""}, {2, 0, ""}, {3, 0, "\\0#"}}}},
        {"write_section_with_bracket",
         {RefusedName,
          FinalCheck::Ours,
          "[0]x]\\r\\nTitle=v\\r\\n",
          {{3, 0, ""}, {4, 0, ""}, {5, 4, "0]x\\0\\0"}}}},
        {"write_behind_nul_in_header",
         {"the header that the write did not touch stays as it was, its NUL included; the "
          "recording shows it rewritten as \"[0]\"",
          FinalCheck::Ours,
          "[1]\\r\\nTitle=One\\r\\n[0\\0]\\r\\n",
          {}}},
        {"relative_file_name",
         {"a name without a folder is taken relative to the working folder, not the Windows "
          "folder; "
          "the test runs it in the case's own folder",
          FinalCheck::Recorded,
          std::nullopt,
          {},
          false,
          true}},
    };
    return deviations;
}

// Runs one case in its own folder and checks every op.
class CaseRun
{
public:
    // Keeps a reference and a pointer, so the case and the deviation must outlive the run; both
    // come from tables that live to the end of the program. The file starts as the case's id plus
    // ".loc" and is another one after a FILE op.
    CaseRun(const ProfileCase &recorded, const Deviation *deviation)
        : case_(recorded)
        , deviation_(deviation)
        , file_(folder_.file(recorded.id + ".loc"))
    {}

    // Ops run in the recorded order on one file, so each sees what those before it left. A
    // mismatch in one op does not stop the next.
    void run()
    {
        // Results are paired with ops by index, so a case with unequal lists must end here, before
        // the loop reads past the shorter one.
        ASSERT_EQ(case_.ops.size(), case_.results.size());
        for (std::size_t i = 0; i < case_.ops.size(); ++i) {
            SCOPED_TRACE("op " + std::to_string(i) + ": " + case_.ops[i]);
            runOp(i, SplitOp(case_.ops[i]), case_.results[i]);
            // The ops that follow, and the final bytes, were recorded with a file that refuses
            // writes; without one they would fail for the wrong reason.
            if (cannotMakeReadOnly_)
                GTEST_SKIP() << "the file could not be made read-only here";
        }
        checkFinal();
    }

private:
    // Maps a recorded Windows path into the case's own folder: Z:\cases\sub\a.loc becomes
    // <folder>/sub/a.loc, and a bare a.loc becomes <folder>/a.loc.
    std::string LocalPath(const std::string &windowsPath) const
    {
        std::string path = windowsPath;
        for (std::string_view prefix : {"Z:\\cases", "C:\\windows"}) {
            if (path.starts_with(prefix))
                path = folder_.path() + path.substr(prefix.size());
        }
        // Must come before the backslashes are turned: sub\a.loc has no '/' yet and so is put into
        // the folder. Turned first, it would pass for a path that needs no folder and end up in
        // the working directory.
        if (path.find('/') == std::string::npos)
            path = folder_.file(path);
        for (char &c : path)
            c = c == '\\' ? '/' : c;
        return path;
    }

    // Null both when the case has no deviation and when this op is not listed in it; in either
    // case the caller falls back to the recording.
    const OpExpectation *expectationFor(std::size_t op) const
    {
        if (!deviation_)
            return nullptr;
        for (const OpExpectation &expected : deviation_->ops) {
            if (expected.op == op)
                return &expected;
        }
        return nullptr;
    }

    // The parts are still escaped, and each branch decodes what it uses. SplitOp pads missing
    // arguments, so parts[1] exists for INIT, FILE and EXISTS. FILE just changes which file later
    // ops and the final check use; it creates nothing.
    void runOp(std::size_t i, const std::vector<std::string> &parts, const RecordedResult &recorded)
    {
        const std::string &word = parts[0];
        if (word == "INIT")
            WriteFileBytes(file_, DecodeEscapes(parts[1]));
        else if (word == "FILE")
            file_ = LocalPath(DecodeEscapes(parts[1]));
        else if (word == "NOFILE")
            std::remove(file_.c_str());
        else if (word == "RO")
            cannotMakeReadOnly_ = !MakeReadOnly(file_);
        else if (word == "RW")
            MakeWritable(file_);
        else if (word == "DUMP")
            checkBytes(FileBytes(file_), recorded.bytes);
        else if (word == "EXISTS")
            checkExists(parts[1], *recorded.out);
        else if (word == "W" || word == "FLUSH")
            write(i, parts, recorded);
        else if (word == "R" || word == "RX")
            read(i, parts, recorded);
        else
            ADD_FAILURE() << "unknown op " << word;
    }

    void checkExists(const std::string &path, const std::string &out)
    {
        if (deviation_ && deviation_->existsNotCompared)
            return;
        // The recorded output ends in 1 when the file was there. The path is the op's own, which
        // need not be the current file.
        EXPECT_EQ(FileExists(LocalPath(DecodeEscapes(path))), out.back() == '1');
    }

    // Handles both W and FLUSH. FLUSH has no arguments, so its section, key and value stay as they
    // were default-constructed.
    void write(std::size_t i, const std::vector<std::string> &parts, const RecordedResult &recorded)
    {
        profile::Name section, key, value;
        std::optional<std::string> s, k, v;
        if (parts[0] == "W") {
            s = DecodeArgument(parts[1]), k = DecodeArgument(parts[2]),
            v = DecodeArgument(parts[3]);
            section = s, key = k, value = v;
            // Notes the value before the call and whatever its outcome, for readsReturnWritten. A
            // delete (a null key or value) does not take an older entry away, so that flag suits
            // cases that read back what they last wrote, with names spelled the same way.
            if (s && k && v)
                written_[*s + '\n' + *k] = *v;
        }
        profile::FileStatus status = profile::WriteProfileString(section, key, value, file_);
        const OpExpectation *expected = expectationFor(i);
        long ret = expected ? expected->ret : *recorded.ret;
        EXPECT_EQ(status.ok(), ret != 0) << status.message;
        // The error code is compared just when the recording decides: a refusal that the table
        // asks for has no recorded error to match.
        if (!status.ok() && !expected) {
            EXPECT_EQ(status.error, ErrorOf(*recorded.err)) << status.message;
        }
    }

    // Maps the Windows codes for "path not found" (3) and "access denied" (5); any other number
    // ends up as BadName.
    static profile::FileError ErrorOf(long windowsError)
    {
        switch (windowsError) {
        case 3:
            return profile::FileError::NotFound;
        case 5:
            return profile::FileError::AccessDenied;
        default:
            return profile::FileError::BadName; // 2 (no section) and 0 (flush)
        }
    }

    // The two read ops order their arguments differently: R has section and key, RX has size,
    // default, section and key.
    void read(std::size_t i, const std::vector<std::string> &parts, const RecordedResult &recorded)
    {
        bool extended = parts[0] == "RX";
        std::size_t size = extended ? std::stoul(parts[1]) : 255;
        // For R the default is an empty string, not a null pointer.
        std::optional<std::string> fallback = extended ? DecodeArgument(parts[2]) : "";
        std::optional<std::string> s = DecodeArgument(parts[extended ? 3 : 1]);
        std::optional<std::string> k = DecodeArgument(parts[extended ? 4 : 2]);
        // Two bytes more than the function is told about, all '#'. They let Shown take ret + 2
        // bytes, and a byte that the read did not write stays visible as '#'.
        std::string buffer(size + 2, '#');
        std::size_t ret = profile::ReadProfileString(s, k, fallback, buffer.data(), size, file_);
        // A null section asks for the section names and a null key for the keys of a section; both
        // come back as a list of NUL-ended names.
        bool list = !s || !k;
        long expectedRet = *recorded.ret;
        std::string expectedVal = *recorded.val;
        // What is expected comes from the first of three sources that applies: the table's entry
        // for this op, the value written earlier in the case, the recording. writtenValue gives
        // nothing without a deviation, so deviation_ is not null where the flag is read.
        if (const OpExpectation *expected = expectationFor(i)) {
            expectedRet = expected->ret;
            expectedVal = DecodeEscapes(expected->val);
        } else if (auto written = writtenValue(s, k); written && deviation_->readsReturnWritten) {
            // One byte of the buffer goes to the closing NUL: with size 255 a longer value comes
            // back as its first 254 characters, and ret is 254.
            expectedVal = written->substr(0, size - 1);
            expectedRet = static_cast<long>(expectedVal.size());
        }
        EXPECT_EQ(static_cast<long>(ret), expectedRet);
        EXPECT_EQ(Shown(buffer, ret, size, list), expectedVal);
        // A buffer of size 0 has no room for a NUL, so there is nothing to check.
        if (recorded.nulAtRet && size > 0) {
            EXPECT_EQ(buffer[ret] == '\0', *recorded.nulAtRet == 1);
        }
    }

    std::optional<std::string> writtenValue(const std::optional<std::string> &s,
                                            const std::optional<std::string> &k) const
    {
        if (!deviation_ || !s || !k)
            return std::nullopt;
        // The same joined key that write() stores. The line feed keeps section "a" with key "bc"
        // apart from section "ab" with key "c".
        auto found = written_.find(*s + '\n' + *k);
        return found == written_.end() ? std::nullopt : std::optional(found->second);
    }

    // The buffer as the recorder printed it: a value up to ret; a list up to its first double
    // NUL, or ret + 2 bytes when there is none.
    static std::string Shown(const std::string &buffer, std::size_t ret, std::size_t size,
                             bool list)
    {
        if (!list || size == 0)
            return buffer.substr(0, ret);
        // Looks no further than the size the function was given, so the two spare bytes cannot
        // count as the end. For "0\0\0" the pair is found at i = 1 and three bytes are returned.
        for (std::size_t i = 0; i + 1 < size; ++i) {
            if (buffer[i] == '\0' && buffer[i + 1] == '\0')
                return buffer.substr(0, i + 2);
        }
        return buffer.substr(0, ret + 2);
    }

    // Nullopt means that there must be no file, whether it comes from the table or from the
    // recording.
    std::optional<std::string> expectedFinal(const std::optional<std::string> &recorded) const
    {
        if (deviation_ && deviation_->final == FinalCheck::Ours)
            return deviation_->ourFinal ? std::optional(DecodeEscapes(*deviation_->ourFinal))
                                        : std::nullopt;
        return recorded;
    }

    void checkBytes(const std::optional<std::string> &actual,
                    const std::optional<std::string> &recorded)
    {
        if (deviation_ && deviation_->final != FinalCheck::Recorded)
            return; // an intermediate dump follows the same rule as the final bytes
        EXPECT_EQ(actual, recorded);
    }

    void checkFinal()
    {
        if (deviation_ && deviation_->final == FinalCheck::NotCompared)
            return;
        // Reads the file that is current at the end, which is the one of the last FILE op if the
        // case has any.
        std::optional<std::string> actual = FileBytes(file_);
        if (case_.id == "write_to_directory")
            actual = std::nullopt; // the "file" is the case's folder itself
        EXPECT_EQ(actual, expectedFinal(case_.final));
    }

    const ProfileCase &case_;
    const Deviation *deviation_;
    // Must stay declared before file_, whose initial value is built from it.
    TestFolder folder_;
    std::string file_;
    bool cannotMakeReadOnly_ = false;
    // Section, line feed and key, to the decoded value last passed to a write.
    std::map<std::string, std::string> written_;
};

// The recorded cases and the hand-written ones, in that order, or why they could not be read.
struct RecordedCases
{
    std::vector<ProfileCase> cases;
    std::string error;
};

// Loads once, at the first call. The test framework needs the number of cases while it registers
// tests, when an exception would end the program before any test could report it; so the error is
// kept as text and the tests assert that it is empty.
const RecordedCases &Recorded()
{
    static const RecordedCases recorded = [] {
        RecordedCases all;
        try {
            // The order fixes each case's index, which is the parameter of its test.
            for (const char *file : {"/cases.jsonl", "/cases-hand-written.jsonl"}) {
                std::vector<ProfileCase> cases =
                    LoadProfileCases(PROFILE_CASES_DIR + std::string(file));
                all.cases.insert(all.cases.end(), cases.begin(), cases.end());
            }
        } catch (const std::exception &error) {
            all.error = error.what();
        }
        return all;
    }();
    return recorded;
}

const std::vector<ProfileCase> &Cases()
{
    return Recorded().cases;
}

// The parameter is an index into Cases(), not the case itself.
class RecordedProfileCase : public ::testing::TestWithParam<std::size_t>
{};

TEST_P(RecordedProfileCase, BehavesAsRecordedOrAsOurMendsSay)
{
    // Comes first: after a failed load the list may be empty, and at() would throw instead of
    // showing the reason.
    ASSERT_EQ(Recorded().error, "");
    const ProfileCase &recorded = Cases().at(GetParam());
    SCOPED_TRACE("case " + recorded.id);
    auto deviation = Deviations().find(recorded.id);
    const Deviation *differs = deviation == Deviations().end() ? nullptr : &deviation->second;
    // Puts the reason into the test report, so a passing case still shows that it differs from the
    // platform.
    if (differs)
        RecordProperty("deliberate_difference", std::string(differs->reason));
    CaseRun(recorded, differs).run();
}

// A misspelt id in the table would match no case and its entry would go unnoticed; this test
// catches that.
TEST(RecordedProfileCases, AreAllReadAndEveryDifferenceNamesARealCase)
{
    ASSERT_EQ(Recorded().error, "");
    for (const auto &[id, deviation] : Deviations()) {
        bool found = false;
        for (const ProfileCase &recorded : Cases())
            found = found || recorded.id == id;
        EXPECT_TRUE(found) << id;
    }
}

// The ids become test names, so they must be unique and consist of letters, digits and
// underscores. The fallback names the one test that exists when nothing was loaded.
std::string CaseName(const ::testing::TestParamInfo<std::size_t> &info)
{
    if (info.param < Cases().size())
        return Cases()[info.param].id;
    return "case_" + std::to_string(info.param);
}

// At least one test, even with no cases: it runs with index 0 and fails with the load error, where
// an empty range would leave nothing to fail here.
INSTANTIATE_TEST_SUITE_P(All, RecordedProfileCase,
                         ::testing::Range<std::size_t>(0, std::max<std::size_t>(Cases().size(), 1)),
                         CaseName);

} // namespace

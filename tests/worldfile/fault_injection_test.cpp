// Fault injection, the way SQLite tests its I/O: every system call that a save or a load makes
// fails in turn, at each of its occurrences, under strace's -e inject. After each run the file is
// the old one or the new one whole, with the old one's owner, group, mode, access list and
// extended attributes; the program's result says which; and the next save leaves nothing behind.
// The same for the recovery copy of unsaved work: it is the old copy or the new one whole, and the
// world file is never touched. Then the faults found that way and with real permission set-ups,
// one row each.

#include "test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

extern char **environ;

namespace {

const std::string OldBytes = "[0]\r\nTitle=Old hall\r\nForeign=kept\r\n[4]\r\nTitle=Old yard\r\n"
                             "[Other]\r\nKey=of another program\r\n";
const uid_t Nobody = 65534;
const gid_t NoGroup = 65534;

// ---- running the program ----

struct Ended
{
    int status = -1;    // as waitpid gives it; -1 when the program could not be started
    std::string output; // its standard output
    std::string errors; // its standard error
};

Ended RunProgram(const std::vector<std::string> &arguments, const std::string &outputFile)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string errorFile = outputFile + ".err";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    pid_t child = -1;
    int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    Ended ended;
    if (spawned != 0 || ::waitpid(child, &ended.status, 0) != child)
        return ended;
    ended.output = FileBytes(outputFile).value_or("");
    ended.errors = FileBytes(errorFile).value_or("");
    return ended;
}

bool Succeeded(const Ended &ended)
{
    return WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 0;
}

// What a run of the traced program does: a save or a load, as root or as nobody, with or
// without unnamed temporary files.
struct Invocation
{
    std::string operation = "save";
    bool named = false;
    bool asNobody = false;
};

// Where one run happens: a folder of its own, the world file in a folder below it.
struct Place
{
    TestFolder root;
    std::string folder = root.file("world");
    std::string path = folder + "/area.loc";
    std::string trace = root.file("trace.txt");
    std::string output = root.file("output.txt");

    Place()
    {
        std::filesystem::create_directory(folder);
        ::chmod(root.path().c_str(), 0711); // for nobody to reach the world's folder
    }
};

// Where a copy run keeps the unsaved work: apart from the world file's folder, as the editor does.
std::string RecoveryFolder(const Place &place)
{
    return place.root.file("state/recovery");
}

// The traced program; for nobody, a copy in a folder that nobody may enter, whatever the build
// folder's permissions. Only the rows run as nobody, one at a time: a copy being written while
// another thread starts a program would be busy when run.
std::string Program(const Invocation &how)
{
    if (!how.asNobody)
        return TRACED_WORLD_FILE;
    static TestFolder copies;
    static const std::string copy = [] {
        std::string path = copies.file("traced_world_file");
        std::filesystem::copy_file(TRACED_WORLD_FILE, path);
        ::chmod(copies.path().c_str(), 0711);
        return path;
    }();
    return copy;
}

// The command line of the traced program; under strace with `tracing` unless it is empty.
std::vector<std::string> Command(const Invocation &how, const Place &place,
                                 std::vector<std::string> tracing)
{
    std::vector<std::string> command;
    if (!tracing.empty()) {
        command = {"strace", "-f", "-qq"};
        command.insert(command.end(), tracing.begin(), tracing.end());
        command.push_back("--");
    }
    if (how.asNobody) {
        for (const char *part : {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"})
            command.push_back(part);
    }
    command.push_back(Program(how));
    command.push_back(how.operation);
    if (how.named)
        command.push_back("--named");
    command.push_back(place.path);
    if (how.operation == "copy")
        command.push_back(RecoveryFolder(place));
    return command;
}

// ---- what a file keeps ----

// Everything of a file that a save must keep besides its bytes.
struct Rights
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::map<std::string, std::string> attributes;

    bool operator==(const Rights &) const = default;
};

std::optional<Rights> RightsOf(const std::string &path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    Rights rights{info.st_uid, info.st_gid, info.st_mode & 07777, {}};
    std::string names(XATTR_LIST_MAX, '\0');
    ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
    if (size < 0)
        return std::nullopt;
    for (const char *name = names.data(); name < names.data() + size;
         name += std::strlen(name) + 1) {
        std::string value(XATTR_SIZE_MAX, '\0');
        ssize_t length = ::getxattr(path.c_str(), name, value.data(), value.size());
        if (length < 0)
            return std::nullopt;
        value.resize(static_cast<std::size_t>(length));
        rights.attributes[name] = value;
    }
    return rights;
}

std::string Describe(const std::optional<Rights> &rights)
{
    if (!rights)
        return "(cannot be read)";
    std::ostringstream text;
    text << "owner " << rights->owner << ", group " << rights->group << ", mode " << std::oct
         << rights->mode << std::dec;
    for (const auto &[name, value] : rights->attributes)
        text << ", " << name << " (" << value.size() << " bytes)";
    return text.str();
}

// ---- the old files ----

// Runs setfacl; "" when it worked.
std::string SetAccessList(const std::string &arguments, const std::string &path)
{
    std::string command = "setfacl " + arguments + " '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 ? "" : "setfacl " + arguments + " failed";
}

std::string SetAttribute(const std::string &path, const std::string &name, const std::string &value)
{
    if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0)
        return "";
    return "cannot set " + name + ": " + std::strerror(errno);
}

std::string MakeOld(const Place &place, mode_t mode)
{
    WriteFileBytes(place.path, OldBytes);
    return ::chmod(place.path.c_str(), mode) == 0 ? "" : "cannot set the old file's mode";
}

// An old file the sweep and the rows start from: its set-up returns "" when it is made.
struct OldFile
{
    const char *name;
    std::function<std::string(const Place &)> make;
};

// As in the report of the group that gained access: the owning group shut out, one user let in,
// and a note of another program.
const OldFile WithAccessListAndNote{
    "WithAnAccessListAndANote", [](const Place &place) {
        std::string failed = MakeOld(place, 0640);
        if (failed.empty())
            failed = SetAccessList("-m u:nobody:rw-,g::---", place.path);
        if (failed.empty())
            failed = SetAttribute(place.path, "user.note", "written by hand");
        return failed;
    }};

const OldFile WithNote{"WithANote", [](const Place &place) {
                           std::string failed = MakeOld(place, 0640);
                           return failed.empty()
                                      ? SetAttribute(place.path, "user.note", "written by hand")
                                      : failed;
                       }};

// A file without an access list in a folder whose default list would give every new file one.
const OldFile InDefaultAccessListFolder{
    "InAFolderWithADefaultAccessList", [](const Place &place) {
        std::string failed = MakeOld(place, 0640);
        return failed.empty() ? SetAccessList("-d -m u:nobody:rwx", place.folder) : failed;
    }};

// The world file is a link to the real one, which has an access list and a note.
const OldFile ThroughLink{"ThroughASymbolicLink", [](const Place &place) {
                              if (::symlink("real.loc", place.path.c_str()) != 0)
                                  return std::string("cannot make the link");
                              return WithAccessListAndNote.make(place);
                          }};

// Nobody's file in nobody's folder, given by root to a group nobody is not in, readable by it
// and by adm through the access list.
const OldFile OfAGroupNotTheUsers{"OfAGroupTheUserIsNotIn", [](const Place &place) {
                                      std::string failed = MakeOld(place, 0640);
                                      if (failed.empty())
                                          failed = SetAccessList("-m g::r--,g:adm:r--", place.path);
                                      if (failed.empty() &&
                                          (::chown(place.path.c_str(), Nobody, 0) != 0 ||
                                           ::chown(place.folder.c_str(), Nobody, NoGroup) != 0))
                                          failed = "cannot give the file to nobody";
                                      return failed;
                                  }};

// Nobody's file with an attribute that only root may set.
const OldFile WithASecurityAttribute{
    "WithAnAttributeOnlyRootMaySet", [](const Place &place) {
        std::string failed = MakeOld(place, 0640);
        if (failed.empty())
            failed = SetAttribute(place.path, "security.vordale", "set by root");
        if (failed.empty() && (::chown(place.path.c_str(), Nobody, NoGroup) != 0 ||
                               ::chown(place.folder.c_str(), Nobody, NoGroup) != 0))
            failed = "cannot give the file to nobody";
        return failed;
    }};

// Nobody's own file with every special bit (set-user-ID, set-group-ID, sticky), which a write by
// its owner clears, in nobody's folder.
const OldFile WithSpecialBits{"WithSetUserIDSetGroupIDAndStickyBits", [](const Place &place) {
                                  std::string failed = MakeOld(place, 07770);
                                  if (failed.empty() &&
                                      (::chown(place.path.c_str(), Nobody, NoGroup) != 0 ||
                                       ::chown(place.folder.c_str(), Nobody, NoGroup) != 0 ||
                                       ::chmod(place.path.c_str(), 07770) != 0))
                                      failed = "cannot give the file to nobody";
                                  return failed;
                              }};

// Root's file in nobody's folder, which nobody may write through its group.
const OldFile OfAnotherOwner{"OfAnotherOwner", [](const Place &place) {
                                 std::string failed = MakeOld(place, 0664);
                                 if (failed.empty() &&
                                     (::chown(place.path.c_str(), 0, NoGroup) != 0 ||
                                      ::chown(place.folder.c_str(), Nobody, NoGroup) != 0))
                                     failed = "cannot give the folder to nobody";
                                 return failed;
                             }};

// ---- one run and its judgement ----

// The system calls of one traced run, told apart by the marks of the traced program.
struct Calls
{
    std::map<std::string, int> before; // each call's count up to and with the first mark
    std::vector<std::string> between;  // the calls between the marks, in order
};

Calls ReadTrace(const std::string &trace)
{
    Calls calls;
    std::istringstream lines(FileBytes(trace).value_or(""));
    int marks = 0;
    for (std::string line; std::getline(lines, line) && marks < 2;) {
        // "PID  name(arguments) = result", the process number padded with blanks.
        std::size_t start = line.find_first_not_of(' ', line.find(' '));
        std::size_t open = line.find('(');
        if (start == std::string::npos || open == std::string::npos || open < start)
            continue;
        std::string name = line.substr(start, open - start);
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])))
            continue;
        bool mark = line.find("/traced-world-file/") != std::string::npos;
        if (marks == 0)
            ++calls.before[name];
        else if (!mark)
            calls.between.push_back(name);
        marks += mark;
    }
    return calls;
}

// What a run must leave.
struct Expected
{
    std::string operation;
    std::optional<Rights> rights; // the old file's
    std::string newBytes;         // what a save without faults writes
    bool link = false;            // the path is a symbolic link and must stay one
};

// What is wrong with the outcome of a run, or "" when nothing is.
std::string Judge(const Ended &ended, const Expected &expected, const Place &place)
{
    if (!Succeeded(ended))
        return "the program ended with status " + std::to_string(ended.status) + ": " +
               ended.errors;
    std::string result = ended.output.substr(0, ended.output.find('\n'));
    std::string message = ended.output.substr(std::min(ended.output.size(), result.size() + 1));
    if (message.ends_with('\n'))
        message.pop_back();
    std::optional<std::string> bytes = FileBytes(place.path);
    std::optional<Rights> rights = RightsOf(place.path);
    bool isLink = std::filesystem::is_symlink(place.path);
    bool old = bytes == OldBytes,
         saved = bytes == expected.newBytes && expected.operation == "save";
    if (result == "partial")
        return "the load reported success with part of the file";
    if (result != "ok" && result != "failed")
        return "no result: " + ended.output;
    if (result == "ok" && !old && !saved)
        return "reported done, but the file is neither the old nor the new one (" +
               std::to_string(bytes ? bytes->size() : 0) + " bytes)";
    // The one failure that comes after the rename: the new file is in place, but the folder,
    // which holds the rename, could not be flushed.
    bool unflushed = result == "failed" && saved && message.starts_with("\"" + place.path + "\"") &&
                     message.ends_with(": the change may not survive a power loss");
    if (result == "failed" && !old && !unflushed)
        return "reported failed (" + message + "), but the old file is gone";
    if (result == "failed" && !message.starts_with("cannot ") && !unflushed)
        return "failed without saying why: " + message;
    if (rights != expected.rights)
        return result + ", but the file's rights are " + Describe(rights) + " instead of " +
               Describe(expected.rights) + (message.empty() ? "" : " (" + message + ")");
    if (isLink != expected.link)
        return "the path is no longer a link";
    return "";
}

// The names a folder holds after a save: the world file, and the file a link points to.
std::set<std::string> OnlyTheWorld(bool link)
{
    return link ? std::set<std::string>{"area.loc", "real.loc"} : std::set<std::string>{"area.loc"};
}

// The jobs, each on its own place, in as many threads as there are processors; the problems of
// each, in the order of the jobs.
std::vector<std::string> RunAll(const std::vector<std::function<std::string()>> &jobs)
{
    std::vector<std::string> problems(jobs.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    for (unsigned n = 0; n < std::max(1u, std::thread::hardware_concurrency()); ++n) {
        workers.emplace_back([&] {
            for (std::size_t job; (job = next++) < jobs.size();)
                problems[job] = jobs[job]();
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return problems;
}

// Why this machine cannot run the test, or "" when it can.
std::string MissingFeature()
{
    TestFolder probe;
    std::string file = probe.file("probe");
    WriteFileBytes(file, "x");
    Ended traced =
        RunProgram({"strace", "-f", "-qq", "-o", "/dev/null", "--", "true"}, probe.file("out"));
    if (!Succeeded(traced))
        return "this machine forbids tracing processes: " + traced.errors;
    if (!SetAccessList("-m u:nobody:r", file).empty())
        return "this file system keeps no access lists";
    return "";
}

// ---- the sweep ----

// The faults worth injecting into a call: memory that runs out, reads and writes interrupted or
// making no progress, and for every call that can fail at all, an I/O error.
std::vector<std::string> FaultsFor(const std::string &call)
{
    static const std::set<std::string> cannotFail = {"getpid",  "getppid", "gettid", "getuid",
                                                     "geteuid", "getgid",  "getegid"};
    // A failed brk gives back the old break, not an error that strace could inject: glibc takes
    // an injected error for the new break.
    if (call == "brk")
        return {};
    if (call == "mmap" || call == "munmap" || call == "mremap")
        return {"error=ENOMEM"};
    if (call == "read" || call == "write")
        return {"error=EIO", "error=EINTR", "retval=0"};
    if (cannotFail.contains(call))
        return {};
    return {"error=EIO"};
}

struct SweepCase
{
    OldFile old;
    Invocation how;
};

// One injected run and the clean save after it.
std::string InjectedRun(const SweepCase &row, const Expected &expected, const std::string &call,
                        int when, const std::string &fault)
{
    Place place;
    if (std::string failed = row.old.make(place); !failed.empty())
        return failed;
    std::string injection = "inject=" + call + ":" + fault + ":when=" + std::to_string(when);
    Ended ended = RunProgram(
        Command(row.how, place,
                {"-o", "/dev/null", "--seccomp-bpf", "-e", "trace=" + call, "-e", injection}),
        place.output);
    std::string problem = Judge(ended, expected, place);
    if (problem.empty()) {
        Invocation cleanSave = row.how;
        cleanSave.operation = "save";
        Ended next = RunProgram(Command(cleanSave, place, {}), place.output);
        if (!next.output.starts_with("ok\n"))
            problem = "the next save failed: " + next.output;
        else if (NamesIn(place.folder) != OnlyTheWorld(expected.link))
            problem = "the next save left " + std::to_string(NamesIn(place.folder).size()) +
                      " names in the folder";
    }
    return problem.empty() ? "" : injection + ": " + problem;
}

// The uninjected run of a case: its calls, and what a run must leave. Fails the test when even
// that run does not do its work.
std::optional<std::pair<Calls, Expected>> CountingRun(const SweepCase &row)
{
    Place place;
    if (std::string failed = row.old.make(place); !failed.empty()) {
        ADD_FAILURE() << row.old.name << ": " << failed;
        return std::nullopt;
    }
    Expected expected{row.how.operation, RightsOf(place.path), "",
                      std::filesystem::is_symlink(place.path)};
    Ended ended = RunProgram(Command(row.how, place, {"-o", place.trace}), place.output);
    if (!ended.output.starts_with("ok\n")) {
        ADD_FAILURE() << row.old.name << ": the run without faults gave \"" << ended.output << "\" "
                      << ended.errors;
        return std::nullopt;
    }
    expected.newBytes = FileBytes(place.path).value_or("");
    Calls calls = ReadTrace(place.trace);
    if (calls.between.empty()) {
        ADD_FAILURE() << row.old.name << ": no calls between the marks";
        return std::nullopt;
    }
    return std::pair{calls, expected};
}

// The calls of an uninjected run of `how` on a new `old` file, and the file it leaves.
std::pair<Calls, std::string> TracedCalls(const OldFile &old, const Invocation &how)
{
    Place place;
    if (std::string failed = old.make(place); !failed.empty())
        return {};
    RunProgram(Command(how, place, {"-o", place.trace}), place.output);
    return {ReadTrace(place.trace), FileBytes(place.path).value_or("")};
}

// strace is part of the set-up: without it the test fails rather than pass unseen.
void AssertStraceIsInstalled()
{
    TestFolder folder;
    ASSERT_NE(RunProgram({"strace", "-V"}, folder.file("out")).status, -1)
        << "strace is not installed (scripts/setup-deps.sh installs it)";
}

TEST(FaultInjection, EveryFailingSystemCallOfALoadOrASaveLeavesTheFileWholeAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(AssertStraceIsInstalled());
    if (std::string missing = MissingFeature(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::vector<SweepCase> rows = {
        {WithAccessListAndNote, {"save", false, false}},
        {WithAccessListAndNote, {"save", true, false}},
        {InDefaultAccessListFolder, {"save", false, false}},
        {InDefaultAccessListFolder, {"save", true, false}},
        {ThroughLink, {"save", false, false}},
        {WithAccessListAndNote, {"load", false, false}},
    };
    std::vector<std::function<std::string()>> jobs;
    std::vector<std::string> names;
    for (const SweepCase &row : rows) {
        std::optional<std::pair<Calls, Expected>> counted = CountingRun(row);
        ASSERT_TRUE(counted);
        const auto &[calls, expected] = *counted;
        std::map<std::string, int> seen;
        for (const std::string &call : calls.between) {
            int when = calls.before.contains(call) ? calls.before.at(call) : 0;
            when += ++seen[call];
            for (const std::string &fault : FaultsFor(call)) {
                jobs.push_back([=] { return InjectedRun(row, expected, call, when, fault); });
                names.push_back(row.how.operation + (row.how.named ? " (named) " : " ") +
                                row.old.name + ", " + call + " #" + std::to_string(seen[call]));
            }
        }
    }
    std::vector<std::string> problems = RunAll(jobs);
    for (std::size_t n = 0; n < jobs.size(); ++n)
        EXPECT_EQ(problems[n], "") << names[n];
    std::printf("%zu runs, each with one fault\n", jobs.size());
}

// ---- the recovery copy ----

// The world file as a copy run must leave it: its bytes, its rights and its time, all untouched.
struct Untouched
{
    std::optional<Rights> rights;
    std::optional<std::int64_t> modified;
};

std::optional<std::int64_t> ModifiedNs(const std::string &path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
}

// What is wrong with a copy run, or "" when nothing is: the world file is as it was, and the copy
// is the one there before (none, or `oldCopy`) when the run failed, the new one when it was done.
std::string JudgeCopy(const Ended &ended, const Place &place, const Untouched &world,
                      const std::optional<std::string> &oldCopy, const std::string &newCopy)
{
    if (!Succeeded(ended))
        return "the program ended with status " + std::to_string(ended.status) + ": " +
               ended.errors;
    const std::string result = ended.output.substr(0, ended.output.find('\n'));
    const std::string message =
        ended.output.substr(std::min(ended.output.size(), result.size() + 1));
    if (FileBytes(place.path) != OldBytes || RightsOf(place.path) != world.rights ||
        ModifiedNs(place.path) != world.modified)
        return result + ", but the world file was touched";
    if (NamesIn(place.folder) != OnlyTheWorld(false))
        return result + ", but the world file's folder holds something else now";
    const std::optional<std::string> copy = FileBytes(RecoveryFolder(place) + "/area.copy");
    if (result == "ok")
        return copy == newCopy ? "" : "reported done, but the copy is not the new one whole";
    if (result != "failed")
        return "no result: " + ended.output;
    // A failure says why, naming the folder or the file it failed on. One whose folder alone could
    // not be flushed has that file written: the copy new when it is the copy.
    if (!message.starts_with("cannot ") && message.find(RecoveryFolder(place)) == std::string::npos)
        return "failed without saying why: " + message;
    const std::string copyPath = RecoveryFolder(place) + "/area.copy";
    if (message.starts_with("\"" + copyPath +
                            "\" was written, but the folder could not be flushed"))
        return copy == newCopy ? "" : "reported written (" + message + "), but it is not";
    return copy == oldCopy ? "" : "reported failed (" + message + "), but the old copy is gone";
}

struct CopyCase
{
    const char *name;
    bool oldCopy; // a copy of earlier work is there before
    bool named;   // as on a file system without unnamed temporary files
};

// The place of a copy run: the world file with a note of its own, and an old copy where asked.
std::string MakeCopyPlace(const Place &place, const CopyCase &row)
{
    std::string failed = WithNote.make(place);
    if (failed.empty() && row.oldCopy) {
        std::filesystem::create_directories(RecoveryFolder(place));
        WriteFileBytes(RecoveryFolder(place) + "/area.copy", OldBytes);
    }
    return failed;
}

std::string InjectedCopyRun(const CopyCase &row, const std::string &newCopy,
                            const std::string &call, int when, const std::string &fault)
{
    Place place;
    if (std::string failed = MakeCopyPlace(place, row); !failed.empty())
        return failed;
    const Untouched world{RightsOf(place.path), ModifiedNs(place.path)};
    const Invocation how{"copy", row.named, false};
    const std::string injection = "inject=" + call + ":" + fault + ":when=" + std::to_string(when);
    Ended ended = RunProgram(
        Command(how, place,
                {"-o", "/dev/null", "--seccomp-bpf", "-e", "trace=" + call, "-e", injection}),
        place.output);
    std::string problem = JudgeCopy(ended, place, world,
                                    row.oldCopy ? std::optional(OldBytes) : std::nullopt, newCopy);
    if (problem.empty()) {
        Ended next = RunProgram(Command(how, place, {}), place.output);
        if (!next.output.starts_with("ok\n"))
            problem = "the next copy failed: " + next.output;
        else if (NamesIn(RecoveryFolder(place)) != std::set<std::string>{"area.copy", "area.note"})
            problem = "the next copy left " +
                      std::to_string(NamesIn(RecoveryFolder(place)).size()) +
                      " names in the recovery folder";
    }
    return problem.empty() ? "" : injection + ": " + problem;
}

TEST(FaultInjection, EveryFailingSystemCallOfARecoveryCopyLeavesACopyWholeAndTheWorldFileAlone)
{
    ASSERT_NO_FATAL_FAILURE(AssertStraceIsInstalled());
    if (std::string missing = MissingFeature(); !missing.empty())
        GTEST_SKIP() << missing;
    const CopyCase rows[] = {
        {"the first copy", false, false},
        {"over an older copy", true, false},
        {"over an older copy (named)", true, true},
    };
    std::vector<std::function<std::string()>> jobs;
    std::vector<std::string> names;
    for (const CopyCase &row : rows) {
        Place place;
        ASSERT_EQ(MakeCopyPlace(place, row), "");
        const Invocation how{"copy", row.named, false};
        Ended ended = RunProgram(Command(how, place, {"-o", place.trace}), place.output);
        ASSERT_EQ(ended.output, "ok\n\n") << row.name << ": " << ended.errors;
        const std::string newCopy = FileBytes(RecoveryFolder(place) + "/area.copy").value_or("");
        ASSERT_NE(newCopy.find("[Recovery]"), std::string::npos) << row.name;
        Calls calls = ReadTrace(place.trace);
        ASSERT_FALSE(calls.between.empty()) << row.name;
        std::map<std::string, int> seen;
        for (const std::string &call : calls.between) {
            int when = (calls.before.contains(call) ? calls.before.at(call) : 0) + ++seen[call];
            for (const std::string &fault : FaultsFor(call)) {
                jobs.push_back([=] { return InjectedCopyRun(row, newCopy, call, when, fault); });
                names.push_back(std::string(row.name) + ", " + call + " #" +
                                std::to_string(seen[call]));
            }
        }
    }
    std::vector<std::string> problems = RunAll(jobs);
    for (std::size_t n = 0; n < jobs.size(); ++n)
        EXPECT_EQ(problems[n], "") << names[n];
    std::printf("%zu copy runs, each with one fault\n", jobs.size());
}

// ---- the faults, one row each ----

struct FaultCase
{
    const char *name;
    OldFile old;
    Invocation how;
    std::string call;    // the call that fails, "" for none
    std::string fault;   // strace's error= or retval=
    bool onward;         // its first occurrence between the marks fails, or every one from there
    bool ok;             // the result the program must give
    std::string message; // with PATH for the path
    int occurrence = 1;  // which of the call's occurrences between the marks fails first
};

// gtest's messages name the row rather than dump its bytes.
void PrintTo(const FaultCase &row, std::ostream *out)
{
    *out << row.name;
}

class FaultCaseTest : public ::testing::TestWithParam<FaultCase>
{};

TEST_P(FaultCaseTest, GivesItsResultAndLeavesTheOldFileAsItWas)
{
    const FaultCase &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(AssertStraceIsInstalled());
    if (std::string missing = MissingFeature(); !missing.empty())
        GTEST_SKIP() << missing;
    if (row.how.asNobody && !RunningAsRoot())
        GTEST_SKIP() << "only root can set up a file of nobody's and run the save as nobody";
    Place place;
    ASSERT_EQ(row.old.make(place), "");
    Expected expected{row.how.operation, RightsOf(place.path), "",
                      std::filesystem::is_symlink(place.path)};
    auto [calls, newBytes] = TracedCalls(row.old, row.how);
    expected.newBytes = newBytes;
    std::vector<std::string> tracing;
    if (!row.call.empty()) {
        ASSERT_GE(std::count(calls.between.begin(), calls.between.end(), row.call), row.occurrence)
            << "the " << row.how.operation << " makes fewer " << row.call << " calls than that";
        int when =
            (calls.before.contains(row.call) ? calls.before.at(row.call) : 0) + row.occurrence;
        tracing = {"-o", "/dev/null", "-e",
                   "inject=" + row.call + ":" + row.fault + ":when=" + std::to_string(when) +
                       (row.onward ? "+" : "")};
    }
    Ended ended = RunProgram(Command(row.how, place, tracing), place.output);
    std::string message = row.message;
    if (std::size_t at = message.find("PATH"); at != std::string::npos)
        message.replace(at, 4, place.path);
    EXPECT_EQ(ended.output, (row.ok ? "ok\n" : "failed\n") + message + "\n") << ended.errors;
    EXPECT_EQ(Judge(ended, expected, place), "");
    EXPECT_EQ(NamesIn(place.folder), OnlyTheWorld(expected.link));
}

const Invocation Save{"save", false, false};
const Invocation SaveAsNobody{"save", false, true};
const Invocation Load{"load", false, false};

INSTANTIATE_TEST_SUITE_P(
    Each, FaultCaseTest,
    ::testing::Values(
        FaultCase{"AListOfAttributesThatCannotBeRead", WithAccessListAndNote, Save, "flistxattr",
                  "error=EIO", false, false,
                  "cannot save \"PATH\": its extended attributes cannot be read (Input/output "
                  "error); nothing was changed"},
        FaultCase{"AnAttributeThatCannotBeRead", WithNote, Save, "fgetxattr", "error=EIO", false,
                  false,
                  "cannot save \"PATH\": its extended attribute \"user.note\" cannot be read "
                  "(Input/output error); nothing was changed"},
        FaultCase{"AnAttributeThatCannotBeSet", WithNote, Save, "fsetxattr", "error=EIO", false,
                  false,
                  "cannot save \"PATH\": its extended attribute \"user.note\" cannot be kept "
                  "(Input/output error); nothing was changed"},
        FaultCase{"AnAttributeOnlyRootMaySet", WithASecurityAttribute, SaveAsNobody, "", "", false,
                  false,
                  "cannot save \"PATH\": its extended attribute \"security.vordale\" cannot be "
                  "kept (Operation not permitted); nothing was changed"},
        FaultCase{"AGroupTheUserIsNotIn", OfAGroupNotTheUsers, SaveAsNobody, "", "", false, false,
                  "cannot save \"PATH\": its group \"root\" cannot be kept (you are not a member "
                  "of it); nothing was changed"},
        FaultCase{"AnOwnerThatIsNotTheUser", OfAnotherOwner, SaveAsNobody, "", "", false, false,
                  "cannot save \"PATH\": its owner \"root\" cannot be kept (only root may give a "
                  "file to another user); nothing was changed"},
        FaultCase{"ADefaultAccessListThatCannotBeRemoved", InDefaultAccessListFolder, Save,
                  "fremovexattr", "error=EIO", false, false,
                  "cannot save \"PATH\": the access list its folder gives new files cannot be "
                  "removed (Input/output error); nothing was changed"},
        FaultCase{"AReadThatEndsEarlyOnce", WithNote, Load, "read", "retval=0", false, true, ""},
        FaultCase{"AReadThatEndsEarlyEveryTime", WithNote, Load, "read", "retval=0", true, false,
                  "cannot read \"PATH\": the file changed while it was read"},
        FaultCase{"ALinkThatCannotBeRead", ThroughLink, Save, "readlink", "error=EIO", false, false,
                  "cannot save \"PATH\": Input/output error"},
        FaultCase{"SpecialBitsOfTheOwnersFile", WithSpecialBits, SaveAsNobody, "", "", false, true,
                  ""},
        // The file's own flush comes first, then the folder's, which holds the rename.
        FaultCase{"AFolderThatCannotBeFlushed", WithNote, Save, "fsync", "error=EIO", false, false,
                  "\"PATH\" was written, but the folder could not be flushed (Input/output "
                  "error): the change may not survive a power loss",
                  2}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

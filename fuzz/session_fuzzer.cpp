// The same calls made two ways must come to the same: one by one on a file, each a complete
// operation that reads the file and replaces it, and all in one session of another file that
// holds the same bytes, written once at its end. Every read gives the same text, every write the
// same success, and the two files end up with the same bytes: the session's model, edited in
// memory, is what its bytes read back as.

#include "worldfile/mod_ini.h"
#include "worldfile/profile_session.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// On a memory file system where there is one: every write flushes, and a flush there is free.
// Each file in a folder of its own, as a save locks its folder.
std::string TempPath(const char *name)
{
    const char *top = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string folder =
        std::string(top) + "/vordale-fuzz-" + std::to_string(::getpid()) + "-" + name;
    std::filesystem::create_directories(folder);
    return folder + "/area.loc";
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "the session and the calls one by one differ: %s\n", what);
        std::abort();
    }
}

// A section or key name: mostly one a world file has, so that calls meet what is there.
std::string Name(FuzzedDataProvider &input)
{
    static const char *const names[] = {"0", "1",   "Title", "title", "Desc1", "Desc21",
                                        "",  " 0 ", "Exit",  "[x]",   "a=b",   ";c"};
    if (input.ConsumeBool())
        return names[input.ConsumeIntegralInRange<std::size_t>(0, std::size(names) - 1)];
    return input.ConsumeRandomLengthString(12);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string one = TempPath("one-by-one");
    static const std::string held = TempPath("session");

    FuzzedDataProvider input(data, size);
    const std::string initial = input.ConsumeRandomLengthString(4096);
    WriteFile(one, initial);
    WriteFile(held, initial);
    {
        profile::ProfileSession session(held, "save");
        for (int call = 0; call < 48 && input.remaining_bytes() > 0; ++call) {
            const int what = input.ConsumeIntegralInRange(0, 3);
            const std::string section = Name(input), key = Name(input);
            switch (what) {
            case 0:
                Check(modINI::ReadINI(one, section, key) == modINI::ReadINI(session, section, key),
                      "a read");
                break;
            case 1: {
                const std::string value = input.ConsumeRandomLengthString(300);
                Check(modINI::WriteINI(one, section, key, value).ok() ==
                          modINI::WriteINI(session, section, key, value).ok(),
                      "a write");
                break;
            }
            case 2:
                Check(modINI::DeleteINISection(one, section).ok() ==
                          modINI::DeleteINISection(session, section).ok(),
                      "the removal of a section");
                break;
            case 3: {
                auto leftover = [&key](std::string_view name) {
                    return !key.empty() && name.starts_with(key.front());
                };
                modINI::KeysRemoved plain = modINI::DeleteINIKeys(one, section, leftover);
                modINI::KeysRemoved inSession = modINI::DeleteINIKeys(session, section, leftover);
                Check(plain.status.ok() == inSession.status.ok() &&
                          plain.keysLeft == inSession.keysLeft,
                      "the removal of keys");
                break;
            }
            }
        }
        Check(session.commit(nullptr).ok(), "the session's commit");
    }
    Check(FileBytes(one) == FileBytes(held), "the files' bytes");
    return 0;
}

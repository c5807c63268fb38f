// LoadWorld on arbitrary bytes must never crash or hang, and what it loads must survive a save and
// a second load unchanged, but for the fields the save itself reports as not reading back whole.

#include "world/directions.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// On a memory file system where there is one: every save flushes, and a flush there is free.
std::string TempPath(const char *name)
{
    const char *folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/vordale-fuzz-" + std::to_string(::getpid()) + "-" + name +
           ".loc";
}

void WriteFile(const std::string &path, const uint8_t *data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
}

bool Reported(const std::vector<Module::FieldProblem> &problems, int room, const std::string &key)
{
    for (const Module::FieldProblem &problem : problems) {
        if (problem.room == room && problem.field == key)
            return true;
    }
    return false;
}

// Each field of a room with its file key; exits as "North", "Northarea", ...
std::vector<std::pair<std::string, std::string>> Fields(const Module::Room &room)
{
    std::vector<std::pair<std::string, std::string>> fields = {
        {"Title", room.Title},
        {"Exit", room.Exit},
        {"Desc", room.Desc},
        {"Dark", std::to_string(room.Dark)},
        {"Fightable", std::to_string(room.Fightable)},
        {"Castable", std::to_string(room.Castable)},
        {"Techable", std::to_string(room.Techable)},
        {"God", std::to_string(room.God)},
        {"BeforeExec", room.BeforeExec},
        {"AfterExec", room.AfterExec},
    };
    for (std::size_t d = 0; d < Module::DirectionCount; ++d) {
        for (std::size_t p = 0; p < Module::ExitParts.size(); ++p)
            fields.emplace_back(Module::ExitKey(d, p), room.Exits[d].*Module::ExitParts[p]);
    }
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string input = TempPath("input");
    static const std::string saved = TempPath("saved");

    WriteFile(input, data, size);
    Module::ClearWorld();
    Module::LoadWorld(input);
    std::array<Module::Room, Module::RoomCount> loaded;
    for (int n = 0; n < Module::RoomCount; ++n)
        loaded[n] = Module::store::RoomAt(n);

    std::remove(saved.c_str());
    Module::SaveResult result = Module::SaveWorld(saved);
    if (!result.ok)
        std::abort(); // a save into a fresh file in /tmp has no reason to fail

    Module::ClearWorld();
    Module::LoadWorld(saved);
    for (int n = 0; n < Module::RoomCount; ++n) {
        auto before = Fields(loaded[n]);
        auto after = Fields(Module::store::RoomAt(n));
        for (std::size_t i = 0; i < before.size(); ++i) {
            const std::string &key = before[i].first;
            if (before[i].second != after[i].second && !Reported(result.notReadBackWhole, n, key)) {
                std::fprintf(stderr, "room %d field %s changed across save and load\n", n,
                             key.c_str());
                std::abort();
            }
        }
    }
    return 0;
}

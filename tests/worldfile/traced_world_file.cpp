// The program that the fault-injection test runs under strace: one save or one load of a world
// file, between two marks that tell its system calls from those of the program's start.
//
//   traced_world_file save [--named] PATH   saves a fixed world of two rooms into PATH
//   traced_world_file load [--named] PATH   loads PATH, after a first load outside the marks
//
// --named: as on a file system without unnamed temporary files. It prints "ok", "failed" and the
// message, or for a load whose result is not what the first load gave, "partial"; it exits 0
// whenever it got that far, so that any other end is a crash.

#include "support/filled_room.h"
#include "support/unnamed_files.h"

#include "world/room.h"
#include "worldfile/world_file.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

// The marks: a system call with a name no load or save asks for, easy to find in a trace.
void Mark(const char *where)
{
    ::access(where, F_OK);
}

std::array<Module::Room, Module::RoomCount> Rooms()
{
    std::array<Module::Room, Module::RoomCount> rooms;
    for (int n = 0; n < Module::RoomCount; ++n)
        rooms[n] = Module::store::RoomAt(n);
    return rooms;
}

int Report(bool ok, const std::string &message)
{
    std::printf("%s\n%s\n", ok ? "ok" : "failed", message.c_str());
    return 0;
}

int Save(const std::string &path)
{
    Module::ClearWorld();
    Module::store::RoomAt(0) = FilledRoom(0);
    Module::store::RoomAt(4) = FilledRoom(4);
    Mark("/traced-world-file/begin");
    Module::SaveResult result = Module::SaveWorld(path);
    Mark("/traced-world-file/end");
    return Report(result.ok, result.error);
}

int Load(const std::string &path)
{
    Module::ClearWorld();
    Module::LoadWorld(path);
    const auto whole = Rooms();
    Module::ClearWorld();
    Mark("/traced-world-file/begin");
    Module::LoadResult result = Module::LoadWorld(path);
    Mark("/traced-world-file/end");
    if (result.readable && Rooms() != whole) {
        std::printf("partial\n");
        return 0;
    }
    return Report(result.readable, result.error);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    std::string_view what = argv[1];
    bool named = argc == 4 && std::string_view(argv[2]) == "--named";
    if (argc != (named ? 4 : 3) || (named && !testsupport::RefuseUnnamedTemporaryFiles()))
        return 2;
    std::string path = argv[argc - 1];
    if (what == "save")
        return Save(path);
    if (what == "load")
        return Load(path);
    return 2;
}

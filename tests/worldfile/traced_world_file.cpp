// The program that the fault-injection test runs under strace: one save or one load of a world
// file, between two marks that tell its system calls from those of the program's start.
//
//   traced_world_file save [--named] PATH   saves a fixed world of two rooms into PATH
//   traced_world_file load [--named] PATH   loads PATH, after a first load outside the marks
//   traced_world_file copy [--named] PATH FOLDER
//                        keeps the unsaved work on the world file PATH as the editor does: FOLDER
//                        made, the editor's note and the recovery copy written into it
//
// --named: as on a file system without unnamed temporary files. It prints "ok", "failed" and the
// message, or for a load whose result is not what the first load gave, "partial"; it exits 0
// whenever it got that far, so that any other end is a crash.

#include "support/filled_room.h"
#include "support/unnamed_files.h"

#include "world/room.h"
#include "worldfile/editor_note.h"
#include "worldfile/recovery_copy.h"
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

// The note first, then the copy: the order of the editor's keeper. Both name the world file by
// its name alone, so that every run writes the same bytes.
int Copy(const std::string &path, const std::string &folder)
{
    const std::string name = path.substr(path.find_last_of('/') + 1);
    Module::RecoveryCopy copy;
    copy.rooms[0] = FilledRoom(0);
    copy.rooms[4] = FilledRoom(4);
    copy.typed = FilledRoom(5);
    copy.worldFile = name;
    const Module::EditorNote note{4321, "traced", "", "", 0, name};
    Mark("/traced-world-file/begin");
    profile::FileStatus status = Module::MakePrivateFolder(folder);
    if (status.ok())
        status = Module::WriteEditorNote(folder + "/area.note", note);
    if (status.ok())
        status = Module::WriteRecoveryCopy(folder + "/area.copy", copy);
    Mark("/traced-world-file/end");
    return Report(status.ok(), status.message);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    std::string_view what = argv[1];
    bool named = std::string_view(argv[2]) == "--named";
    const int paths = what == "copy" ? 2 : 1;
    if (argc != 2 + named + paths || (named && !testsupport::RefuseUnnamedTemporaryFiles()))
        return 2;
    std::string path = argv[2 + named];
    if (what == "save")
        return Save(path);
    if (what == "load")
        return Load(path);
    if (what == "copy")
        return Copy(path, argv[3 + named]);
    return 2;
}

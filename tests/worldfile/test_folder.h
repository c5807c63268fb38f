#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

// A fresh folder for one test, removed with everything in it afterwards.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    const std::string &path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// The file's bytes, or nullopt when there is no file.
std::optional<std::string> FileBytes(const std::string &path);
void WriteFileBytes(const std::string &path, std::string_view bytes);
bool FileExists(const std::string &path);
// The names of what the folder holds.
std::set<std::string> NamesIn(const std::string &folder);

bool RunningAsRoot();
// Makes a file unwritable even for root: the immutable attribute where root ignores permission
// bits, the permission bits otherwise. False when neither could be set.
bool MakeReadOnly(const std::string &path);
void MakeWritable(const std::string &path);
// Makes a folder refuse new entries even for root (the immutable attribute), or through its
// permission bits for anyone else. False when neither could be set.
bool MakeFolderUnwritable(const std::string &folder);
void MakeFolderWritable(const std::string &folder);

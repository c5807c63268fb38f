/*
 * Loads and saves a world's texts through GLib's GKeyFile, with a group for each section and a
 * string for each key. Both ways hold the whole file in memory and walk groups and keys by index,
 * so each text meets its place in WorldText::at. The benchmarks reach the pair through
 * GKeyFilePeer.
 */
#include "peers.h"

#include <glib.h>

#include <filesystem>
#include <memory>

namespace {

struct KeyFileFree
{
    void operator()(GKeyFile *file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

// GLib sets the error only on failure and leaves it to the caller to free.
bool Succeeded(gboolean ok, GError *error)
{
    if (error)
        g_error_free(error);
    return ok;
}

bool Read(GKeyFile *file, const std::string &path, GKeyFileFlags flags)
{
    GError *error = nullptr;
    return Succeeded(g_key_file_load_from_file(file, path.c_str(), flags, &error), error);
}

bool Load(const std::string &path, WorldText &world)
{
    KeyFile file(g_key_file_new());
    if (!Read(file.get(), path, G_KEY_FILE_NONE))
        return false;
    for (std::size_t group = 0; group < world.groups.size(); ++group) {
        const char *groupName = world.groups[group].c_str();
        for (std::size_t key = 0; key < world.keys.size(); ++key) {
            gchar *value =
                g_key_file_get_string(file.get(), groupName, world.keys[key].c_str(), nullptr);
            // A key that cannot be read gives null and leaves the caller's text as it was; g_free
            // accepts null.
            if (value)
                world.at(group, key) = value;
            g_free(value);
        }
    }
    return true;
}

// A GKeyFile starts empty: to keep what else the file holds, as QSettings and the project do, an
// existing file is read first, comments included.
bool Save(const std::string &path, const WorldText &world)
{
    KeyFile file(g_key_file_new());
    // A missing file is no failure here, but one that cannot be parsed ends the save before
    // anything is written.
    if (std::filesystem::exists(path) && !Read(file.get(), path, G_KEY_FILE_KEEP_COMMENTS))
        return false;
    for (std::size_t group = 0; group < world.groups.size(); ++group) {
        const char *groupName = world.groups[group].c_str();
        for (std::size_t key = 0; key < world.keys.size(); ++key) {
            g_key_file_set_string(file.get(), groupName, world.keys[key].c_str(),
                                  world.at(group, key).c_str());
        }
    }
    GError *error = nullptr;
    return Succeeded(g_key_file_save_to_file(file.get(), path.c_str(), &error), error);
}

} // namespace

const Peer GKeyFilePeer{Load, Save};

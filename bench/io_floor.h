#pragma once

#include <string>

// The least any durable save must do: the same bytes into a temporary file in the same folder,
// flushed to disk, renamed over the old file, the folder flushed. Returns false on any failure.
bool WriteDurably(const std::string &path, const std::string &bytes);

// The least any load must do: the file's bytes, read once.
std::string ReadOnce(const std::string &path);

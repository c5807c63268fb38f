#pragma once

#include "worldfile/profile_model.h"

#include <optional>
#include <string>

// What the platform's buffer of 255 receives for the key, or nullopt where it gets the default.
inline std::optional<std::string> ReadValue(const profile::ProfileModel &model,
                                            const std::string &section, const std::string &key)
{
    char buffer[profile::ReadLimit];
    std::optional<std::size_t> length = model.read(section, key, buffer, sizeof buffer);
    return length ? std::optional(std::string(buffer, *length)) : std::nullopt;
}

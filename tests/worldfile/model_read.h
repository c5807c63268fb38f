#pragma once

#include "worldfile/profile_model.h"

#include <optional>
#include <string>

// What the platform's buffer of 255 receives for the key, or nullopt where it gets the default.
inline std::optional<std::string> ReadValue(const profile::ProfileModel &model,
                                            const std::string &section, const std::string &key)
{
    std::string storage;
    std::optional<profile::ValueRead> value = model.read(section, key, profile::ReadLimit, storage);
    return value ? std::optional(std::string(value->text)) : std::nullopt;
}

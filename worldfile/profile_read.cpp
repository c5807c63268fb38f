// The platform's read into a caller's buffer, lists included.

#include "profile_model.h"

#include <cstring>

namespace profile {

namespace {

std::size_t WriteList(const std::vector<std::string> &names, char *buffer, std::size_t size)
{
    std::string list;
    for (const std::string &name : names) {
        list += name;
        list += '\0';
    }
    std::size_t length = list.size();
    // Each name already carries its NUL, so the whole list needs length + 1 bytes. For "ab" and
    // "cd" the list is 6 characters: size 7 takes it whole, size 6 keeps 4, size 1 keeps none.
    if (length + 1 > size)
        length = size >= 2 ? size - 2 : 0;
    std::memcpy(buffer, list.data(), length);
    buffer[length] = '\0';
    return length;
}

} // namespace

std::size_t ReadInto(const ProfileModel &model, std::optional<std::string_view> section,
                     std::optional<std::string_view> key, std::optional<std::string_view> fallback,
                     char *buffer, std::size_t size)
{
    if (size == 0)
        return 0;
    if (!section)
        return WriteList(model.sectionNames(), buffer, size);
    if (!key)
        return WriteList(model.keyNames(*section), buffer, size);
    std::optional<std::string_view> stored = model.value(*section, *key);
    // A stored value that is empty still wins over the fallback.
    std::string_view entry = stored ? *stored : TrimTrailingBlanks(fallback.value_or(""));
    std::string_view clipped = ClipEntry(entry, size);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!clipped.empty())
        std::memcpy(buffer, clipped.data(), clipped.size());
    buffer[clipped.size()] = '\0';
    return clipped.size();
}

} // namespace profile

#pragma once

// Finding a text inside a room's text as a builder means it: with or without regard to letter
// case, as a whole word or anywhere. Texts are UTF-8 and hold what Windows-1252 holds, so the
// letters whose case is ignored are those of ASCII, of Latin-1 and the few more that code page has
// (Š, Œ, Ž, Ÿ).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

struct FindOptions
{
    bool matchCase = false;
    // Not preceded or followed by a letter or a digit.
    bool wholeWord = false;

    bool operator==(const FindOptions &) const = default;
};

// `text` with each capital letter of those above made small. Each letter keeps the length of its
// UTF-8 form, so an offset into the folded text is the same offset into `text`. Bytes that are no
// UTF-8 stay as they are.
std::string FoldCase(std::string_view text);

// The byte offsets at which `needle` stands in `text`, left to right, none overlapping the one
// before. An empty needle stands nowhere.
std::vector<std::size_t> Occurrences(std::string_view text, std::string_view needle,
                                     FindOptions options);

// `text` without the spaces and tabs at its ends: what the user typed to look for.
std::string_view WithoutEndBlanks(std::string_view text);

// Whether `text` starts with `start`, or holds `part`, letter case aside.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

} // namespace Module

#pragma once

#include <string>
#include <string_view>

namespace textcode {

// UTF-16LE bytes (without their byte order mark) as UTF-8. Unpaired surrogates are kept as
// three-byte sequences of their own and an odd last byte is dropped into `oddTail`, so that
// Utf16LeFromUtf8 gives back the very bytes.
std::string Utf8FromUtf16Le(std::string_view bytes, std::string &oddTail);

// The inverse of Utf8FromUtf16Le; a byte that is not valid UTF-8 becomes U+FFFD.
std::string Utf16LeFromUtf8(std::string_view utf8);

} // namespace textcode

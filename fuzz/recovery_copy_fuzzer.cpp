// The recovery copy's reader on arbitrary bytes (a copy another program or a failing disk left)
// must never crash or hang; and whatever it takes for a copy is written back as the same copy.

#include "worldfile/recovery_copy.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::optional<Module::RecoveryCopy> copy = Module::RecoveryCopyFromText(bytes);
    if (copy && Module::RecoveryCopyFromText(Module::RecoveryCopyText(*copy)) != copy)
        std::abort();
    return 0;
}

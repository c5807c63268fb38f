// The profile reader on arbitrary bytes must never crash or hang; a model nobody wrote to gives
// back its bytes exactly; and a write reads back as written while every other key reads as before.

#include "worldfile/profile_model.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Reads = std::map<std::pair<std::string, std::string>, std::string>;

std::string Read(const profile::ProfileModel &model, const std::string &section,
                 const std::string &key)
{
    std::string storage;
    std::optional<profile::ValueRead> value = model.read(section, key, 1 << 16, storage);
    return value ? std::string(value->text) : std::string();
}

// What every listed key of the first sections reads as, by (section, key).
Reads ReadAll(const profile::ProfileModel &model)
{
    Reads reads;
    int sections = 0;
    for (const std::string &section : model.sectionNames()) {
        if (++sections > 16)
            break;
        for (const std::string &key : model.keyNames(section))
            reads.emplace(std::make_pair(section, key), Read(model, section, key));
    }
    return reads;
}

// A value for the write, made from the input's last bytes: any byte but the line breaks and NUL
// the model turns into blanks.
std::string ValueFrom(std::string_view bytes)
{
    std::string value;
    for (std::size_t i = bytes.size() > 40 ? bytes.size() - 40 : 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\r' && c != '\n' && c != '\0')
            value += c;
    }
    return value;
}

std::string Lowered(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return text;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    profile::ProfileModel model{std::string(bytes)};
    Check(model.bytes() == bytes);

    Reads before = ReadAll(model);

    auto names = model.sectionNames();
    std::string section = names.empty() ? std::string("0") : names.front();
    std::string value = ValueFrom(bytes);
    if (model.set(section, "FuzzKey", value) == profile::Change::Refused)
        return 0;

    profile::ProfileModel reread(model.bytes());
    Check(Read(reread, section, "FuzzKey") == value);
    for (const auto &[where, text] : before) {
        if (Lowered(where.first) == Lowered(section) && Lowered(where.second) == "fuzzkey")
            continue;
        Check(Read(reread, where.first, where.second) == text);
    }
    return 0;
}

#include "mod_ini.h"

#include "cp1252.h"
#include "name_table.h"
#include "profile_session.h"
#include "world/conversions.h"

namespace modINI {

namespace {

// Names and values are nearly always ASCII, which needs no copy.
std::string_view Cp1252Name(std::string_view utf8, std::string &scratch)
{
    if (textcode::IsAscii(utf8))
        return utf8;
    scratch = textcode::Cp1252FromUtf8(utf8);
    return scratch;
}

// What a read hands back for a stored value, in UTF-8.
void AppendStored(const profile::ProfileModel &model, std::optional<std::string_view> stored,
                  std::string &text)
{
    if (!stored)
        return;
    std::string_view clipped = profile::ClipEntry(*stored, ReadLimit);
    if (model.knownAscii())
        text.append(clipped);
    else
        textcode::AppendUtf8FromCp1252(clipped, text);
}

} // namespace

void AppendINI(const std::string &path, std::string_view section, std::string_view key,
               std::string &text)
{
    std::string sectionScratch, keyScratch;
    std::string_view fileSection = Cp1252Name(section, sectionScratch);
    std::string_view fileKey = Cp1252Name(key, keyScratch);
    profile::ReadProfile(path, [&](const profile::ProfileModel &model) {
        AppendStored(model, model.value(fileSection, fileKey), text);
    });
}

void ReadINI(const std::string &path, std::string_view section, std::string_view key,
             std::string &value)
{
    value.clear();
    AppendINI(path, section, key, value);
}

std::string ReadINI(const std::string &path, std::string_view section, std::string_view key)
{
    std::string value;
    AppendINI(path, section, key, value);
    return value;
}

SectionReader::SectionReader(const std::string &path, std::string_view section)
{
    if (profile::SessionFile *held = profile::ProfileSession::heldFile(path)) {
        model_ = &held->file.model;
    } else {
        own_ = profile::ReadProfileModel(path);
        model_ = &own_->model;
    }
    std::string scratch;
    section_ = model_->findSectionNamed(Cp1252Name(section, scratch));
}

void SectionReader::append(std::string_view key, std::string &text) const
{
    std::string scratch;
    AppendStored(*model_, model_->value(section_, Cp1252Name(key, scratch)), text);
}

void SectionReader::read(std::string_view key, std::string &value) const
{
    value.clear();
    append(key, value);
}

SectionReader::SectionReader(const std::string &path, std::string_view section, const KeyList &keys)
    : SectionReader(path, section)
{
    keys_ = &keys;
    lines_.resize(keys.table_->distinctCount());
    model_->findEntries(section_, *keys.table_, lines_);
}

void SectionReader::append(std::size_t key, std::string &text) const
{
    std::uint32_t place = keys_->places_[key];
    if (place == KeyList::ReadAsUsual)
        return append(std::string_view(keys_->keys_[key]), text);
    std::uint32_t line = lines_[place];
    if (line != profile::ProfileModel::NoEntry)
        model_->appendEntryUtf8(line, ReadLimit, text);
}

void SectionReader::read(std::size_t key, std::string &value) const
{
    value.clear();
    append(key, value);
}

// Trimmed ASCII names are the same text in every encoding a file may have.
KeyList::KeyList(std::vector<std::string> keys)
    : keys_(std::move(keys))
{
    std::vector<std::string_view> direct;
    std::vector<std::size_t> directKeys;
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        std::string_view name = profile::TrimBlanks(keys_[k]);
        places_.push_back(ReadAsUsual);
        if (textcode::IsAscii(name)) {
            direct.push_back(name);
            directKeys.push_back(k);
        }
    }
    table_ = std::make_unique<profile::NameTable>(direct);
    for (std::size_t d = 0; d < directKeys.size(); ++d)
        places_[directKeys[d]] = table_->placeOf(d);
}

KeyList::KeyList(KeyList &&) noexcept = default;
KeyList &KeyList::operator=(KeyList &&) noexcept = default;
KeyList::~KeyList() = default;

profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::string_view value)
{
    std::string sectionScratch, keyScratch, valueScratch;
    std::string_view sectionText = Cp1252Name(section, sectionScratch);
    std::string_view keyText = Cp1252Name(key, keyScratch);
    std::string_view valueText = Cp1252Name(value, valueScratch);
    return profile::EditProfile(path, [&](profile::ProfileModel &model) {
        return model.set(sectionText, keyText, valueText);
    });
}

profile::FileStatus WritePlainINI(const std::string &path, std::string_view section,
                                  std::string_view key, std::string_view value)
{
    std::string sectionScratch, keyScratch;
    std::string_view sectionText = Cp1252Name(section, sectionScratch);
    std::string_view keyText = Cp1252Name(key, keyScratch);
    return profile::EditProfile(path, [&](profile::ProfileModel &model) {
        return model.setPlain(sectionText, keyText, value);
    });
}

profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, float value)
{
    return WriteINI(path, section, key, std::string_view(Module::NumberText(value)));
}

profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::int16_t value)
{
    return WriteINI(path, section, key, std::string_view(std::to_string(value)));
}

profile::FileStatus DeleteINIKey(const std::string &path, std::string_view section,
                                 std::string_view key)
{
    std::string sectionText = textcode::Cp1252FromUtf8(section);
    std::string keyText = textcode::Cp1252FromUtf8(key);
    return profile::EditProfile(
        path, [&](profile::ProfileModel &model) { return model.removeKey(sectionText, keyText); });
}

profile::FileStatus DeleteINISection(const std::string &path, std::string_view section)
{
    std::string sectionText = textcode::Cp1252FromUtf8(section);
    return profile::EditProfile(
        path, [&](profile::ProfileModel &model) { return model.removeSection(sectionText); });
}

std::vector<std::string> ReadINIKeys(const std::string &path, std::string_view section)
{
    return ReadINIKeysWhere(path, section, [](std::string_view) { return true; });
}

std::vector<std::string> ReadINIKeysWhere(const std::string &path, std::string_view section,
                                          const std::function<bool(std::string_view)> &wanted)
{
    std::string sectionScratch, utf8;
    std::string_view sectionText = Cp1252Name(section, sectionScratch);
    std::vector<std::string> keys;
    profile::ReadProfile(path, [&](const profile::ProfileModel &model) {
        model.visitKeys(sectionText, [&](std::string_view name) {
            if (!textcode::IsAscii(name)) {
                utf8 = textcode::Utf8FromCp1252(name);
                name = utf8;
            }
            if (wanted(name))
                keys.emplace_back(name);
        });
    });
    return keys;
}

bool INISectionIsBlank(const std::string &path, std::string_view section)
{
    std::string sectionText = textcode::Cp1252FromUtf8(section);
    return profile::ReadProfile(path, [&](const profile::ProfileModel &model) {
        return model.sectionIsBlank(sectionText);
    });
}

} // namespace modINI

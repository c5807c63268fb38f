// The model's index of key lines, made as look-ups go through the lines of a section (see
// keyIndex_ in profile_model.h).

#include "profile_model.h"

#include "keyed_hash.h"

namespace profile {

std::uint64_t ProfileModel::keyHash(std::uint32_t key) const
{
    return KeyHash(NameHash(nameOf(keys_[key])), keys_[key].section);
}

void ProfileModel::reserveKeys(std::size_t more) const
{
    keyIndex_.reserve(more, [&](std::uint32_t k) { return keyHash(k); });
}

// Makes `key` the line the index finds for its name.
void ProfileModel::indexKeyAs(std::uint32_t key, std::uint64_t hash)
{
    const SectionId section = keys_[key].section;
    const std::string_view name = nameOf(keys_[key]);
    reserveKeys(1);
    keyIndex_.assign(
        hash, [&](std::uint32_t other) { return isKey(other, section, name); }, key);
}

// A line of its section not yet indexed: an earlier line of its name stays the one found.
void ProfileModel::addToKeyIndex(std::uint32_t key, std::uint64_t hash) const
{
    const SectionId section = keys_[key].section;
    const std::string_view name = nameOf(keys_[key]);
    reserveKeys(1);
    keyIndex_.findOrAdd(
        hash, [&](std::uint32_t other) { return isKey(other, section, name); }, key);
}

// Before a look-up in a section other than the one indexed part of the way until now: that one is
// indexed whole, so that this one can be.
void ProfileModel::startScan(SectionId section) const
{
    if (keysIndexed_[section])
        return;
    if (scanned_ != None)
        indexAllKeysOf(scanned_);
    scanned_ = section;
    scanNext_ = sections_[section].firstKey;
    scanEnd_ = keysEnd(section);
}

// The lines of the section being indexed that no look-up has reached yet, in file order, up to
// the first of the name, which is the section's first of it: the index holds none of the name.
std::uint32_t ProfileModel::scanFor(std::string_view lookup, std::uint64_t hash) const
{
    while (scanNext_ < scanEnd_) {
        const std::uint32_t k = scanNext_++;
        ++work_.namesCompared;
        if (SameName(nameOf(keys_[k]), lookup)) {
            addToKeyIndex(k, hash);
            return k;
        }
        addToKeyIndex(k, keyHash(k));
    }
    keysIndexed_[scanned_] = true;
    scanned_ = None;
    return None;
}

void ProfileModel::indexAllKeysOf(SectionId section) const
{
    if (keysIndexed_[section])
        return;
    const std::uint32_t from = section == scanned_ ? scanNext_ : sections_[section].firstKey;
    const std::uint32_t end = keysEnd(section);
    for (std::uint32_t k = from; k < end; ++k)
        addToKeyIndex(k, keyHash(k));
    keysIndexed_[section] = true;
    if (section == scanned_)
        scanned_ = None;
}

// The first live key line of the name in the section, or None. Where the next line not yet
// indexed has the name, as it has at each look-up of a load, one probe of the index both finds any
// earlier line of the name and indexes this one.
std::uint32_t ProfileModel::findKey(SectionId section, std::string_view lookup,
                                    std::uint64_t hash) const
{
    if (scanned_ != section)
        startScan(section);
    const std::uint64_t keyHash = KeyHash(hash, section);
    auto same = [&](std::uint32_t other) { return isKey(other, section, lookup); };
    std::uint32_t k = None;
    if (scanned_ == section && scanNext_ < scanEnd_ &&
        (++work_.namesCompared, SameName(nameOf(keys_[scanNext_]), lookup))) {
        reserveKeys(1);
        k = keyIndex_.findOrAdd(keyHash, same, scanNext_);
        scanNext_ += k == scanNext_ ? 1 : 0;
    } else {
        k = keyIndex_.find(keyHash, same);
        if (k == None && scanned_ == section)
            k = scanFor(lookup, keyHash);
    }
    return k == None || (keys_[k].flags & KeyRemoved) ? None : k;
}

std::uint32_t ProfileModel::findKey(SectionId section, std::string_view lookup) const
{
    return findKey(section, lookup, NameHash(lookup));
}

} // namespace profile

#include "profile_session.h"

#include <exception>

namespace profile {

namespace {
thread_local ProfileSession *activeSession = nullptr;
}

ProfileSession::ProfileSession()
    : owner_(activeSession == nullptr)
    , uncaughtAtStart_(std::uncaught_exceptions())
{
    if (owner_)
        activeSession = this;
}

ProfileSession::~ProfileSession()
{
    if (!owner_)
        return;
    if (std::uncaught_exceptions() == uncaughtAtStart_)
        commit();
    activeSession = nullptr;
}

FileStatus ProfileSession::commit()
{
    if (!owner_)
        return {};
    FileStatus first;
    for (const std::unique_ptr<SessionFile> &held : files_) {
        FileStatus status = held->failure;
        if (status.ok() && held->file.model.changed()) {
            status = ReplaceProfileModel(held->path, held->file.model);
            if (status.ok())
                held->file.model.markSaved();
        }
        held->failure = {};
        if (first.ok())
            first = status;
    }
    return first;
}

SessionFile *ProfileSession::heldFile(const std::string &path)
{
    ProfileSession *session = activeSession;
    if (!session)
        return nullptr;
    if (session->lastUsed_ && session->lastUsed_->path == path)
        return session->lastUsed_;
    for (const std::unique_ptr<SessionFile> &held : session->files_) {
        if (held->path == path)
            return session->lastUsed_ = held.get();
    }
    auto held = std::make_unique<SessionFile>();
    held->path = path;
    held->file = ReadProfileModel(path);
    session->files_.push_back(std::move(held));
    return session->lastUsed_ = session->files_.back().get();
}

ProfileFile ReadProfileModel(const std::string &path)
{
    FileContents contents = ReadProfileFile(path, "read");
    ProfileFile file;
    file.model = ProfileModel(contents.bytes);
    file.exists = contents.exists;
    file.status = std::move(contents.status);
    return file;
}

FileStatus ReplaceProfileModel(const std::string &path, const ProfileModel &model)
{
    return ReplaceProfileFile(path, model.bytes(), nullptr);
}

FileStatus StatusOf(Change change, const std::string &path)
{
    FileStatus status;
    if (change == Change::Refused) {
        status.error = FileError::Other;
        status.message = "cannot write \"" + path +
                         "\": a section or key name with a line break, or one that would not "
                         "read back as itself";
    }
    return status;
}

std::size_t ReadProfileString(Name section, Name key, Name fallback, char *buffer, std::size_t size,
                              const std::string &path)
{
    return ReadProfile(path, [&](const ProfileModel &model) {
        return ReadInto(model, section, key, fallback, buffer, size);
    });
}

FileStatus WriteProfileString(Name section, Name key, Name value, const std::string &path)
{
    if (!section) {
        FileStatus status;
        status.error = FileError::Other;
        status.message = "cannot write \"" + path + "\": no section named";
        return status;
    }
    return EditProfile(path, [&](ProfileModel &model) {
        if (!key)
            return model.removeSection(*section);
        if (!value)
            return model.removeKey(*section, *key);
        return model.set(*section, *key, *value);
    });
}

} // namespace profile

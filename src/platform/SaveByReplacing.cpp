#include "platform/SaveByReplacing.h"

#include "platform/ExtendedAttributes.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

bool SaveByReplacing(const std::string& FileName, const std::filesystem::path& Target,
                     std::string_view Data, const TLockedFile* Old) {
    std::string NewName;
    // Beside an existing file the new one stays its owner's until it has the file's mode.
    TFd New = CreateSideFile(Target, ".tmp", Old ? 0600 : 0666, NewName);
    if (!New.Valid())
        WriteError(FileName, errno, TSaveObstacle::NewFile);
    bool Ok = WriteAll(New.Get(), Data);
    // Given after the content, which a write could take some of them from (file capabilities).
    if (Ok && Old && !CarryOverExtendedAttributes(Old->Fd.Get(), New.Get())) {
        ::unlink(NewName.c_str());
        return false;
    }
    Ok = Ok && (!Old || ::fchmod(New.Get(), Old->St.st_mode & 07777) == 0) &&
         ::fsync(New.Get()) == 0;
    if (Ok)
        PassSaveStep(TSaveStep::NewFileComplete);
    Ok = Ok && ::rename(NewName.c_str(), Target.c_str()) == 0;
    if (!Ok) {
        const int Error = errno;
        ::unlink(NewName.c_str());
        WriteError(FileName, Error);
    }
    PassSaveStep(TSaveStep::Replaced);
    SyncFolder(Target);
    return true;
}

#include "platform/SaveByWritingInto.h"

#include "platform/ExtendedAttributes.h"
#include "platform/KeptCopies.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kept copy is readable by whoever could read the file, so that its owner can get the content
// back after another account's killed save: it gets the file's group, access lists and mode where
// this account may give them, and root gives it the file's owner too.
void ShareLikeFile(int Copy, const TLockedFile& File) {
    const uid_t Owner = ::geteuid() == 0 ? File.St.st_uid : static_cast<uid_t>(-1);
    [[maybe_unused]] const int Owned = ::fchown(Copy, Owner, File.St.st_gid);
    CarryOverExtendedAttributes(File.Fd.Get(), Copy);
    ::fchmod(Copy, File.St.st_mode & 0777);
}

} // namespace

void SaveByWritingInto(const std::string& FileName, const std::filesystem::path& Target,
                       const TLockedFile& File, std::string_view Data) {
    std::string Old;
    if (!ReadFrom(File.Fd.Get(), Old))
        WriteError(FileName, errno);
    // The copy takes its name only once it is whole: a kept copy is never a torn one.
    std::string CopyName;
    const TFd Copy = CreateSideFile(Target, ".tmp", 0600, CopyName);
    if (!Copy.Valid())
        WriteError(FileName, errno, TSaveObstacle::KeptCopy);
    const std::string KeptName = NewKeptCopyName(Target, File.St);
    bool Kept = WriteAll(Copy.Get(), Old);
    if (Kept) {
        ShareLikeFile(Copy.Get(), File);
        Kept = ::fsync(Copy.Get()) == 0;
    }
    if (Kept)
        PassSaveStep(TSaveStep::CopyComplete);
    Kept = Kept && ::rename(CopyName.c_str(), KeptName.c_str()) == 0;
    if (!Kept) {
        const int Error = errno;
        ::unlink(CopyName.c_str());
        WriteError(FileName, Error, TSaveObstacle::KeptCopy);
    }
    SyncFolder(Target);
    PassSaveStep(TSaveStep::CopyKept);

    // Emptied first, so that a file torn by a kill is a beginning of the new content, which a
    // reader of a format with an end takes for what it is.
    const int Fd = File.Fd.Get();
    bool Written = ::ftruncate(Fd, 0) == 0;
    if (Written)
        PassSaveStep(TSaveStep::FileEmptied);
    Written = Written && ::lseek(Fd, 0, SEEK_SET) == 0 && WriteAll(Fd, Data) && ::fsync(Fd) == 0;
    if (!Written) {
        const int Error = errno;
        const bool Restored = Overwrite(Fd, Old);
        if (Restored)
            ::unlink(KeptName.c_str());
        throw EInOutError(
            CannotWrite(FileName) + WriteObstacle(Error, TSaveObstacle::File) +
            (Restored ? std::string() : " Ihr alter Inhalt liegt in \"" + KeptName + "\"."));
    }
    PassSaveStep(TSaveStep::FileWritten);
    ::unlink(KeptName.c_str());
    PassSaveStep(TSaveStep::CopyRemoved);
}

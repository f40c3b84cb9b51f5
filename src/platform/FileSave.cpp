#include "platform/FileSave.h"

#include "platform/SaveByReplacing.h"
#include "platform/SaveByWritingInto.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

void (*StepWatch)(TSaveStep) = nullptr;

int LockWaiting(int Fd, int Operation) {
    int Result = 0;
    do
        Result = ::flock(Fd, Operation);
    while (Result != 0 && errno == EINTR);
    return Result;
}

bool IsNamed(const struct stat& File, const std::filesystem::path& Name) {
    struct stat Named {};
    return ::lstat(Name.c_str(), &Named) == 0 && File.st_dev == Named.st_dev &&
           File.st_ino == Named.st_ino;
}

// The file under the name, locked against every other save of it, whichever way that save goes;
// invalid, with errno ENOENT, when there is no file under the name.
TLockedFile LockFile(const std::filesystem::path& Target) {
    for (;;) {
        TLockedFile File;
        File.Fd = TFd(::open(Target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (!File.Fd.Valid() && errno == EACCES)
            File.Fd = TFd(::open(Target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
        if (!File.Fd.Valid() || LockWaiting(File.Fd.Get(), LOCK_EX) != 0)
            return {};
        if (::fstat(File.Fd.Get(), &File.St) == 0 && IsNamed(File.St, Target))
            return File;
        // Replaced while this save waited: the file that has the name now is the one to lock.
    }
}

// The group a file made in the folder gets.
gid_t NewFileGroup(const std::filesystem::path& Target) {
    struct stat Folder {};
    if (::stat(FolderOf(Target).c_str(), &Folder) == 0 && (Folder.st_mode & S_ISGID))
        return Folder.st_gid;
    return ::getegid();
}

// A replacement is a new file: it would have this process's owner and group and none of the
// file's other names.
bool ReplaceWouldChange(const struct stat& Old, const std::filesystem::path& Target) {
    return Old.st_nlink > 1 || Old.st_uid != ::geteuid() || Old.st_gid != NewFileGroup(Target);
}

} // namespace

void PassSaveStep(TSaveStep Step) {
    if (StepWatch)
        StepWatch(Step);
}

void WatchSaveSteps(void (*Watch)(TSaveStep)) {
    StepWatch = Watch;
}

bool ReadFileContent(const std::string& FileName, std::string& Data) {
    const TFd Fd(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!Fd.Valid())
        return false;
    // A save writing into the file holds it until the file is whole again.
    LockWaiting(Fd.Get(), LOCK_SH);
    return ReadFrom(Fd.Get(), Data);
}

void SaveFileContent(const std::string& FileName, std::string_view Data) {
    const std::filesystem::path Target = ResolveTarget(FileName);
    // A write-protected file stays protected, although the folder would allow replacing it.
    if (::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        WriteError(FileName, errno);
    const TLockedFile File = LockFile(Target);
    if (!File.Fd.Valid()) {
        if (errno != ENOENT)
            WriteError(FileName, errno);
        SaveByReplacing(FileName, Target, Data, nullptr);
        return;
    }
    PassSaveStep(TSaveStep::Locked);
    const bool Replaceable = !S_ISREG(File.St.st_mode) || !ReplaceWouldChange(File.St, Target);
    if (!Replaceable || !SaveByReplacing(FileName, Target, Data, &File))
        SaveByWritingInto(FileName, Target, File, Data);
}

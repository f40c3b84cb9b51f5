/*
 * Names the copies of a file's old content and finds the newest one that a killed save left
 * behind. A copy's name is the side-file mark, the file's inode number in hex, the time in
 * seconds, the process id and a counter, and it ends with KeptCopySuffix; because of the inode
 * number, every hard link of the file finds the same copies. KeptCopyNote turns the newest such
 * copy into a German message, judged by modification time and skipping any that a live save still
 * locks.
 */
#include "platform/KeptCopies.h"

#include "platform/SaveParts.h"

#include <atomic>
#include <ctime>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct TFoundCopy {
    std::filesystem::path Path;
    struct timespec Modified {};
};

// Seconds decide first and nanoseconds only on a tie: {6, 0} is newer than {5, 900}.
bool IsNewer(const struct timespec& A, const struct timespec& B) {
    return A.tv_sec != B.tv_sec ? A.tv_sec > B.tv_sec : A.tv_nsec > B.tv_nsec;
}

// A kept copy that the reader may open and that no save still holds (a live save would remove
// it); nothing when it is not such a copy.
std::optional<TFoundCopy> DeadKeptCopy(const std::filesystem::path& Path) {
    const TFd Fd(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat St {};
    // A shared lock taken without waiting fails while a save still holds the copy's exclusive
    // lock. O_NOFOLLOW refuses a link, and O_NONBLOCK keeps a FIFO under that name from stalling
    // the open.
    if (!Fd.Valid() || ::flock(Fd.Get(), LOCK_SH | LOCK_NB) != 0 || ::fstat(Fd.Get(), &St) != 0 ||
        !S_ISREG(St.st_mode))
        return std::nullopt;
    return TFoundCopy{Path, St.st_mtim};
}

std::optional<std::filesystem::path> NewestKeptCopy(const std::filesystem::path& Target) {
    struct stat File {};
    // Without a stat of the target there is no inode to match, so there is no note.
    if (::stat(Target.c_str(), &File) != 0)
        return std::nullopt;
    const std::string Prefix = KeptCopyPrefix(File);
    std::optional<TFoundCopy> Newest;
    std::error_code Ec;
    for (const auto& Entry : std::filesystem::directory_iterator(FolderOf(Target), Ec)) {
        const std::string Name = Entry.path().filename().string();
        if (!Name.starts_with(Prefix) || !Name.ends_with(KeptCopySuffix))
            continue;
        const auto Copy = DeadKeptCopy(Entry.path());
        if (Copy && (!Newest || IsNewer(Copy->Modified, Newest->Modified)))
            Newest = Copy;
    }
    if (!Newest)
        return std::nullopt;
    return Newest->Path;
}

} // namespace

std::string KeptCopyPrefix(const struct stat& File) {
    return SideFileMark + HexNumber(File.st_ino) + "-";
}

std::string NewKeptCopyName(const std::filesystem::path& Target, const struct stat& File) {
    static std::atomic<unsigned> Counter = 0;
    struct timespec Now {};
    ::clock_gettime(CLOCK_REALTIME, &Now);
    // The counter moves on at each try, so this process never tries a taken name twice; the first
    // name that lstat cannot find is returned.
    for (;;) {
        const std::string Name =
            (FolderOf(Target) /
             (KeptCopyPrefix(File) + HexNumber(static_cast<std::uint64_t>(Now.tv_sec)) + "-" +
              std::to_string(::getpid()) + "-" + std::to_string(++Counter) + KeptCopySuffix))
                .string();
        struct stat Taken {};
        if (::lstat(Name.c_str(), &Taken) != 0)
            return Name;
    }
}

std::string KeptCopyNote(const std::string& FileName) {
    const auto Copy = NewestKeptCopy(ResolveTarget(FileName));
    if (!Copy)
        return {};
    return "Ein abgebrochenes Speichern hat den früheren Inhalt der Datei unversehrt in \"" +
           Copy->string() +
           "\" hinterlassen. Um ihn zurückzuholen, öffnen Sie diese Datei und speichern Sie sie "
           "unter \"" +
           FileName + "\".";
}

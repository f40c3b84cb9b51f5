/*
 * Provides the pieces both ways of saving build on: an owning descriptor wrapper, German error
 * texts, whole-buffer reads and writes, folder syncing, link resolution and locked side files.
 * Side files are told apart by a lock: CreateSideFile holds an exclusive flock on each file it
 * hands out, and RemoveIfDead deletes a leftover only when it can take that lock without waiting.
 * Both then check that the locked descriptor still has the name, since another save may have
 * removed or replaced it in between.
 */
#include "platform/SaveParts.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TFd::~TFd() {
    Close();
}

TFd& TFd::operator=(TFd&& Other) noexcept {
    if (this != &Other) {
        Close();
        FFd = Other.Release();
    }
    return *this;
}

// The error of a failed step is read after its files are closed.
void TFd::Close() {
    if (FFd < 0)
        return;
    const int Error = errno;
    ::close(FFd);
    errno = Error;
}

int TFd::Release() {
    return std::exchange(FFd, -1);
}

std::string CannotWrite(const std::string& FileName) {
    return "Die Datei \"" + FileName + "\" kann nicht geschrieben werden.";
}

std::string WriteObstacle(int Error, TSaveObstacle Where) {
    // Permission errors read differently by step: for the new file or the copy they mean the
    // folder forbids new files, and for the file itself they mean it is write-protected.
    switch (Error) {
    case EACCES:
    case EPERM:
        if (Where == TSaveObstacle::NewFile)
            return " Im Ordner dürfen keine Dateien angelegt werden; beim Speichern wird die "
                   "Datei durch eine neue ersetzt, die dort entsteht.";
        if (Where == TSaveObstacle::KeptCopy)
            return " Im Ordner dürfen keine Dateien angelegt werden; beim Speichern wird der "
                   "alte Inhalt dort aufbewahrt, bis der neue geschrieben ist.";
        return " Sie ist schreibgeschützt.";
    case EROFS:
        return " Der Datenträger ist schreibgeschützt.";
    case ENOENT:
    case ENOTDIR:
        return " Den Ordner gibt es nicht.";
    case EISDIR:
        return " Unter diesem Namen gibt es einen Ordner.";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return " Auf dem Datenträger ist nicht genug Platz.";
    case ENAMETOOLONG:
        return " Der Name ist zu lang.";
    default:
        return {};
    }
}

void WriteError(const std::string& FileName, int Error, TSaveObstacle Where) {
    throw EInOutError(CannotWrite(FileName) + WriteObstacle(Error, Where));
}

bool ReadFrom(int Fd, std::string& Data) {
    char Buffer[65536];
    for (;;) {
        // Reading at offset Data.size() appends from where Data ends, whatever the descriptor's
        // position, so an empty Data receives the whole file. The result is true at end of file
        // and false on any error other than EINTR.
        const ssize_t N = ::pread(Fd, Buffer, sizeof Buffer, static_cast<off_t>(Data.size()));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return N == 0;
        Data.append(Buffer, static_cast<std::size_t>(N));
    }
}

bool WriteAll(int Fd, std::string_view Data) {
    while (!Data.empty()) {
        const ssize_t N = ::write(Fd, Data.data(), Data.size());
        if (N < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (N <= 0)
            return false;
        Data.remove_prefix(static_cast<std::size_t>(N));
    }
    return true;
}

bool Overwrite(int Fd, std::string_view Data) {
    // Truncating after the write cuts off the tail of longer old content: 3 bytes written over 10
    // leave a 3-byte file.
    return ::lseek(Fd, 0, SEEK_SET) == 0 && WriteAll(Fd, Data) &&
           ::ftruncate(Fd, static_cast<off_t>(Data.size())) == 0 && ::fsync(Fd) == 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& Target) {
    return Target.parent_path().empty() ? "." : Target.parent_path();
}

void SyncFolder(const std::filesystem::path& Target) {
    const TFd Folder(::open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Folder.Valid())
        ::fsync(Folder.Get());
}

namespace {

bool IsStillNamed(int Fd, const std::string& Name) {
    struct stat Open {};
    struct stat Named {};
    return ::fstat(Fd, &Open) == 0 && ::lstat(Name.c_str(), &Named) == 0 &&
           Open.st_dev == Named.st_dev && Open.st_ino == Named.st_ino;
}

// A file of a save that was killed is taken away; one that a live save holds stays.
void RemoveIfDead(const std::string& Name) {
    const TFd Fd(::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    // The name check keeps a file that another process put under this name after the open.
    if (Fd.Valid() && ::flock(Fd.Get(), LOCK_EX | LOCK_NB) == 0 && IsStillNamed(Fd.Get(), Name))
        ::unlink(Name.c_str());
}

// What the files begin with that saves of Target make beside it: the mark and a hash of its name.
std::string SideFilePrefix(const std::filesystem::path& Target) {
    std::uint64_t Hash = 14695981039346656037ull; // FNV-1a
    for (const unsigned char C : Target.filename().string()) {
        Hash ^= C;
        Hash *= 1099511628211ull;
    }
    return SideFileMark + HexNumber(Hash);
}

} // namespace

std::string HexNumber(std::uint64_t Value) {
    // Sixteen hex digits hold any 64-bit value, so to_chars never runs out of room: 255 gives
    // "ff".
    char Digits[16];
    return std::string(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value, 16).ptr);
}

TFd CreateSideFile(const std::filesystem::path& Target, const char* Suffix, mode_t Mode,
                   std::string& Name) {
    static std::atomic<unsigned> Counter = 0;
    const std::string Shared = (FolderOf(Target) / (SideFilePrefix(Target) + Suffix)).string();
    RemoveIfDead(Shared);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        Name =
            Attempt == 0
                ? Shared
                : (FolderOf(Target) / (SideFilePrefix(Target) + "-" + std::to_string(::getpid()) +
                                       "-" + std::to_string(++Counter) + Suffix))
                      .string();
        // O_EXCL fails with EEXIST on a taken name, so an existing file is never reused; any other
        // error ends the search with errno set.
        TFd Fd(::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, Mode));
        if (!Fd.Valid() && errno != EEXIST)
            return Fd;
        // Taken for a dead save's file before it was locked, it is gone: another name is tried.
        if (Fd.Valid() && ::flock(Fd.Get(), LOCK_EX | LOCK_NB) == 0 && IsStillNamed(Fd.Get(), Name))
            return Fd;
    }
    errno = EEXIST;
    return TFd();
}

std::filesystem::path ResolveTarget(const std::string& FileName) {
    std::filesystem::path Target = FileName;
    std::error_code Ec;
    // At most 40 links are followed. is_symlink is false for a name that does not exist, so a
    // dangling link yields the path it points to.
    for (int Hops = 0; Hops < 40 && std::filesystem::is_symlink(Target, Ec); ++Hops) {
        const std::filesystem::path Link = std::filesystem::read_symlink(Target, Ec);
        if (Ec)
            break;
        // A relative link is read against the link's own folder: "dir/l" pointing to "x" gives
        // "dir/x".
        Target = Link.is_absolute() ? Link : FolderOf(Target) / Link;
    }
    return Target;
}

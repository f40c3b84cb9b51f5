#include "platform/TextFile.h"

#include "platform/Environment.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 in the range 0x80..0x9F; the five unassigned bytes keep their code, as Windows does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsValidUTF8(std::string_view S) {
    std::size_t Pos = 0;
    char32_t C = 0;
    while (Pos < S.size())
        if (!NextUTF8(S, Pos, C))
            return false;
    return true;
}

std::string Windows1252ToUTF8(std::string_view S) {
    std::string R;
    R.reserve(S.size() + S.size() / 8);
    for (const char Ch : S) {
        const auto B = static_cast<unsigned char>(Ch);
        AppendUTF8(R, (B >= 0x80 && B < 0xA0) ? Cp1252High[B - 0x80] : B);
    }
    return R;
}

std::vector<std::string> SplitLines(std::string_view S) {
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    while (Start < S.size()) {
        const std::size_t End = S.find_first_of("\r\n", Start);
        if (End == std::string_view::npos) {
            Lines.emplace_back(S.substr(Start));
            break;
        }
        Lines.emplace_back(S.substr(Start, End - Start));
        Start = End + 1;
        if (S[End] == '\r' && Start < S.size() && S[Start] == '\n')
            ++Start;
    }
    return Lines;
}

// Where a failed step stood: the file itself, or the folder in which a save makes a file of its
// own, either the replacement or the copy of the old content.
enum class TStep { File, NewFile, KeptCopy };

// What stands in the way, for the error number of a failed step; empty when nothing more is
// known than that the step failed.
std::string WriteObstacle(int Error, TStep Step) {
    switch (Error) {
    case EACCES:
    case EPERM:
        if (Step == TStep::NewFile)
            return " Im Ordner dürfen keine Dateien angelegt werden; beim Speichern wird die "
                   "Datei durch eine neue ersetzt, die dort entsteht.";
        if (Step == TStep::KeptCopy)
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

std::string CannotWrite(const std::string& FileName) {
    return "Die Datei \"" + FileName + "\" kann nicht geschrieben werden.";
}

[[noreturn]] void WriteError(const std::string& FileName, int Error, TStep Step = TStep::File) {
    throw EInOutError(CannotWrite(FileName) + WriteObstacle(Error, Step));
}

bool ReadFrom(int Fd, std::string& Data) {
    char Buffer[65536];
    for (;;) {
        const ssize_t N = ::pread(Fd, Buffer, sizeof Buffer, static_cast<off_t>(Data.size()));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return N == 0;
        Data.append(Buffer, static_cast<std::size_t>(N));
    }
}

bool ReadAll(const std::string& FileName, std::string& Data) {
    const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0)
        return false;
    const bool Ok = ReadFrom(Fd, Data);
    ::close(Fd);
    return Ok;
}

bool WriteAll(int Fd, std::string_view Data) {
    while (!Data.empty()) {
        const ssize_t N = ::write(Fd, Data.data(), Data.size());
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return false;
        Data.remove_prefix(static_cast<std::size_t>(N));
    }
    return true;
}

// The file's whole content becomes Data, durably.
bool Overwrite(int Fd, std::string_view Data) {
    return ::lseek(Fd, 0, SEEK_SET) == 0 && WriteAll(Fd, Data) &&
           ::ftruncate(Fd, static_cast<off_t>(Data.size())) == 0 && ::fsync(Fd) == 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& Target) {
    return Target.parent_path().empty() ? "." : Target.parent_path();
}

// Makes the folder's entries durable; a failure here endangers no content.
void SyncFolder(const std::filesystem::path& Target) {
    const int DirFd = ::open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd >= 0) {
        ::fsync(DirFd);
        ::close(DirFd);
    }
}

// The files a save makes beside its target begin with this: hidden, short whatever the target's
// length, and the target's own through a hash of its name.
std::string SideFilePrefix(const std::filesystem::path& Target) {
    std::uint64_t Hash = 14695981039346656037ull; // FNV-1a
    for (const unsigned char C : Target.filename().string()) {
        Hash ^= C;
        Hash *= 1099511628211ull;
    }
    char Hex[16];
    char* End = std::to_chars(Hex, Hex + sizeof Hex, Hash, 16).ptr;
    return ".koplar-" + std::string(Hex, End) + "-";
}

// The new content of a file that is replaced; after a killed save it is only in the way.
constexpr const char* TemporarySuffix = ".tmp";
// The old content of a file that is written into; after a killed save it is what the file held.
constexpr const char* KeptSuffix = ".alt";

bool IsStillNamed(int Fd, const std::string& Name) {
    struct stat Open {};
    struct stat Named {};
    return ::fstat(Fd, &Open) == 0 && ::lstat(Name.c_str(), &Named) == 0 &&
           Open.st_dev == Named.st_dev && Open.st_ino == Named.st_ino;
}

// A fresh file beside Target that only its owner may read, locked for as long as this process
// holds it; -1 when none can be made. A clean-up that took it for a dead save's file before the
// lock was taken has it or has removed it, so another name is tried.
int CreateSideFile(const std::filesystem::path& Target, const char* Suffix, std::string& Name) {
    static unsigned Counter = 0;
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        Name = (FolderOf(Target) / (SideFilePrefix(Target) + std::to_string(::getpid()) + "-" +
                                    std::to_string(++Counter) + Suffix))
                   .string();
        const int Fd = ::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (Fd < 0 && errno != EEXIST)
            return -1;
        if (Fd < 0)
            continue;
        if (::flock(Fd, LOCK_EX | LOCK_NB) == 0 && IsStillNamed(Fd, Name))
            return Fd;
        ::close(Fd);
    }
    errno = EEXIST;
    return -1;
}

// Opens a file left beside the target and locks it; -1 while its save is still going on (it
// holds the lock) or when it is gone.
int OpenLeftOver(const std::filesystem::path& File) {
    const int Fd = ::open(File.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (Fd < 0)
        return -1;
    if (::flock(Fd, LOCK_EX | LOCK_NB) == 0 && IsStillNamed(Fd, File.string()))
        return Fd;
    ::close(Fd);
    return -1;
}

// The file under the name, locked against the other saves that write into it; -1 when it cannot
// be opened for writing, or, without Wait, while another holds it.
int LockTarget(const std::filesystem::path& Target, bool Wait) {
    for (;;) {
        const int Fd = ::open(Target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (Fd < 0)
            return -1;
        int Locked = 0;
        do
            Locked = ::flock(Fd, Wait ? LOCK_EX : LOCK_EX | LOCK_NB);
        while (Locked != 0 && errno == EINTR);
        if (Locked == 0 && IsStillNamed(Fd, Target.string()))
            return Fd;
        const int Error = errno;
        ::close(Fd);
        if (Locked != 0) {
            errno = Error;
            return -1;
        }
        // Replaced meanwhile: the file that has the name now is the one to lock.
    }
}

// The files that saves of Target left beside it, by kind.
struct TLeftOvers {
    std::vector<std::filesystem::path> Temporaries;
    std::vector<std::filesystem::path> KeptCopies;
};

TLeftOvers FindLeftOvers(const std::filesystem::path& Target) {
    const std::string Prefix = SideFilePrefix(Target);
    TLeftOvers Found;
    std::error_code Ec;
    for (const auto& Entry : std::filesystem::directory_iterator(FolderOf(Target), Ec)) {
        const std::string Name = Entry.path().filename().string();
        if (!Name.starts_with(Prefix))
            continue;
        if (Name.ends_with(TemporarySuffix))
            Found.Temporaries.push_back(Entry.path());
        else if (Name.ends_with(KeptSuffix))
            Found.KeptCopies.push_back(Entry.path());
    }
    return Found;
}

void RemoveIfStale(const std::filesystem::path& Temp) {
    const int Fd = OpenLeftOver(Temp);
    if (Fd < 0)
        return;
    ::unlink(Temp.c_str());
    ::close(Fd);
}

// A save killed while it wrote into the file left its old content beside it: the file gets it
// back, which the caller has locked (TargetFd). False when the copy is still there.
bool RestoreIfStale(const std::filesystem::path& Kept, int TargetFd) {
    const int Fd = OpenLeftOver(Kept);
    if (Fd < 0)
        return !std::filesystem::exists(Kept);
    std::string Old;
    const bool Restored = ReadFrom(Fd, Old) && Overwrite(TargetFd, Old);
    if (Restored)
        ::unlink(Kept.c_str());
    ::close(Fd);
    return Restored;
}

// Removes what killed saves of Target left and gives the file back the content that such a save
// kept; TargetFd is the target locked by the caller, or -1. Returns the kept copies that could
// not be given back.
std::vector<std::filesystem::path> CleanUp(const std::filesystem::path& Target, int TargetFd) {
    TLeftOvers Found = FindLeftOvers(Target);
    for (const auto& Temp : Found.Temporaries)
        RemoveIfStale(Temp);
    if (Found.KeptCopies.empty())
        return {};
    const int Fd = TargetFd >= 0 ? TargetFd : LockTarget(Target, true);
    std::vector<std::filesystem::path> Left;
    for (const auto& Kept : Found.KeptCopies)
        if (Fd < 0 || !RestoreIfStale(Kept, Fd))
            Left.push_back(Kept);
    if (Fd >= 0 && Fd != TargetFd)
        ::close(Fd);
    return Left;
}

// A later save would be undone when the kept copy is given back: none is made until it is.
void RefuseOverKeptCopies(const std::string& FileName,
                          const std::vector<std::filesystem::path>& Left) {
    if (!Left.empty())
        throw EInOutError(CannotWrite(FileName) +
                          " Ein abgebrochenes Speichern hat ihren alten Inhalt in \"" +
                          Left.front().string() + "\" hinterlassen.");
}

// The file a name stands for: symbolic links are followed, also to a target that does not exist
// yet, so that a save writes the target and the link stays.
std::filesystem::path ResolveTarget(const std::string& FileName) {
    std::filesystem::path Target = FileName;
    std::error_code Ec;
    for (int Hops = 0; Hops < 40 && std::filesystem::is_symlink(Target, Ec); ++Hops) {
        const std::filesystem::path Link = std::filesystem::read_symlink(Target, Ec);
        if (Ec)
            break;
        Target = Link.is_absolute() ? Link : FolderOf(Target) / Link;
    }
    return Target;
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

mode_t NewFileMode() {
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    return 0666 & ~Mask;
}

// The new content goes into a temporary file that then takes the file's name: the file is the old
// or the new one whole at every moment.
void Replace(const std::string& FileName, const std::filesystem::path& Target,
             std::string_view Data, mode_t Mode) {
    RefuseOverKeptCopies(FileName, CleanUp(Target, -1));
    std::string TempName;
    const int Fd = CreateSideFile(Target, TemporarySuffix, TempName);
    if (Fd < 0)
        WriteError(FileName, errno, TStep::NewFile);
    bool Ok = WriteAll(Fd, Data) && ::fchmod(Fd, Mode) == 0 && ::fsync(Fd) == 0;
    // Renamed while still locked, so that no clean-up takes it for a dead save's file.
    Ok = Ok && ::rename(TempName.c_str(), Target.c_str()) == 0;
    const int Error = errno;
    if (!Ok)
        ::unlink(TempName.c_str());
    ::close(Fd);
    if (!Ok)
        WriteError(FileName, Error);
    SyncFolder(Target);
}

// The new content is written into the file itself, which so keeps its owner, group, other names
// and the folder's say over it. Its old content waits beside it until the new one is written,
// and comes back when writing fails or, after a killed save, at the next save or opening.
void WriteInto(const std::string& FileName, const std::filesystem::path& Target,
               std::string_view Data) {
    const int Fd = LockTarget(Target, true);
    if (Fd < 0)
        WriteError(FileName, errno);
    std::string Old;
    const auto Left = CleanUp(Target, Fd);
    if (!Left.empty() || !ReadFrom(Fd, Old)) {
        const int Error = errno;
        ::close(Fd);
        RefuseOverKeptCopies(FileName, Left);
        WriteError(FileName, Error);
    }
    // The copy takes its name only once it is whole: a clean-up gives back no half copy.
    std::string TempName;
    const int Kept = CreateSideFile(Target, TemporarySuffix, TempName);
    const std::string KeptName =
        TempName.substr(0, TempName.size() - std::string_view(TemporarySuffix).size()) + KeptSuffix;
    if (Kept < 0 || !WriteAll(Kept, Old) || ::fsync(Kept) != 0 ||
        ::rename(TempName.c_str(), KeptName.c_str()) != 0) {
        const int Error = errno;
        if (Kept >= 0) {
            ::unlink(TempName.c_str());
            ::close(Kept);
        }
        ::close(Fd);
        WriteError(FileName, Error, TStep::KeptCopy);
    }
    SyncFolder(Target);
    if (!Overwrite(Fd, Data)) {
        const int Error = errno;
        const bool Restored = Overwrite(Fd, Old);
        if (Restored)
            ::unlink(KeptName.c_str());
        ::close(Kept);
        ::close(Fd);
        throw EInOutError(
            CannotWrite(FileName) + WriteObstacle(Error, TStep::File) +
            (Restored ? std::string() : " Ihr alter Inhalt liegt in \"" + KeptName + "\"."));
    }
    ::unlink(KeptName.c_str());
    ::close(Kept);
    ::close(Fd);
}

} // namespace

bool NextUTF8(std::string_view S, std::size_t& Pos, char32_t& C) {
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(S[I]); };
    const unsigned char B0 = Byte(Pos);
    C = B0;
    std::size_t Length = 0;
    char32_t Min = 0;
    if (B0 < 0x80) {
        ++Pos;
        return true;
    } else if ((B0 & 0xE0) == 0xC0) {
        Length = 2, Min = 0x80, C = B0 & 0x1F;
    } else if ((B0 & 0xF0) == 0xE0) {
        Length = 3, Min = 0x800, C = B0 & 0x0F;
    } else if ((B0 & 0xF8) == 0xF0) {
        Length = 4, Min = 0x10000, C = B0 & 0x07;
    }
    bool Valid = Length != 0 && Pos + Length <= S.size();
    for (std::size_t I = 1; Valid && I < Length; ++I) {
        Valid = (Byte(Pos + I) & 0xC0) == 0x80;
        C = (C << 6) | (Byte(Pos + I) & 0x3F);
    }
    Valid = Valid && C >= Min && C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF);
    if (!Valid) {
        C = B0;
        ++Pos;
        return false;
    }
    Pos += Length;
    return true;
}

void AppendUTF8(std::string& Out, char32_t C) {
    if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF))
        C = 0xFFFD;
    const auto Put = [&](char32_t V) { Out += static_cast<char>(V); };
    if (C < 0x80) {
        Put(C);
    } else if (C < 0x800) {
        Put(0xC0 | (C >> 6));
        Put(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Put(0xE0 | (C >> 12));
        Put(0x80 | ((C >> 6) & 0x3F));
        Put(0x80 | (C & 0x3F));
    } else {
        Put(0xF0 | (C >> 18));
        Put(0x80 | ((C >> 12) & 0x3F));
        Put(0x80 | ((C >> 6) & 0x3F));
        Put(0x80 | (C & 0x3F));
    }
}

std::vector<std::string> ReadTextFileLines(const std::string& FileName) {
    std::string Data;
    if (!ReadAll(FileName, Data))
        throw EInOutError("Die Datei \"" + FileName + "\" kann nicht gelesen werden.");
    std::string_view View = Data;
    if (View.starts_with("\xEF\xBB\xBF"))
        View.remove_prefix(3);
    if (IsValidUTF8(View))
        return SplitLines(View);
    return SplitLines(Windows1252ToUTF8(View));
}

void WriteTextFileLines(const std::string& FileName, const std::vector<std::string>& Lines,
                        const std::string& LineEnd) {
    std::string Data;
    for (const std::string& Line : Lines)
        Data.append(Line).append(LineEnd);

    const std::filesystem::path Target = ResolveTarget(FileName);
    struct stat Old {};
    const bool Exists = ::stat(Target.c_str(), &Old) == 0;
    // A write-protected file stays protected, although the folder would allow replacing it.
    if (Exists && !MayWrite(Target.string()))
        WriteError(FileName, EACCES);
    if (Exists && S_ISREG(Old.st_mode) && ReplaceWouldChange(Old, Target))
        WriteInto(FileName, Target, Data);
    else
        Replace(FileName, Target, Data, Exists ? Old.st_mode & 07777 : NewFileMode());
}

void RemoveStaleTemporaries(const std::string& FileName) {
    CleanUp(ResolveTarget(FileName), -1);
}

// What the two ways of saving a file share: the locked file, the files made beside it, the raw
// reads and writes, and the messages.
#pragma once

#include "platform/FileSave.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/stat.h>

// An open file descriptor, closed at the end (which also releases its lock); closing keeps errno.
class TFd {
public:
    TFd() = default;
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd();
    TFd(TFd&& Other) noexcept : FFd(Other.Release()) {}
    TFd& operator=(TFd&& Other) noexcept;
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;

    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    int Release();

private:
    void Close();

    int FFd = -1;
};

// The file a name stands for: symbolic links are followed, also to a target that does not exist
// yet, so that a save writes the target and the link stays.
std::filesystem::path ResolveTarget(const std::string& FileName);

// An existing file, locked against other saves, and what it was when locked.
struct TLockedFile {
    TFd Fd;
    struct stat St {};
};

// Where a failed step stood: the file itself, or the folder in which a save makes a file of its
// own, either the new file or the copy of the old content.
enum class TSaveObstacle { File, NewFile, KeptCopy };

std::string CannotWrite(const std::string& FileName);
// What stands in the way, for the error number of a failed step; empty when nothing more is
// known than that the step failed.
std::string WriteObstacle(int Error, TSaveObstacle Where);
[[noreturn]] void WriteError(const std::string& FileName, int Error,
                             TSaveObstacle Where = TSaveObstacle::File);

void PassSaveStep(TSaveStep Step);

bool ReadFrom(int Fd, std::string& Data);
bool WriteAll(int Fd, std::string_view Data);
// The file's whole content becomes Data, durably.
bool Overwrite(int Fd, std::string_view Data);

std::filesystem::path FolderOf(const std::filesystem::path& Target);
// Makes the folder's entries durable; a failure here endangers no content.
void SyncFolder(const std::filesystem::path& Target);

// The files a save makes beside its target begin with this: hidden, and short whatever the
// target's length.
constexpr const char* SideFileMark = ".koplar-";
std::string HexNumber(std::uint64_t Value);

// A fresh file beside Target with the given mode (0600 keeps it to its owner), locked for as long
// as this process holds it, so that a live save's file is told from a dead one's; invalid when
// none can be made. It takes the name that the target's saves share, from which a killed save's
// file is removed first, or while a live save holds that, a name of its own; Name is set to it.
TFd CreateSideFile(const std::filesystem::path& Target, const char* Suffix, mode_t Mode,
                   std::string& Name);

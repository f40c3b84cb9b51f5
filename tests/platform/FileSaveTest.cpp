#include "platform/FileSave.h"
#include "platform/InChild.h"
#include "platform/TextFile.h"
#include "platform/TextFileTempDir.h"
#include "support/WriteProtection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace fs = std::filesystem;
using TLines = std::vector<std::string>;

namespace {

constexpr TAccount Owner{4242, 4300};
constexpr TAccount Member{4243, 4300};
constexpr gid_t Group = 4300;

// A file's whole state: its bytes and what it is besides.
struct TFileState {
    std::string Bytes;
    uid_t Uid;
    gid_t Gid;
    mode_t Mode;
    struct timespec Modified;
    bool operator==(const TFileState& O) const {
        return Bytes == O.Bytes && Uid == O.Uid && Gid == O.Gid && Mode == O.Mode &&
               Modified.tv_sec == O.Modified.tv_sec && Modified.tv_nsec == O.Modified.tv_nsec;
    }
};

// Every file of the folder by name.
std::map<std::string, TFileState> FolderState(const fs::path& Folder) {
    std::map<std::string, TFileState> State;
    for (const auto& E : fs::directory_iterator(Folder)) {
        struct stat St {};
        ::lstat(E.path().c_str(), &St);
        State[E.path().filename().string()] = {ReadFileText(E.path().string()), St.st_uid,
                                               St.st_gid, St.st_mode, St.st_mtim};
    }
    return State;
}

// The kept copies in the folder.
std::vector<fs::path> KeptCopies(const fs::path& Folder) {
    std::vector<fs::path> Found;
    for (const auto& E : fs::directory_iterator(Folder))
        if (E.path().extension() == ".alt")
            Found.push_back(E.path());
    return Found;
}

std::string Note(const std::string& Copy, const std::string& File) {
    return "Ein abgebrochenes Speichern hat den früheren Inhalt der Datei unversehrt in \"" + Copy +
           "\" hinterlassen. Um ihn zurückzuholen, öffnen Sie diese Datei und speichern Sie sie "
           "unter \"" +
           File + "\".";
}

std::string SaveMessage(const std::string& File, const std::string& Data) {
    try {
        SaveFileContent(File, Data);
    } catch (const EInOutError& E) {
        return E.what();
    }
    return {};
}

const std::string Old = "<data>" + std::string(3000, 'a') + "</data>";
const std::string New = "<data>" + std::string(200000, 'b') + "</data>";
const std::string Newer = "<data>" + std::string(5000, 'c') + "</data>";
// Between the sizes of the old and the new content: a save writing the new one is killed there.
constexpr rlim_t HalfWay = 100000;

TSaveStep KillAt = TSaveStep::Locked;

// A save of New that is killed at the step, or halfway through writing where there is none.
std::string KilledSave(const TAccount& Saver, std::optional<TSaveStep> Step,
                       const std::string& File) {
    return InChild(Saver, [&] {
        if (Step) {
            KillAt = *Step;
            WatchSaveSteps([](TSaveStep At) {
                if (At == KillAt)
                    ::raise(SIGKILL);
            });
        } else {
            // Writing beyond the limit raises SIGXFSZ, once the bytes below it are written.
            std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
            rlimit Limit{};
            ::getrlimit(RLIMIT_FSIZE, &Limit);
            Limit.rlim_cur = HalfWay;
            ::setrlimit(RLIMIT_FSIZE, &Limit);
        }
        const std::string Message = SaveMessage(File, New);
        return Message.empty() ? std::string("not killed") : Message;
    });
}

enum class TAfterKill { Old, New, Torn };

struct TKill {
    const char* Name;
    std::optional<TSaveStep> Step; // none: halfway through writing
    TAfterKill Expected;
};

const TKill ReplaceKills[] = {
    {"locked", TSaveStep::Locked, TAfterKill::Old},
    {"new file complete", TSaveStep::NewFileComplete, TAfterKill::Old},
    {"new file half written", std::nullopt, TAfterKill::Old},
    {"replaced", TSaveStep::Replaced, TAfterKill::New},
};

const TKill WriteIntoKills[] = {
    {"locked", TSaveStep::Locked, TAfterKill::Old},
    {"copy complete", TSaveStep::CopyComplete, TAfterKill::Old},
    {"copy kept", TSaveStep::CopyKept, TAfterKill::Old},
    {"file emptied", TSaveStep::FileEmptied, TAfterKill::Torn},
    {"file half written", std::nullopt, TAfterKill::Torn},
    {"file written", TSaveStep::FileWritten, TAfterKill::New},
    {"copy removed", TSaveStep::CopyRemoved, TAfterKill::New},
};

// After the killed save, as the file's owner: the file is old or new whole, or it is torn and
// the note names a kept copy that holds the old content whole. Empty when all holds.
std::string CheckAfterKill(const std::string& File, TAfterKill Expected) {
    const std::string Now = ReadFileText(File);
    const TAfterKill State = Now == Old   ? TAfterKill::Old
                             : Now == New ? TAfterKill::New
                                          : TAfterKill::Torn;
    if (State != Expected)
        return "the file is not as expected, " + std::to_string(Now.size()) + " bytes";
    if (State != TAfterKill::Torn)
        return {};
    const auto Copies = KeptCopies(fs::path(File).parent_path());
    if (Copies.size() != 1)
        return std::to_string(Copies.size()) + " kept copies";
    if (ReadFileText(Copies[0].string()) != Old)
        return "the kept copy is not the old content";
    if (KeptCopyNote(File) != Note(Copies[0].string(), File))
        return "note: " + KeptCopyNote(File);
    return {};
}

// The killed save's files do not change by opening, the file's owner as well as the saver can
// save next, and the file is whole then.
void ExpectOpeningChangesNothingAndSavesGoOn(const std::string& File, const TAccount& FileOwner,
                                             const TAccount& Saver) {
    const fs::path Folder = fs::path(File).parent_path();
    const auto Before = FolderState(Folder);
    EXPECT_EQ(InChild(FileOwner,
                      [&] {
                          try {
                              ReadTextFileLines(File);
                          } catch (const EInOutError& E) {
                              return std::string(E.what());
                          }
                          KeptCopyNote(File);
                          return std::string();
                      }),
              "");
    EXPECT_TRUE(FolderState(Folder) == Before) << "opening changed a file";
    EXPECT_EQ(InChild(Saver, [&] { return SaveMessage(File, Newer); }), "");
    EXPECT_EQ(ReadFileText(File), Newer);
    EXPECT_EQ(InChild(FileOwner, [&] { return SaveMessage(File, Old); }), "");
    EXPECT_EQ(ReadFileText(File), Old);
}

class SaveKilled : public TTempDir {
protected:
    // The file with the old content in a folder of its own; as root in a folder of the group
    // that its files take, owned by the owner and that group. A second hard link makes saves write
    // into it.
    std::string MakeFile(const TAccount& FileOwner, bool HardLink) {
        const fs::path Folder = Dir.Path() / "f";
        fs::remove_all(Folder);
        fs::create_directory(Folder);
        ::chmod(Dir.Path().c_str(), 0755);
        const std::string File = (Folder / "s.kxw").string();
        WriteFileText(File, Old);
        if (::geteuid() == 0) {
            ::chown(Folder.c_str(), 0, Group);
            ::chmod(Folder.c_str(), 02775);
            ::chown(File.c_str(), FileOwner.Uid, Group);
            ::chmod(File.c_str(), 0664);
        }
        if (HardLink)
            fs::create_hard_link(File, Folder / "t.kxw");
        return File;
    }

    void RunKills(const TAccount& FileOwner, const TAccount& Saver, bool HardLink,
                  const std::vector<TKill>& Kills) {
        for (const TKill& K : Kills) {
            SCOPED_TRACE(K.Name);
            const std::string File = MakeFile(FileOwner, HardLink);
            EXPECT_EQ(KilledSave(Saver, K.Step, File).rfind("killed by signal", 0), 0u);
            EXPECT_EQ(InChild(FileOwner, [&] { return CheckAfterKill(File, K.Expected); }), "");
            ExpectOpeningChangesNothingAndSavesGoOn(File, FileOwner, Saver);
        }
    }
};

std::vector<TKill> Rows(const auto& Table) {
    return {std::begin(Table), std::end(Table)};
}

} // namespace

TEST_F(SaveKilled, AtEachStepTheOwnersSaveLeavesTheFileWholeOrNamesAnIntactCopy) {
    const TAccount Self = ::geteuid() == 0 ? Owner : ThisAccount();
    {
        SCOPED_TRACE("replacing");
        RunKills(Self, Self, false, Rows(ReplaceKills));
    }
    {
        SCOPED_TRACE("writing into");
        RunKills(Self, Self, true, Rows(WriteIntoKills));
    }
}

TEST_F(SaveKilled, AtEachStepAnotherAccountsSaveLeavesTheOwnerAWholeFileOrAnIntactCopy) {
    SKIP_UNLESS_ROOT("to give files other owners and to save as other accounts");
    RunKills(Owner, Member, false, Rows(WriteIntoKills));
}

class FileSave : public SaveKilled {};

// A kept copy is the user's: a later save through the file's other name is not undone by it, nor
// is one to the name of a file deleted since, and nothing refuses because of it.
TEST_F(FileSave, AKeptCopyIsNeverWrittenBackAndNeverBlocksASave) {
    const std::string File = MakeFile(ThisAccount(), true);
    const std::string OtherName = Dir.File("f/t.kxw");
    ASSERT_EQ(KilledSave(ThisAccount(), TSaveStep::CopyKept, File).rfind("killed", 0), 0u);
    ASSERT_EQ(KeptCopies(Dir.Path() / "f").size(), 1u);

    EXPECT_EQ(SaveMessage(OtherName, Newer), "");
    EXPECT_EQ(ReadTextFileLines(File), TLines{Newer});
    EXPECT_EQ(SaveMessage(File, Newer + "2"), "");
    EXPECT_EQ(ReadFileText(OtherName), Newer + "2");

    fs::remove(File);
    fs::remove(OtherName);
    EXPECT_EQ(SaveMessage(File, "neu"), "");
    EXPECT_EQ(ReadFileText(File), "neu");
    EXPECT_EQ(KeptCopies(Dir.Path() / "f").size(), 1u) << "the copy stays for the user";
}

// The file is read alone: a readable file does not make the note look for copies.
TEST_F(FileSave, ANoteNamesOnlyACopyOfThisFile) {
    const std::string File = MakeFile(ThisAccount(), true);
    WriteFileText(Dir.File("f/other.kxw"), "x");
    ASSERT_EQ(KilledSave(ThisAccount(), TSaveStep::FileEmptied, File).rfind("killed", 0), 0u);
    EXPECT_EQ(KeptCopyNote(Dir.File("f/other.kxw")), "");
    EXPECT_NE(KeptCopyNote(Dir.File("f/t.kxw")), "") << "a hard link shares the copy";
    EXPECT_EQ(KeptCopyNote(Dir.File("f/missing.kxw")), "");
}

// One account replaces the file, another writes into it, a third reads it, all at once: no save
// fails, and every read and the end see one content whole.
TEST_F(FileSave, TwoAccountsSavingOneFileWaitForEachOther) {
    SKIP_UNLESS_ROOT("to give files other owners and to save as other accounts");
    const std::string File = MakeFile(Owner, false);
    const std::string A = "<data>" + std::string(40000, 'a') + "</data>";
    const std::string B = "<data>" + std::string(30000, 'b') + "</data>";
    constexpr int Saves = 200;
    const auto Saving = [&](const std::string& Content) {
        return [&File, Content] {
            for (int N = 0; N < Saves; ++N)
                if (const std::string Message = SaveMessage(File, Content); !Message.empty())
                    return Message;
            return std::string();
        };
    };
    const std::string Done = Dir.File("done");
    std::string Results[3];
    std::thread Reading([&] {
        // Reads for as long as the saves go on.
        Results[2] = InChild(Owner, [&] {
            int Reads = 0;
            for (; Reads < 10 || !fs::exists(Done); ++Reads) {
                std::string Data;
                if (!ReadFileContent(File, Data))
                    return std::string("not read");
                if (Data != Old && Data != A && Data != B)
                    return "torn: " + std::to_string(Data.size()) + " bytes";
            }
            return std::string();
        });
    });
    std::thread Replacing([&] { Results[0] = InChild(Owner, Saving(A)); });
    std::thread WritingInto([&] { Results[1] = InChild(Member, Saving(B)); });
    Replacing.join();
    WritingInto.join();
    WriteFileText(Done, "");
    Reading.join();
    fs::remove(Done);
    EXPECT_EQ(Results[0], "") << "replacing";
    EXPECT_EQ(Results[1], "") << "writing into";
    EXPECT_EQ(Results[2], "") << "reading";
    const std::string Text = ReadFileText(File);
    EXPECT_TRUE(Text == A || Text == B);
    struct stat St {};
    ASSERT_EQ(::stat(File.c_str(), &St), 0);
    EXPECT_EQ(St.st_uid, Owner.Uid);
    EXPECT_EQ(St.st_gid, Group);
    EXPECT_EQ(St.st_mode & 07777, 0664u);
    EXPECT_EQ(FolderState(Dir.Path() / "f").size(), 1u) << "nothing is left beside it";
}

namespace {

// A POSIX access list as the kernel stores it: the owner, one more user, the owning group, the
// mask and the others.
std::string AccessList(uid_t OtherUser) {
    std::string Bytes;
    const auto Put32 = [&](std::uint32_t V) { Bytes.append(reinterpret_cast<char*>(&V), 4); };
    const auto Entry = [&](std::uint16_t Tag, std::uint16_t Perm, std::uint32_t Id) {
        Bytes.append(reinterpret_cast<char*>(&Tag), 2);
        Bytes.append(reinterpret_cast<char*>(&Perm), 2);
        Put32(Id);
    };
    Put32(2);
    Entry(0x01, 6, ~0u);
    Entry(0x02, 4, OtherUser);
    Entry(0x04, 4, ~0u);
    Entry(0x10, 4, ~0u);
    Entry(0x20, 0, ~0u);
    return Bytes;
}

std::map<std::string, std::string> Attributes(const std::string& File) {
    std::map<std::string, std::string> Found;
    char Names[4096];
    const ssize_t Size = ::listxattr(File.c_str(), Names, sizeof Names);
    for (ssize_t I = 0; I < Size; I += static_cast<ssize_t>(std::strlen(Names + I)) + 1) {
        char Value[4096];
        const ssize_t N = ::getxattr(File.c_str(), Names + I, Value, sizeof Value);
        Found[Names + I] = std::string(Value, static_cast<std::size_t>(N < 0 ? 0 : N));
    }
    return Found;
}

} // namespace

TEST_F(FileSave, ExtendedAttributesAndAccessListsSurviveASave) {
    for (const bool HardLink : {false, true}) {
        SCOPED_TRACE(HardLink ? "writing into" : "replacing");
        const std::string File = MakeFile(ThisAccount(), HardLink);
        ::chmod(File.c_str(), 0640);
        const std::string List = AccessList(4242);
        ASSERT_EQ(::setxattr(File.c_str(), "user.koplar.note", "Messing", 7, 0), 0);
        ASSERT_EQ(::setxattr(File.c_str(), "system.posix_acl_access", List.data(), List.size(), 0),
                  0);
        const auto Before = Attributes(File);
        ASSERT_EQ(Before.size(), 2u);
        struct stat St {};
        ::stat(File.c_str(), &St);
        const ino_t Inode = St.st_ino;

        EXPECT_EQ(SaveMessage(File, New), "");
        EXPECT_EQ(ReadFileText(File), New);
        EXPECT_EQ(Attributes(File), Before);
        ::stat(File.c_str(), &St);
        EXPECT_EQ(St.st_mode & 07777, 0640u);
        EXPECT_EQ(St.st_ino == Inode, HardLink) << "the way it was saved";
        EXPECT_EQ(KeptCopies(Dir.Path() / "f").size(), 0u);
    }
}

// A kept copy can be read by whoever could read the file, also when another account made it.
TEST_F(FileSave, AKeptCopyIsReadableLikeTheFile) {
    SKIP_UNLESS_ROOT("to give files other owners and to save as other accounts");
    for (const mode_t Mode : {0660, 0664}) {
        const std::string File = MakeFile(Owner, false);
        ::chmod(File.c_str(), Mode);
        ASSERT_EQ(KilledSave(Member, TSaveStep::CopyKept, File).rfind("killed", 0), 0u);
        const auto Copies = KeptCopies(Dir.Path() / "f");
        ASSERT_EQ(Copies.size(), 1u);
        struct stat St {};
        ::stat(Copies[0].c_str(), &St);
        EXPECT_EQ(St.st_mode & 07777, Mode);
        EXPECT_EQ(St.st_gid, Group);
        EXPECT_EQ(InChild(Owner, [&] { return ReadFileText(Copies[0].string()); }), Old);
    }
}

// On a read-only file system both an existing file and a new name are refused for that reason,
// not for a write-protected file.
TEST_F(FileSave, AReadOnlyFileSystemIsNamedAsSuch) {
    SKIP_UNLESS_ROOT("to mount a file system that it makes read-only");
    const fs::path Mount = Dir.Path() / "ro";
    fs::create_directory(Mount);
    const std::string Existing = (Mount / "s.kxw").string();
    const std::string Fresh = (Mount / "neu.kxw").string();
    const std::string Result = InChild(ThisAccount(), [&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("koplar", Mount.c_str(), "tmpfs", 0, nullptr) != 0)
            return "no mount";
        WriteFileText(Existing, Old);
        if (::mount("koplar", Mount.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return "no read-only mount";
        return SaveMessage(Existing, New) + "\n" + SaveMessage(Fresh, New) + "\n" +
               ReadFileText(Existing);
    });
    if (Result.starts_with("no "))
        GTEST_SKIP() << "this system gives no mount of our own: " << Result;
    const std::string Reason = " Der Datenträger ist schreibgeschützt.";
    EXPECT_EQ(Result, "Die Datei \"" + Existing + "\" kann nicht geschrieben werden." + Reason +
                          "\nDie Datei \"" + Fresh + "\" kann nicht geschrieben werden." + Reason +
                          "\n" + Old);
}

// A save whose kept copy cannot be made beside the file refuses and says why; the file stays.
TEST_F(FileSave, AFolderThatForbidsTheKeptCopyRefusesAWriteInto) {
    const std::string File = MakeFile(ThisAccount(), true);
    ::chmod((Dir.Path() / "f").c_str(), 0555);
    TWriteProtectionInForce Protected;
    EXPECT_EQ(SaveMessage(File, New),
              "Die Datei \"" + File +
                  "\" kann nicht geschrieben werden. Im Ordner dürfen keine Dateien angelegt "
                  "werden; beim Speichern wird der alte Inhalt dort aufbewahrt, bis der neue "
                  "geschrieben ist.");
    EXPECT_EQ(ReadFileText(File), Old);
}

// Writing into the file fails, and so does putting the old content back: the message names the
// kept copy that holds it, and so does the note of a failed read.
TEST_F(FileSave, AWriteIntoThatCannotPutTheOldContentBackNamesTheKeptCopy) {
    const std::string File = MakeFile(ThisAccount(), true);
    const std::string Message = InChild(ThisAccount(), [&] {
        WatchSaveSteps([](TSaveStep At) {
            if (At != TSaveStep::FileEmptied)
                return;
            // From here on nothing more fits into a file, as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit Limit{};
            ::getrlimit(RLIMIT_FSIZE, &Limit);
            Limit.rlim_cur = 1000;
            ::setrlimit(RLIMIT_FSIZE, &Limit);
        });
        return SaveMessage(File, New);
    });
    const auto Copies = KeptCopies(Dir.Path() / "f");
    ASSERT_EQ(Copies.size(), 1u);
    EXPECT_EQ(Message, "Die Datei \"" + File +
                           "\" kann nicht geschrieben werden. Auf dem Datenträger ist nicht genug "
                           "Platz. Ihr alter Inhalt liegt in \"" +
                           Copies[0].string() + "\".");
    EXPECT_EQ(ReadFileText(Copies[0].string()), Old);
    EXPECT_EQ(KeptCopyNote(File), Note(Copies[0].string(), File));
}

// A new file gets the mode any program's new file gets, and the umask stays as it was.
TEST_F(FileSave, ANewFileGetsTheModeTheUmaskGives) {
    const std::string Result = InChild(ThisAccount(), [&] {
        ::umask(027);
        const std::string Message = SaveMessage(Dir.File("neu.kxw"), New);
        struct stat St {};
        ::stat(Dir.File("neu.kxw").c_str(), &St);
        const mode_t Mask = ::umask(0);
        return Message + std::to_string(St.st_mode & 07777) + " " + std::to_string(Mask);
    });
    EXPECT_EQ(Result, std::to_string(0640) + " " + std::to_string(027));
}

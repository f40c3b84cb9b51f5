/*
 * Tests reading and saving text files through ReadTextFileLines and WriteTextFileLines, each test
 * in a fresh folder from the TTempDir fixture. Reading must accept any line end, a byte order
 * mark, UTF-8 and a single-byte fallback. Saving writes UTF-8 with CRLF by default and replaces
 * the content whole while keeping permissions, owner, hard links and symbolic links. A failed save
 * raises EInOutError whose message names the file and the obstacle. Most tests end by listing the
 * folder, so a temporary file left beside the target fails them.
 */
#include "platform/TextFile.h"
#include "platform/InChild.h"
#include "platform/TextFileTempDir.h"
#include "support/WriteProtection.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using TLines = std::vector<std::string>;

class TextFile : public TTempDir {};

// All cases write to one file name, overwritten per case. A final line end adds no empty line, so
// "a\r\nb" and "a\r\nb\r\n" both give two lines. "\r\r\n" is a lone CR and then a CRLF, so the
// mixed case yields a, empty, b, empty, c.
TEST_F(TextFile, ReadsLinesWithAnyLineEnd) {
    struct Case {
        const char* Name;
        std::string Bytes;
        TLines Lines;
    };
    // Bytes that do not form valid UTF-8 are read in the single-byte fallback and come back
    // encoded as UTF-8; this includes an overlong form and a sequence cut off at the end of the
    // file.
    const Case Cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"lone cr", "a\rb", {"a", "b"}},
        {"mixed", "a\r\n\nb\r\r\nc", {"a", "", "b", "", "c"}},
        {"no end", "a\r\nb", {"a", "b"}},
        {"empty", "", {}},
        {"one empty line", "\r\n", {""}},
        {"bom", "\xEF\xBB\xBF<?xml?>\r\n", {"<?xml?>"}},
        {"utf-8",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC\n",
         {"Gr\xC3\xB6\xC3\x9F"
          "e \xE2\x82\xAC"}},
        {"windows-1252",
         "Gr\xF6\xDF"
         "e \x80\r\n\x81",
         {"Gr\xC3\xB6\xC3\x9F"
          "e \xE2\x82\xAC",
          "\xC2\x81"}},
        {"overlong is no utf-8", "\xC0\xAF\xE4", {"\xC3\x80\xC2\xAF\xC3\xA4"}},
        {"cut sequence", "ok \xC3", {"ok \xC3\x83"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteFileText(Path("in.txt"), C.Bytes);
        EXPECT_EQ(ReadTextFileLines(Path("in.txt")), C.Lines);
    }
}

// A name that does not exist and a folder's name must fail the same way, with the name quoted
// exactly as it was passed.
TEST_F(TextFile, ReadingWhatCannotBeReadRaises) {
    for (const std::string& Name : {Path("missing.txt"), Dir.Path().string()}) {
        SCOPED_TRACE(Name);
        try {
            ReadTextFileLines(Name);
            // Reached only when no exception was raised.
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& E) {
            EXPECT_EQ(E.what(), "Die Datei \"" + Name + "\" kann nicht gelesen werden.");
        }
    }
}

// The default line end is CRLF and ends the last line too, so an empty last line still adds one.
// An empty list writes an empty file, and passing "\n" replaces the line end.
TEST_F(TextFile, WritesUtf8WithTheLineEndAndNoBom) {
    WriteTextFileLines(Path("out.xml"), {"<?xml?>", "  <a>\xC3\xA4</a>", ""});
    EXPECT_EQ(ReadFileText(Path("out.xml")), "<?xml?>\r\n  <a>\xC3\xA4</a>\r\n\r\n");
    WriteTextFileLines(Path("lf.txt"), {"x", "y"}, "\n");
    EXPECT_EQ(ReadFileText(Path("lf.txt")), "x\ny\n");
    WriteTextFileLines(Path("none.txt"), {});
    EXPECT_EQ(ReadFileText(Path("none.txt")), "");
    // Only the three targets are in the folder, so no save left a temporary file behind.
    EXPECT_EQ(Dir.Entries(), (TLines{"lf.txt", "none.txt", "out.xml"}));
}

// The old content of 10000 bytes is far longer than the new 5, so any tail left by writing over it
// in place would show in the read.
TEST_F(TextFile, ReplacesAnExistingFileWholeAndKeepsItsPermissions) {
    WriteFileText(Path("s.xml"), std::string(10000, 'x'));
    ::chmod(Path("s.xml").c_str(), 0640);
    WriteTextFileLines(Path("s.xml"), {"neu"});
    EXPECT_EQ(ReadFileText(Path("s.xml")), "neu\r\n");
    struct stat St {};
    ASSERT_EQ(::stat(Path("s.xml").c_str(), &St), 0);
    // Masking with 07777 compares the setuid, setgid and sticky bits as well as the permissions.
    EXPECT_EQ(St.st_mode & 07777, 0640u);
    EXPECT_EQ(Dir.Entries(), (TLines{"s.xml"}));
}

// The save must reach the link's target and leave link.xml a symbolic link rather than a plain
// file put in its place.
TEST_F(TextFile, WritesThroughASymbolicLink) {
    std::filesystem::create_directory(Dir.Path() / "real");
    WriteFileText(Path("real/s.xml"), "alt");
    std::filesystem::create_symlink(Dir.Path() / "real/s.xml", Dir.Path() / "link.xml");
    WriteTextFileLines(Path("link.xml"), {"neu"});
    EXPECT_TRUE(std::filesystem::is_symlink(Dir.Path() / "link.xml"));
    EXPECT_EQ(ReadFileText(Path("real/s.xml")), "neu\r\n");
}

// Each case must fail before anything changes: a missing folder, a folder under the target name,
// and a single name of 256 bytes, one more than the usual limit of 255. Afterwards the other file,
// the folder and the listing must show that nothing was created or removed.
TEST_F(TextFile, AFailedWriteRaisesAndLeavesEverythingAsItWas) {
    WriteFileText(Path("keep.xml"), "alt");
    std::filesystem::create_directory(Dir.Path() / "folder.xml");
    const struct {
        std::string Target;
        const char* Obstacle;
    } Cases[] = {{Path("no/such/folder/s.xml"), " Den Ordner gibt es nicht."},
                 {Path("folder.xml"), " Unter diesem Namen gibt es einen Ordner."},
                 {Path(std::string(256, 'n')), " Der Name ist zu lang."}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Target);
        try {
            WriteTextFileLines(C.Target, {"neu"});
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& E) {
            EXPECT_EQ(E.what(),
                      "Die Datei \"" + C.Target + "\" kann nicht geschrieben werden." + C.Obstacle);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(Dir.Path() / "folder.xml"));
    EXPECT_EQ(ReadFileText(Path("keep.xml")), "alt");
    EXPECT_EQ(Dir.Entries(), (TLines{"folder.xml", "keep.xml"}));
}

// Lowers the file size limit, so that writing beyond it fails as on a full disk; root is bound by
// it too. The signal the kernel sends for it is ignored meanwhile, so write() reports the error.
class TFileSizeLimit {
public:
    // The old limit and handler are saved before either is changed, so the destructor can put both
    // back. Only the soft limit is lowered; the hard limit stays as it was.
    explicit TFileSizeLimit(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit = FOld;
        Limit.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Limit);
    }
    // Undoes both changes when the scope ends.
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    // Not copyable, so the saved values are restored only once.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

// 1000 lines of 100 bytes plus CRLF make 102000 bytes, far past the 4096-byte limit, so the save
// fails partway through.
TEST_F(TextFile, AWriteThatFailsHalfwayKeepsTheOldFile) {
    WriteFileText(Path("s.xml"), "alt");
    const TLines Big(1000, std::string(100, 'x'));
    bool Raised = false;
    {
        TFileSizeLimit Limit(4096);
        try {
            WriteTextFileLines(Path("s.xml"), Big);
        } catch (const EInOutError&) {
            Raised = true;
        }
    }
    // Checked after the block, so the limit is lifted again before the reads and the listing.
    EXPECT_TRUE(Raised);
    EXPECT_EQ(ReadFileText(Path("s.xml")), "alt");
    EXPECT_EQ(Dir.Entries(), (TLines{"s.xml"}));
}

// The message says what stands in the way: a writable file in a read-only folder cannot be
// replaced, since its replacement is made in the folder.
TEST_F(TextFile, ReadOnlyFilesAndFoldersKeepTheOldFile) {
    TWriteProtectionInForce Protected;
    WriteFileText(Path("s.xml"), "alt");
    const std::string Cannot = "Die Datei \"" + Path("s.xml") + "\" kann nicht geschrieben werden.";
    // Returns the message of a refused save, or "no error", so each expectation compares a single
    // string.
    auto Refusal = [this] {
        try {
            WriteTextFileLines(Path("s.xml"), {"neu"});
        } catch (const EInOutError& E) {
            return std::string(E.what());
        }
        return std::string("no error");
    };
    ::chmod(Path("s.xml").c_str(), 0444);
    // With the file at 0444, the file itself is the obstacle.
    EXPECT_EQ(Refusal(), Cannot + " Sie ist schreibgeschützt.");
    EXPECT_EQ(ReadFileText(Path("s.xml")), "alt");
    ::chmod(Path("s.xml").c_str(), 0644);
    // With the file writable again and the folder left with owner read and search only, the folder
    // becomes the obstacle.
    std::filesystem::permissions(Dir.Path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    EXPECT_EQ(Refusal(), Cannot + " Im Ordner dürfen keine Dateien angelegt werden; beim "
                                  "Speichern wird die Datei durch eine neue ersetzt, die dort "
                                  "entsteht.");
    EXPECT_EQ(ReadFileText(Path("s.xml")), "alt");
}

// The temporary file beside the target has a short name of its own, whatever the target's.
TEST_F(TextFile, ANameOfTheLongestLengthIsWritten) {
    // 251 letters and a four-byte extension make 255 bytes. The second save is the one that
    // replaces an existing file of that name.
    const std::string Longest = std::string(251, 'n') + ".kxw";
    ASSERT_EQ(Longest.size(), 255u);
    WriteTextFileLines(Path(Longest), {"alt"});
    WriteTextFileLines(Path(Longest), {"neu"});
    EXPECT_EQ(ReadFileText(Path(Longest)), "neu\r\n");
    EXPECT_EQ(Dir.Entries(), (TLines{Longest}));
}

namespace {

// What a save must leave as it was: owner, group, permission and special bits, and the number of
// hard links.
struct TOwner {
    uid_t Uid;
    gid_t Gid;
    mode_t Mode;
    nlink_t Links;
};

TOwner OwnerOf(const std::string& File) {
    struct stat St {};
    ::stat(File.c_str(), &St);
    // The mode is masked to 07777 so the file type bits take no part in the comparison.
    return {St.st_uid, St.st_gid, St.st_mode & 07777, St.st_nlink};
}

bool operator==(const TOwner& A, const TOwner& B) {
    return A.Uid == B.Uid && A.Gid == B.Gid && A.Mode == B.Mode && A.Links == B.Links;
}

// Prints the mode in octal, e.g. 664, then switches back to decimal for the link count.
std::ostream& operator<<(std::ostream& Out, const TOwner& O) {
    return Out << O.Uid << ":" << O.Gid << " " << std::oct << O.Mode << std::dec << " links "
               << O.Links;
}

// Owner and Member are used as two accounts that share Group in the group cases.
constexpr uid_t Owner = 4242;
constexpr uid_t Member = 4243;
constexpr gid_t Group = 4300;

// What a save made under another account (uid and gid; root stays root): empty when it wrote.
std::string SavedAs(uid_t Uid, gid_t Gid, const std::string& File, const TLines& Lines) {
    // Yields the exception's message, or an empty string when the save went through.
    return InChild({Uid, Gid}, [&] {
        try {
            WriteTextFileLines(File, Lines);
        } catch (const EInOutError& E) {
            return std::string(E.what());
        }
        return std::string();
    });
}

} // namespace

// A save changes the content and nothing else: whoever saves, the file keeps its owner, group,
// mode and other names, also where its folder would forbid replacing it.
TEST_F(TextFile, ASaveChangesNothingButTheContent) {
    SKIP_UNLESS_ROOT("to give files other owners and to save as other accounts");
    ::chmod(Dir.Path().c_str(), 0755);
    // Each case sets the folder's mode and group, the file's owner, group, mode and link count,
    // and the account that saves. After the save, OwnerOf must still equal File. In the sticky
    // 01777 folder Member may write the 0666 file but not remove or rename it. With two hard
    // links, the second name must see the new content.
    const struct {
        const char* Name;
        mode_t Folder;
        gid_t FolderGroup;
        TOwner File;
        bool HardLink;
        uid_t SaverUid;
        gid_t SaverGid;
    } Cases[] = {
        {"a second hard link", 0755, 0, {0, 0, 0644, 2}, true, 0, 0},
        {"a member of the group saves a group file",
         02775,
         Group,
         {Owner, Group, 0664, 1},
         false,
         Member,
         Group},
        {"its owner saves it after him",
         02775,
         Group,
         {Owner, Group, 0664, 1},
         false,
         Owner,
         Group},
        {"root saves a user's file", 0777, 0, {Owner, Owner, 0644, 1}, false, 0, 0},
        {"another account in a sticky folder",
         01777,
         0,
         {Owner, Owner, 0666, 1},
         false,
         Member,
         Member},
        {"a private file", 0700, 0, {0, 0, 0600, 1}, false, 0, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The folder is made anew for each case, so no file from an earlier case remains.
        const std::filesystem::path Folder = Dir.Path() / "f";
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directory(Folder);
        ::chown(Folder.c_str(), 0, C.FolderGroup);
        ::chmod(Folder.c_str(), C.Folder);
        const std::string File = (Folder / "s.kxw").string();
        WriteFileText(File, "alt");
        ::chown(File.c_str(), C.File.Uid, C.File.Gid);
        ::chmod(File.c_str(), C.File.Mode);
        if (C.HardLink)
            std::filesystem::create_hard_link(File, Folder / "zweiter Name.kxw");

        // An empty string means the save under the case's account raised nothing.
        EXPECT_EQ(SavedAs(C.SaverUid, C.SaverGid, File, {"neu"}), "");
        EXPECT_EQ(ReadFileText(File), "neu\r\n");
        EXPECT_EQ(OwnerOf(File), C.File);
        if (C.HardLink) {
            EXPECT_EQ(ReadFileText((Folder / "zweiter Name.kxw").string()), "neu\r\n");
        }
        std::vector<std::string> Left;
        for (const auto& E : std::filesystem::directory_iterator(Folder))
            Left.push_back(E.path().filename().string());
        // Only the file, and its second name when linked, may remain.
        EXPECT_EQ(Left.size(), C.HardLink ? 2u : 1u) << "nothing is left beside it";
    }
}

// The link's target is relative, so it resolves against the link's folder to real/neu.xml, which
// does not exist yet. The save must create it there and keep the link.
TEST_F(TextFile, ADanglingLinkStaysALinkAndItsTargetIsMade) {
    std::filesystem::create_directory(Dir.Path() / "real");
    std::filesystem::create_symlink("real/neu.xml", Dir.Path() / "link.xml");
    WriteTextFileLines(Path("link.xml"), {"neu"});
    EXPECT_TRUE(std::filesystem::is_symlink(Dir.Path() / "link.xml"));
    EXPECT_EQ(ReadFileText(Path("real/neu.xml")), "neu\r\n");
}

// Written into, a file that fails halfway gets its old content back, and nothing is left beside.
TEST_F(TextFile, AWriteIntoTheFileThatFailsHalfwayPutsTheOldContentBack) {
    // The hard link ties both names to one file, so reading t.xml shows what became of the file
    // itself.
    WriteFileText(Path("s.xml"), "alt");
    std::filesystem::create_hard_link(Path("s.xml"), Dir.Path() / "t.xml");
    std::string Message;
    {
        TFileSizeLimit Limit(4096);
        try {
            WriteTextFileLines(Path("s.xml"), TLines(1000, std::string(100, 'x')));
        } catch (const EInOutError& E) {
            Message = E.what();
        }
    }
    // A write stopped by the size limit must be reported like a full disk.
    EXPECT_EQ(Message, "Die Datei \"" + Path("s.xml") +
                           "\" kann nicht geschrieben werden. Auf dem Datenträger ist nicht genug "
                           "Platz.");
    EXPECT_EQ(ReadFileText(Path("t.xml")), "alt");
    EXPECT_EQ(Dir.Entries(), (TLines{"s.xml", "t.xml"}));
}

// Two programs save one file again and again: no save fails for the other's, and the file is one
// of the two whole.
TEST_F(TextFile, TwoProcessesSavingOneFileNeverBreakEachOthersSave) {
    // Each child saves 400 times a single line of 2000 'a' or 'b' characters. It exits with its
    // count of failures, capped at 255 because only the low eight bits of an exit status reach the
    // parent.
    constexpr int Saves = 400;
    pid_t Children[2];
    for (int I = 0; I < 2; ++I) {
        Children[I] = ::fork();
        // fork returns 0 in the child. _exit ends the child without running exit handlers or
        // flushing stdio buffers it inherited from the parent.
        if (Children[I] == 0) {
            int Failed = 0;
            for (int N = 0; N < Saves; ++N)
                try {
                    WriteTextFileLines(Path("s.xml"), {std::string(2000, char('a' + I))});
                } catch (const EInOutError&) {
                    ++Failed;
                }
            ::_exit(Failed > 255 ? 255 : Failed);
        }
    }
    for (pid_t Child : Children) {
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        EXPECT_TRUE(WIFEXITED(Status));
        EXPECT_EQ(WEXITSTATUS(Status), 0) << "saves that failed";
    }
    const std::string Text = ReadFileText(Path("s.xml"));
    // Whichever save came last, the file holds one writer's line whole, never a mix of both.
    EXPECT_TRUE(Text == std::string(2000, 'a') + "\r\n" || Text == std::string(2000, 'b') + "\r\n");
    EXPECT_EQ(Dir.Entries(), (TLines{"s.xml"}));
}

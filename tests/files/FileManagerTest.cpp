/*
 * Tests of TFileManager on a scratch folder with a fixed clock: the counted names of untitled
 * documents, change detection through a cached model checksum, absolute file names, and how saves
 * and opens behave when they fail, are refused or are cut off. The fixture's members are built in
 * order, so the clock is in force before the model rig and the manager exist and stays in force
 * until they are gone. Several tests fork a child that saves in a loop or kills itself during a
 * save, then check from the parent which files remain and whether the document still opens.
 * Messages the program would show are collected by the scripted platform and read through Asked.
 */
#include "files/uFileManager.h"

#include "files/uXMLFileValues.h"
#include "gear/uDrive.h"
#include "gear/uGearLimits.h"
#include "platform/FileSave.h"
#include "support/MechanismRigs.h"
#include "support/ProcessLocale.h"
#include "support/ScratchDir.h"
#include "support/WriteProtection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The value the fixed clock reports; a new document's creation and modification times are expected
// to equal it exactly.
constexpr double FixedNow = 45292.5; // 1 January 2024, noon

class TFixedClock : public TFileClock {
public:
    double Now() const override { return FixedNow; }
};

// A four-bar with a coupler point and a slider crank beside it, driven by a rotary and a sliding
// drive, with fractional coordinates and values.
struct TMechanism {
    // The fractional coordinates and drive values make the file text depend on number formatting,
    // which the locale test relies on; the renamed joint and the author with a non-ASCII letter
    // give renames and text something to change.
    explicit TMechanism(TModelRig& Rig) {
        A0 = Rig.FrameJoint(0, 0);
        A = Rig.Joint(0.5, 10.25);
        B = Rig.Joint(40, 30);
        CouplerPoint = Rig.Joint(20, 40.125);
        Crank = Rig.Link({A0, A});
        Coupler = Rig.Link({A, B, CouplerPoint});
        Rig.Link({Rig.FrameJoint(50, 0), B});
        Slide = Rig.Link({Rig.FrameJoint(60, 0), Rig.Joint(100, 5)});
        Slider = Rig.Slider(Slide, 80, 2.5);
        // B drives the slider through its pin, joining the two mechanisms.
        Rig.Link({B, TMechanismBuilder::Pin(Slider)});
        Rotary = Rig.RotaryDrive(A0);
        Rotary->SetValue(1, 0.1);
        Rig.SlidingDrive(Slider);
        A->SetIdentifier("Q");
        Rig.D().GearInfo().SetAuthor("Müller");
        Rig.D().DataChanged();
    }
    TJoint *A0, *A, *B, *CouplerPoint;
    TLink *Crank, *Coupler, *Slide;
    TSlider* Slider;
    TDrive* Rotary;
};

// The working folder for the object's lifetime.
class TWorkingFolder {
public:
    // Changes the process's working folder, which relative names are resolved against, and
    // restores it on destruction, even when an assertion leaves the scope early.
    explicit TWorkingFolder(const fs::path& Folder) : FSaved(fs::current_path()) {
        fs::current_path(Folder);
    }
    ~TWorkingFolder() { fs::current_path(FSaved); }
    // Not copyable, so the saved folder is restored exactly once.
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    fs::path FSaved;
};

void ExpectSameInfo(const TFileInfo& Actual, const TFileInfo& Expected) {
    EXPECT_EQ(Actual.FileVersion, Expected.FileVersion);
    EXPECT_DOUBLE_EQ(Actual.CreationTime, Expected.CreationTime);
    EXPECT_DOUBLE_EQ(Actual.LastModified, Expected.LastModified);
}

class FileManagerTest : public testing::Test {
protected:
    // Messages the scripted platform recorded; empty means the manager showed none.
    std::vector<TAskedMessage>& Asked() { return Rig.Platform().Scripted().Asked; }

    TFixedClock Clock;
    // Installs the fixed clock into the file clock slot; it is declared before Manager, so the
    // manager is built and destroyed while the clock is in force.
    TScopedService<const TFileClock> ClockInForce{FileClockSlot(), Clock};
    TModelRig Rig;
    TFileManager Manager{Rig.D()};
    TScratchDir Dir;
};

TEST_F(FileManagerTest, UntitledNamesCountUpAndOpeningLeavesTheCounter) {
    // The name before any NewFile carries 0, and each NewFile counts up by one.
    EXPECT_EQ(Manager.GetDisplayName(), "Unbenannt0.kxw");
    Manager.NewFile();
    EXPECT_EQ(Manager.GetDisplayName(), "Unbenannt1.kxw");
    Manager.NewFile();
    EXPECT_EQ(Manager.GetDisplayName(), "Unbenannt2.kxw");
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    ASSERT_TRUE(Manager.Open(Dir.File("Getriebe.kxw")));
    // Saving under a name and opening a file leave the untitled counter at 2; the next NewFile
    // drops the file name and continues at 3.
    EXPECT_EQ(Manager.UntitledName(), "Unbenannt2.kxw");
    Manager.NewFile();
    EXPECT_EQ(Manager.FileName(), "");
    EXPECT_EQ(Manager.GetDisplayName(), "Unbenannt3.kxw");
}

TEST_F(FileManagerTest, NewDocumentIsModifiedAtTheFirstTestAndCarriesFreshFileInfo) {
    // A new document has file version 3 and both times at the fixed clock, and it counts as
    // modified before any edit.
    ExpectSameInfo(Manager.GetFileInfo(), {3, FixedNow, FixedNow});
    EXPECT_TRUE(Manager.IsModified());
    Manager.NewFile();
    EXPECT_TRUE(Manager.IsModified());
}

TEST_F(FileManagerTest, ChecksumIsEqualForEqualModels) {
    TMechanism M(Rig);
    // Two calls on an unchanged model agree.
    EXPECT_EQ(Manager.CalcChecksum(), Manager.CalcChecksum());
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));

    // Two models read from one file are equal, UIDs included.
    TModelRig First, Second;
    // Two separate models filled from one file must agree, so the checksum depends only on what
    // the file holds, UIDs included; a model just read also counts as unmodified.
    TFileManager FirstReader(First.D()), SecondReader(Second.D());
    ASSERT_TRUE(FirstReader.Open(Dir.File("Getriebe.kxw")));
    ASSERT_TRUE(SecondReader.Open(Dir.File("Getriebe.kxw")));
    EXPECT_EQ(FirstReader.CalcChecksum(), SecondReader.CalcChecksum());
    EXPECT_FALSE(FirstReader.IsModified());
}

TEST_F(FileManagerTest, ChecksumChangesWithEveryKindOfEdit) {
    TMechanism M(Rig);
    TGearData& D = Rig.D();
    // Each edit must change the sum; moving the joint by 0.0000001 shows that coordinates enter it
    // at least to that precision.
    const std::pair<const char*, std::function<void()>> Edits[] = {
        {"joint moved", [&] { M.A->SetX(0.5000001); }},
        {"joint renamed Q to \xC5\x91", [&] { M.A->SetIdentifier("\xC5\x91"); }},
        {"joint hidden", [&] { M.B->SetVisible(false); }},
        {"joint made virtual", [&] { M.CouplerPoint->SetIsVirtual(true); }},
        {"joint added", [&] { Rig.Joint(70, 70); }},
        {"joint joins a link", [&] { M.Coupler->AddJoint(M.A0); }},
        {"reference joint", [&] { M.Coupler->SetReferenceJointID(1); }},
        {"link renamed", [&] { M.Crank->SetIdentifier("Kurbel"); }},
        {"link colour", [&] { M.Crank->SetLineColor(clRed); }},
        {"drive renamed", [&] { M.Rotary->SetIdentifier("Antrieb"); }},
        {"drive value", [&] { M.Rotary->SetValue(1, 0.2); }},
        {"drive intervals", [&] { M.Rotary->SetIntervals(M.Rotary->Intervals() + 1); }},
        {"author", [&] { D.GearInfo().SetAuthor("Mueller"); }},
        {"description", [&] { D.GearInfo().SetDescription("Zeile 1\\nZeile 2"); }},
        {"joint deleted", [&] { D.DeleteJoint(M.CouplerPoint); }},
    };
    // The edits run in sequence on one model, and each is compared only with the sum taken just
    // before it.
    for (const auto& [Name, Edit] : Edits) {
        SCOPED_TRACE(Name);
        const std::uint32_t Before = Manager.CalcChecksum();
        Edit();
        EXPECT_NE(Manager.CalcChecksum(), Before);
    }
}

// The checksum is taken again only after the model changed; whatever the edit, the answer then is
// the one a fresh computation gives, and asking again without an edit serialises nothing.
TEST_F(FileManagerTest, CachedChecksumFollowsEveryKindOfEdit) {
    TMechanism M(Rig);
    TGearData& D = Rig.D();
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    TModelRig Other;
    const std::pair<const char*, std::function<void()>> Edits[] = {
        {"joint stored", [&] { M.A->SetY(10.5); }},
        {"joint dragged", [&] { M.B->SetPosition(nullptr, 41, 31); }},
        {"joint moved by", [&] { M.CouplerPoint->MoveBy(nullptr, 0.25, 0); }},
        {"link moved", [&] { M.Crank->MoveUpdating(nullptr, true, 1, 1); }},
        {"slider moved", [&] { M.Slider->MoveUpdating(nullptr, false, 85, 3); }},
        {"joint selected", [&] { D.SelectJoint(M.A, false); }},
        {"selection moved to a link", [&] { D.SelectLink(M.Crank, false); }},
        {"links deselected", [&] { D.DeselectLinks(); }},
        {"joint renamed", [&] { M.A->SetIdentifier("R"); }},
        {"joint renumbered", [&] { M.A->SetID(40); }},
        {"link renumbered", [&] { M.Crank->SetID(30); }},
        {"joint given a new UID", [&] { M.B->SetUID(M.B->UID() + 1); }},
        {"joint hidden", [&] { M.CouplerPoint->SetVisible(false); }},
        {"link colour", [&] { M.Coupler->SetLineColor(clRed); }},
        {"reference joint", [&] { M.Coupler->SetReferenceJointID(2); }},
        {"links of a joint reordered", [&] { M.B->Links().Exchange(0, 1); }},
        {"joints of a link reordered", [&] { M.Coupler->Joints().Exchange(0, 1); }},
        {"description", [&] { D.GearInfo().SetDescription("Zeile 1\\nZeile 2"); }},
        {"author", [&] { D.GearInfo().SetAuthor("Mueller"); }},
        {"drive value", [&] { M.Rotary->SetValue(1, 0.3); }},
        {"drive intervals", [&] { M.Rotary->SetIntervals(30); }},
        {"drive renamed", [&] { M.Rotary->SetIdentifier("Antrieb"); }},
        {"drive kind", [&] { D.Drives().Items(1)->SetDriveType(dtRotary); }},
        {"drive removed", [&] { D.RemoveDrive(D.Drives().Items(1)); }},
        {"drive added", [&] { D.AddRotaryDrive(M.A0, true); }},
        {"joint added", [&] { Rig.Joint(70, 70); }},
        {"link added",
         [&] {
             Rig.Link({M.B, M.CouplerPoint});
         }},
        {"joints merged", [&] { D.MergeJoints(D.Joints().Last(), M.CouplerPoint); }},
        {"links separated", [&] { D.SeparateLinks(M.Coupler, M.Crank); }},
        {"joint detached", [&] { D.DetachJoint(M.Coupler, M.CouplerPoint); }},
        {"frame link updated", [&] { D.UpdateFrameLink(); }},
        {"origin moved to a joint", [&] { D.MoveOriginToJoint(M.B); }},
        {"joint deleted", [&] { D.DeleteJoint(M.B); }},
        {"link deleted", [&] { D.DeleteLink(M.Slide, false); }},
        {"file opened", [&] { ASSERT_TRUE(Manager.Open(Dir.File("Getriebe.kxw"))); }},
        {"another model taken over",
         [&] {
             TMechanism Drawn(Other);
             // Takes over a freshly drawn model, so the next edit renames a part that was taken
             // over.
             D.TakeOver(Other.D());
         }},
        {"a part of it renamed", [&] { D.Joints().Items(1)->SetIdentifier("S"); }},
        {"cleared", [&] { D.Clear(true); }},
    };
    for (const auto& [Name, Edit] : Edits) {
        SCOPED_TRACE(Name);
        // The first call brings the cache up to date; the second must be answered from it without
        // serialising, which ChecksumsTaken shows.
        Manager.Checksum();
        const int Taken = Manager.ChecksumsTaken();
        Manager.Checksum();
        EXPECT_EQ(Manager.ChecksumsTaken(), Taken) << "taken again without an edit";
        Edit();
        // After the edit the cached answer must equal a fresh computation, whether or not the edit
        // changed what is stored.
        EXPECT_EQ(Manager.Checksum(), Manager.CalcChecksum());
    }
}

TEST_F(FileManagerTest, ModifiedTestSerialisesOnlyAfterAChange) {
    TMechanism M(Rig);
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    const int Taken = Manager.ChecksumsTaken();
    // Repeated tests without an edit take no checksum.
    for (int I = 0; I < 5; ++I)
        EXPECT_FALSE(Manager.IsModified());
    EXPECT_EQ(Manager.ChecksumsTaken(), Taken);
    M.A->SetX(5);
    M.A->SetX(0.5);
    // The edits force one new checksum; since it equals the saved one, the model counts as
    // unchanged.
    EXPECT_FALSE(Manager.IsModified()); // away and back: the same model again
    EXPECT_EQ(Manager.ChecksumsTaken(), Taken + 1);
    M.A->SetX(5);
    EXPECT_TRUE(Manager.IsModified());
    EXPECT_EQ(Manager.ChecksumsTaken(), Taken + 2);
}

TEST_F(FileManagerTest, ChecksumIsTheSameUnderAGermanAndACLocale) {
    TMechanism M(Rig);
    std::uint32_t InC = 0;
    {
        TProcessLocale C(false);
        ASSERT_TRUE(C.Active());
        InC = Manager.CalcChecksum();
    }
    TProcessLocale German(true);
    ASSERT_TRUE(German.Active()) << "no German locale: the package locales is missing";
    TSeparatorGuard Comma(',');
    // The sum taken under the C locale must come out again under a German locale with a comma
    // separator, so numbers are formatted the same way under either locale.
    EXPECT_EQ(Manager.CalcChecksum(), InC);
}

TEST_F(FileManagerTest, ModifiedFlagIsStickyUntilTheNextSave) {
    TMechanism M(Rig);
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    EXPECT_FALSE(Manager.IsModified());

    // Away and back without a test in between goes unseen.
    M.A->SetX(5);
    M.A->SetX(0.5);
    // No test ran between the two edits, so the return to the saved content goes unseen.
    EXPECT_FALSE(Manager.IsModified());

    M.A->SetX(5);
    EXPECT_TRUE(Manager.IsModified());
    M.A->SetX(0.5);
    // Once a test has found a change, the flag stays set even after the content returns; only a
    // save clears it.
    EXPECT_TRUE(Manager.IsModified());

    ASSERT_TRUE(Manager.Save());
    EXPECT_FALSE(Manager.IsModified());
}

TEST_F(FileManagerTest, OpeningClearsTheFlagAndTakesTheBaselineOfTheReadModel) {
    TMechanism M(Rig);
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    const int Crank = M.Crank->UID();
    M.Crank->SetIdentifier("Kurbel");
    ASSERT_TRUE(Manager.IsModified());

    ASSERT_TRUE(Manager.Open(Dir.File("Getriebe.kxw")));
    // Opening drops the unsaved rename: the model is the file's and becomes the new baseline, so
    // only a later edit counts as a change.
    EXPECT_FALSE(Manager.IsModified());
    ASSERT_NE(Rig.D().Links().FindByUID(Crank), nullptr);
    EXPECT_EQ(Rig.D().Links().FindByUID(Crank)->Identifier(), "Glied") << "the file's model";
    Rig.D().Joints().Items(1)->SetX(99);
    EXPECT_TRUE(Manager.IsModified());
    EXPECT_TRUE(Asked().empty());
}

TEST_F(FileManagerTest, DeletedFileMakesTheDocumentModified) {
    TMechanism M(Rig);
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    ASSERT_FALSE(Manager.IsModified());
    fs::remove(Dir.File("Getriebe.kxw"));
    // A saved document whose file has been deleted counts as modified.
    EXPECT_TRUE(Manager.IsModified());
}

TEST_F(FileManagerTest, NamesAreStoredAbsoluteAndShownWithoutTheirFolder) {
    TMechanism M(Rig);
    fs::create_directory(Dir.Path() / "Daten");
    fs::path Expected;
    {
        TWorkingFolder InDir(Dir.Path());
        // The expected name is absolute, built from the working folder in force when SaveAs got
        // its relative name.
        Expected = fs::current_path() / "Daten" / "Getriebe.kxw";
        ASSERT_TRUE(Manager.SaveAs("Daten/Getriebe.kxw"));
    }
    EXPECT_EQ(Manager.FileName(), Expected.string());
    EXPECT_EQ(Manager.GetDisplayName(), "Getriebe.kxw");
    // Elsewhere, saving still reaches the same file.
    M.Crank->SetIdentifier("Kurbel");
    // Saving outside that folder still writes to the absolute name stored by SaveAs.
    ASSERT_TRUE(Manager.Save());
    EXPECT_FALSE(Manager.IsModified());

    Manager.NewFile();
    {
        TWorkingFolder InDaten(Dir.Path() / "Daten");
        // A relative name given to Open is resolved against the working folder of the moment, here
        // the subfolder, which gives the same absolute name.
        ASSERT_TRUE(Manager.Open("Getriebe.kxw"));
    }
    EXPECT_EQ(Manager.FileName(), Expected.string());
}

TEST_F(FileManagerTest, SaveWithoutANameDoesNothing) {
    TMechanism M(Rig);
    // Both the untitled save and SaveAs with an empty name fail without writing a file or changing
    // the display name.
    EXPECT_FALSE(Manager.Save());
    EXPECT_FALSE(Manager.SaveAs(""));
    EXPECT_TRUE(Dir.Entries().empty());
    EXPECT_EQ(Manager.GetDisplayName(), "Unbenannt0.kxw");
}

TEST_F(FileManagerTest, FailedSaveKeepsTheOldFileAndLeavesTheDocumentModified) {
    TMechanism M(Rig);
    const fs::path Folder = Dir.Path() / "schreibgeschuetzt";
    fs::create_directory(Folder);
    const std::string File = (Folder / "Getriebe.kxw").string();
    ASSERT_TRUE(Manager.SaveAs(File));
    const std::string Old = ReadFileText(File);
    ASSERT_FALSE(Old.empty());
    // The folder keeps read and enter rights but loses write, so no file can be created in it,
    // though the file itself keeps its own permissions.
    fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
    TWriteProtectionInForce Protected;

    // Even unchanged, a document that could not be saved counts as modified.
    EXPECT_FALSE(Manager.Save());
    EXPECT_TRUE(Manager.IsModified());

    M.Crank->SetIdentifier("Kurbel");
    EXPECT_FALSE(Manager.Save());
    // The failed save leaves the old bytes, the file name and no temporary file behind, and
    // reports the refusal through SaveRefusal instead of a shown message.
    EXPECT_EQ(ReadFileText(File), Old);
    std::vector<std::string> Left;
    for (const auto& E : fs::directory_iterator(Folder))
        Left.push_back(E.path().filename().string());
    EXPECT_EQ(Left, std::vector<std::string>{"Getriebe.kxw"}) << "no temporary file is left";
    EXPECT_EQ(Manager.SaveRefusal(),
              "Die Datei \"" + File +
                  "\" kann nicht geschrieben werden. Im Ordner dürfen keine Dateien angelegt "
                  "werden; beim Speichern wird die Datei durch eine neue ersetzt, die dort "
                  "entsteht.");
    EXPECT_TRUE(Manager.IsModified());
    EXPECT_EQ(Manager.FileName(), File);
    EXPECT_TRUE(Asked().empty());
}

// The folder's entries besides Keep.
std::vector<std::string> Others(const TScratchDir& Dir, const std::string& Keep) {
    // Entries are names relative to the scratch folder; std::erase removes every entry equal to
    // Keep.
    std::vector<std::string> Names = Dir.Entries();
    std::erase(Names, Keep);
    return Names;
}

// A child process saves the document again and again and is killed while it writes, so that
// its temporary file stays behind.
void KillASaveMidway(TFileManager& Manager, const TScratchDir& Dir, const std::string& Keep) {
    // The child works on its own copy of the manager, made at fork, and ends with _exit, so
    // neither the test framework nor any destructor runs in it.
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        try {
            for (;;)
                Manager.Save();
        } catch (...) {
        }
        ::_exit(1);
    }
    int Status = 0;
    for (;;) {
        // With WNOHANG, waitpid returns 0 while the child still runs; any other value means it
        // ended or failed, and the assertion stops the loop.
        ASSERT_EQ(::waitpid(Child, &Status, WNOHANG), 0) << "the saving child ended";
        // No second entry yet: yield and look again.
        if (Others(Dir, Keep).empty()) {
            ::sched_yield();
            continue;
        }
        ::kill(Child, SIGSTOP);
        ::waitpid(Child, &Status, WUNTRACED);
        // The folder is checked again once the child is stopped, because the save may have
        // finished and removed its temporary file between the first look and the stop; if so, the
        // child is resumed and the wait repeats.
        if (!Others(Dir, Keep).empty())
            break;
        ::kill(Child, SIGCONT);
    }
    ::kill(Child, SIGKILL);
    ::waitpid(Child, &Status, 0);
}

TEST_F(FileManagerTest, ASaveKilledMidwayLeavesNothingThatALaterSaveKeeps) {
    TMechanism M(Rig);
    // Some 25 MB of drive values.
    for (int D = 0; D < 7; ++D) {
        // Each loose drive is attached to the frame joint, the frame and the crank and filled in
        // every interval, so each save takes long enough to be caught midway.
        TDrive* Drive = Rig.D().CreateLooseDrive();
        Drive->SetJoint(M.A0);
        Drive->SetLink0(Rig.D().Rack());
        Drive->SetLink1(M.Crank);
        Drive->SetIntervals(MaxIntervals);
        for (int I = 0; I < MaxIntervals; ++I)
            Drive->SetValue(I, -1.23456789012345e-100);
        Rig.D().AddDrive(Drive);
    }
    const std::string Name = "Getriebe.kxw";
    ASSERT_TRUE(Manager.SaveAs(Dir.File(Name)));
    const std::string Saved = ReadFileText(Dir.File(Name));

    KillASaveMidway(Manager, Dir, Name);
    const std::vector<std::string> Left = Others(Dir, Name);
    // Exactly one entry is left over, the killed save's temporary file.
    ASSERT_EQ(Left.size(), 1u);
    EXPECT_EQ(Left[0].front(), '.') << "hidden";
    EXPECT_EQ(fs::status(Dir.File(Left[0])).permissions(),
              fs::perms::owner_read | fs::perms::owner_write)
        << "closed to others while it is written";
    {
        // A save still writing holds its file: another one leaves it alone.
        const int Writing = ::open(Dir.File(Left[0]).c_str(), O_RDONLY);
        // An exclusive lock on a separate open of the leftover stands for a save still writing.
        // flock locks belong to the open file description, so a lock taken through another open
        // conflicts with it even within this process; the save must leave the locked leftover in
        // place.
        ASSERT_EQ(::flock(Writing, LOCK_EX), 0);
        EXPECT_TRUE(Manager.Save());
        EXPECT_EQ(Others(Dir, Name), Left);
        ::close(Writing);
    }
    // With the lock released, the next save removes the leftover and writes the same bytes as
    // before.
    EXPECT_TRUE(Manager.Save());
    EXPECT_TRUE(Others(Dir, Name).empty());
    EXPECT_EQ(ReadFileText(Dir.File(Name)), Saved);

    KillASaveMidway(Manager, Dir, Name);
    const std::vector<std::string> LeftAgain = Others(Dir, Name);
    ASSERT_EQ(LeftAgain.size(), 1u);
    EXPECT_TRUE(Manager.Open(Dir.File(Name)));
    EXPECT_EQ(Others(Dir, Name), LeftAgain) << "opening changes no file";
    // The two drives of TMechanism plus the seven loose ones.
    EXPECT_EQ(Rig.D().Drives().Count(), 9);
}

// A save killed while it wrote into the file leaves it torn: opening it says where its earlier
// content lies whole and how to get it back, and changes no file; that way it comes back.
TEST_F(FileManagerTest, OpeningAFileTornByAKilledSaveNamesItsKeptCopy) {
    TMechanism M(Rig);
    const std::string File = Dir.File("Getriebe.kxw");
    ASSERT_TRUE(Manager.SaveAs(File));
    // A second name makes the save write into the file.
    fs::create_hard_link(File, Dir.Path() / "Zweitname.kxw");
    const std::string SavedName = M.Crank->Identifier();
    M.Crank->SetIdentifier("Kurbel");
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // The watcher kills the child at the step where the file was emptied, so the file is left
        // without content and only the kept copy holds the old text.
        WatchSaveSteps([](TSaveStep Step) {
            if (Step == TSaveStep::FileEmptied)
                ::raise(SIGKILL);
        });
        Manager.Save();
        ::_exit(0);
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    // The child must have died from the signal, not finished the save.
    ASSERT_TRUE(WIFSIGNALED(Status));
    std::vector<std::string> Copies = Others(Dir, "Getriebe.kxw");
    // The hard link is no copy; what remains is the copy the save kept.
    std::erase(Copies, "Zweitname.kxw");
    ASSERT_EQ(Copies.size(), 1u);
    const std::string Copy = Dir.File(Copies[0]);
    const std::vector<std::string> Before = Dir.Entries();

    // Opening the torn file fails with one message that starts with the unreadable-file text and
    // ends by naming the kept copy and the file to save it under.
    EXPECT_FALSE(Manager.Open(File));
    ASSERT_EQ(Asked().size(), 1u);
    const std::string Expected =
        "\r\nEin abgebrochenes Speichern hat den früheren Inhalt der Datei unversehrt in \"" +
        Copy +
        "\" hinterlassen. Um ihn zurückzuholen, öffnen Sie diese Datei und speichern Sie sie "
        "unter \"" +
        File + "\".";
    EXPECT_EQ(Asked()[0].Text.rfind("Die Datei konnte nicht gelesen werden.", 0), 0u)
        << Asked()[0].Text;
    EXPECT_TRUE(Asked()[0].Text.ends_with(Expected)) << Asked()[0].Text;
    // Opening changes no entry and leaves the torn file empty.
    EXPECT_EQ(Dir.Entries(), Before);
    EXPECT_EQ(ReadFileText(File), "");

    // As the message advises: open the copy, which holds the crank's old name, and save it under
    // the torn file's name; the second name then opens again.
    ASSERT_TRUE(Manager.Open(Copy));
    EXPECT_EQ(Rig.D().Links().Items(1)->Identifier(), SavedName);
    ASSERT_TRUE(Manager.SaveAs(File));
    EXPECT_TRUE(Manager.Open(Dir.File("Zweitname.kxw")));
}

// Another program saves the file again and again by writing into it, while this one opens it:
// every opening waits for the save and reads the file whole.
TEST_F(FileManagerTest, OpeningWaitsForASaveThatWritesIntoTheFile) {
    TMechanism M(Rig);
    TDrive* Drive = Rig.D().CreateLooseDrive();
    Drive->SetJoint(M.A0);
    Drive->SetLink0(Rig.D().Rack());
    Drive->SetLink1(M.Crank);
    // One drive filled in every interval makes each save large enough to overlap the opens.
    Drive->SetIntervals(MaxIntervals);
    Rig.D().AddDrive(Drive);
    const std::string File = Dir.File("Getriebe.kxw");
    ASSERT_TRUE(Manager.SaveAs(File));
    // A second name makes the save write into the file.
    fs::create_hard_link(File, Dir.Path() / "Zweitname.kxw");
    const std::string Done = Dir.File("fertig");
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // The child saves until the parent creates the stop file, so its saves keep overlapping
        // the parent's opens.
        while (!fs::exists(Done))
            Manager.Save();
        ::_exit(0);
    }
    int Failed = 0;
    // Fifty opens while the child saves; each must succeed.
    for (int N = 0; N < 50; ++N)
        Failed += Manager.Open(File) ? 0 : 1;
    // Creating the stop file ends the child's loop, and the parent then reaps it.
    WriteFileText(Done, "");
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    EXPECT_EQ(Failed, 0);
}

TEST_F(FileManagerTest, SaveAsIntoAMissingFolderFailsButTakesTheName) {
    TMechanism M(Rig);
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    ASSERT_FALSE(Manager.IsModified());

    const std::string Missing = Dir.File("fehlt/Neu.kxw");
    EXPECT_FALSE(Manager.SaveAs(Missing));
    // The failed SaveAs still takes the new name and leaves the document modified and no message
    // shown; the folder holds only the earlier file.
    EXPECT_EQ(Manager.FileName(), Missing);
    EXPECT_EQ(Manager.GetDisplayName(), "Neu.kxw");
    EXPECT_TRUE(Manager.IsModified());
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"Getriebe.kxw"});
    EXPECT_TRUE(Asked().empty());
}

// Each case makes a file (or none) that cannot be opened; the open document must stay exactly as
// it was, whether it was modified or not.
struct TBadOpen {
    const char* Case;
    std::function<std::string(const TScratchDir&)> Make; // the name to open
    const char* Message;                                 // the start of the message; none: nullptr
};

// Returns a maker that writes Text into Fremd.kxw in the scratch folder and returns that name.
std::function<std::string(const TScratchDir&)> FileWith(const std::string& Text) {
    return [Text](const TScratchDir& Dir) {
        WriteFileText(Dir.File("Fremd.kxw"), Text);
        return Dir.File("Fremd.kxw");
    };
}

const char* const Unreadable = "Die Datei konnte nicht gelesen werden.";

// The empty name is refused without a message; each other case shows one message, whose start is
// given. File version 4 lies above the 3 a new document carries.
const TBadOpen BadOpens[] = {
    {"empty name", [](const TScratchDir&) { return std::string(); }, nullptr},
    {"missing file", [](const TScratchDir& Dir) { return Dir.File("fehlt.kxw"); },
     "Datei konnte nicht gefunden werden."},
    {"newer version",
     FileWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><data><fileinfo Fileversion=\"4\" "
              "CreationTime=\"01.01.2030\" LastModfied=\"01.01.2030\"/><joints/></data>"),
     "Die Datei wurde mit einer neueren Version des Programs erstellt,"},
    {"no data element", FileWith("<?xml version=\"1.0\"?><daten><joints/></daten>"), Unreadable},
    {"not well-formed", FileWith("<?xml version=\"1.0\"?><data><joints></data>"), Unreadable},
    {"empty file", FileWith(""), Unreadable},
    {"a folder",
     [](const TScratchDir& Dir) {
         fs::create_directory(Dir.Path() / "Ordner.kxw");
         return Dir.File("Ordner.kxw");
     },
     Unreadable},
};

TEST_F(FileManagerTest, FailedOpenKeepsTheDocumentAsItWas) {
    TMechanism M(Rig);
    ASSERT_TRUE(Manager.SaveAs(Dir.File("Getriebe.kxw")));
    const TFileInfo Info = Manager.GetFileInfo();
    // Each bad open runs once on a saved, unchanged document and once after an unsaved rename;
    // name, model, checksum, modified flag and file info must all stay as they were.
    for (const bool Modified : {false, true}) {
        if (Modified)
            M.Crank->SetIdentifier("Kurbel");
        ASSERT_EQ(Manager.IsModified(), Modified);
        const std::uint32_t Checksum = Manager.CalcChecksum();
        const int Joints = Rig.D().Joints().Count();
        for (const TBadOpen& C : BadOpens) {
            SCOPED_TRACE(testing::Message() << C.Case << (Modified ? ", modified" : ""));
            // Cleared for each case, so each case's message is counted alone.
            Asked().clear();
            EXPECT_FALSE(Manager.Open(C.Make(Dir)));
            EXPECT_EQ(Manager.GetDisplayName(), "Getriebe.kxw");
            EXPECT_EQ(Rig.D().Joints().Count(), Joints);
            EXPECT_EQ(Rig.D().Links().Items(1), M.Crank);
            EXPECT_EQ(Manager.CalcChecksum(), Checksum);
            EXPECT_EQ(Manager.IsModified(), Modified);
            ExpectSameInfo(Manager.GetFileInfo(), Info);
            if (!C.Message) {
                EXPECT_TRUE(Asked().empty());
                continue;
            }
            ASSERT_EQ(Asked().size(), 1u);
            EXPECT_EQ(Asked()[0].Text.rfind(C.Message, 0), 0u) << Asked()[0].Text;
            // A shown message is an information box with only an OK button.
            EXPECT_EQ(Asked()[0].Type, TMsgDlgType::mtInformation);
            EXPECT_EQ(Asked()[0].Buttons, TMsgDlgButtons{mbOK});
        }
    }
}

TEST_F(FileManagerTest, FileInfoIsWhatTheFileGaveAndSavingStampsNoNewCreationTime) {
    WriteFileText(Dir.File("Alt.kxw"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data><fileinfo Fileversion=\"3\" "
                  "CreationTime=\"24.12.2020 18:30:00\" LastModfied=\"31.12.2021\"/></data>");
    ASSERT_TRUE(Manager.Open(Dir.File("Alt.kxw")));
    // The stamps expected from the file's text; a save must keep both, and only NewFile stamps the
    // fixed clock again.
    const TFileInfo FromFile{3, EncodeFileDateTime(2020, 12, 24, 18, 30),
                             EncodeFileDateTime(2021, 12, 31)};
    ExpectSameInfo(Manager.GetFileInfo(), FromFile);
    ASSERT_TRUE(Manager.Save());
    ExpectSameInfo(Manager.GetFileInfo(), FromFile);
    Manager.NewFile();
    ExpectSameInfo(Manager.GetFileInfo(), {3, FixedNow, FixedNow});
}

// The first day of year 1 lies at the edge of what the file holds; its time of day survives.
TEST_F(FileManagerTest, CreationTimeOnTheFirstDayOfYearOneIsSavedAsRead) {
    const std::string Time = "01.01.0001 12:00:00";
    WriteFileText(Dir.File("Alt.kxw"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data><fileinfo "
                                       "Fileversion=\"3\" CreationTime=\"" +
                                           Time + "\"/></data>");
    ASSERT_TRUE(Manager.Open(Dir.File("Alt.kxw")));
    ASSERT_TRUE(Manager.Save());
    // After opening and saving, the file still holds the creation time exactly as written, and
    // opening it again decodes noon on that day.
    EXPECT_NE(ReadFileText(Dir.File("Alt.kxw")).find("CreationTime=\"" + Time + "\""),
              std::string::npos);
    ASSERT_TRUE(Manager.Open(Dir.File("Alt.kxw")));
    EXPECT_EQ(Manager.GetFileInfo().CreationTime, EncodeFileDateTime(1, 1, 1, 12));
}

// Links as the tree shows them: number and name, in list order.
std::vector<std::string> LinkNames(const TGearData& D) {
    // Each entry joins the link's number and name as the tree shows them, in list order.
    std::vector<std::string> Names;
    for (const TCustomLink* L : D.Links())
        Names.push_back(std::to_string(L->ID()) + " - " + L->Identifier());
    return Names;
}

// A version-3 file of two frame joints 1, 2 and joints 3, 4, with the given links and their
// connections.
std::string NumberedFile(const std::string& Links, const std::string& Connections) {
    std::string Joints;
    for (int I = 1; I <= 4; ++I)
        Joints += "<joint uid=\"" + std::to_string(I) + "\" number=\"" + std::to_string(I) +
                  "\" name=\"\" virtual=\"False\" visible=\"True\" x=\"" + std::to_string(I * 10) +
                  "\" y=\"" + std::to_string(I % 2 * 10) + "\" selected=\"False\"/>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data><fileinfo Fileversion=\"3\" "
           "CreationTime=\"01.03.2024\" LastModfied=\"01.03.2024\"/><joints>" +
           Joints + "</joints><links>" + Links + "</links><connections><linkconnections>" +
           Connections + "</linkconnections></connections></data>";
}

// Without a colour the reader skips the link.
std::string NumberedLink(const char* Tag, int UID, int Number, const char* Name,
                         bool WithColor = true) {
    // Every link has reference joint 0; the colour attribute, 0 when present, can be left out.
    return std::string("<") + Tag + " uid=\"" + std::to_string(UID) + "\" number=\"" +
           std::to_string(Number) + "\" name=\"" + Name +
           "\" selected=\"False\" visible=\"True\" refjoint=\"0\"" +
           (WithColor ? " color=\"0\"/>" : "/>");
}

// One connection element per joint, all naming the same link by the UID NumberedLink gave it, and
// each joint by its number.
std::string Cons(int Link, std::initializer_list<int> Joints) {
    std::string Text;
    for (int J : Joints)
        Text += "<con linkidx=\"" + std::to_string(Link) + "\" jointidx=\"" + std::to_string(J) +
                "\"/>";
    return Text;
}

// The numbers the program gives come back as given: opened, changed, saved and opened again, a
// link keeps its number and name, and a second save writes the same bytes.
TEST_F(FileManagerTest, NumbersAndNamesOfLinksComeBackThroughOpenChangeAndSave) {
    // A guide that two frame joints fix to the frame, named by the user, as the program saves it.
    std::string Guide;
    {
        TModelRig Drawn;
        TFileManager Saver(Drawn.D());
        TJoint* F1 = Drawn.FrameJoint(0, 0);
        TJoint* F2 = Drawn.FrameJoint(40, 0);
        TLink* Bar = Drawn.Link({F1, F2});
        Drawn.Link({F1, Drawn.Joint(10, 20)});
        Drawn.D().DataChanged();
        // The guide is numbered 1 beside the frame, and the expected list shows the other link at
        // 3.
        ASSERT_EQ(Bar->ID(), 1);
        Drawn.D().RenamePart(*Bar, "Führung");
        ASSERT_TRUE(Saver.SaveAs(Dir.File("Gezeichnet.kxw")));
        Guide = ReadFileText(Dir.File("Gezeichnet.kxw"));
    }
    // In the hand-written files a link whose number is already taken moves on: Koppel numbered 1
    // becomes 3 beside Kurbel's 2, and of two links numbered 2 the second becomes 3.
    const struct {
        const char* Name;
        std::string Text;
        std::vector<std::string> Links;
    } Cases[] = {
        {"guide fixed to the frame", Guide, {"1 - Gestell", "1 - Führung", "3 - Glied"}},
        {"no frame, a link numbered 1",
         NumberedFile(NumberedLink("link", 11, 1, "Koppel") + NumberedLink("link", 12, 2, "Kurbel"),
                      Cons(11, {3, 4}) + Cons(12, {1, 3})),
         {"1 - Gestell", "3 - Koppel", "2 - Kurbel"}},
        {"no frame, two links numbered 2",
         NumberedFile(NumberedLink("link", 11, 2, "Koppel") + NumberedLink("link", 12, 2, "Kurbel"),
                      Cons(11, {3, 4}) + Cons(12, {1, 3})),
         {"1 - Gestell", "2 - Koppel", "3 - Kurbel"}},
        {"skipped frame, two guides numbered 1",
         NumberedFile(NumberedLink("rack", 10, 1, "Gestell", false) +
                          NumberedLink("link", 11, 1, "Führung A") +
                          NumberedLink("link", 12, 1, "Führung B"),
                      Cons(10, {1, 2}) + Cons(11, {1, 2}) + Cons(12, {2, 1})),
         {"1 - Gestell", "2 - Führung A", "3 - Führung B"}},
        {"a bar numbered 1 beside the frame",
         NumberedFile(NumberedLink("rack", 10, 1, "Gestell") +
                          NumberedLink("link", 11, 1, "Koppel"),
                      Cons(10, {1, 2}) + Cons(11, {1, 3})),
         {"1 - Gestell", "2 - Koppel"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteFileText(Dir.File("Getriebe.kxw"), C.Text);
        TModelRig Opened;
        TFileManager Document(Opened.D());
        ASSERT_TRUE(Document.Open(Dir.File("Getriebe.kxw")));
        // Opening must yield the expected list, a consistent model and an unmodified document.
        EXPECT_EQ(LinkNames(Opened.D()), C.Links);
        EXPECT_TRUE(ModelIsConsistent(Opened.D()));
        EXPECT_FALSE(Document.IsModified());

        // Renaming a joint is a change that must leave each link's number and name as they were
        // opened.
        Opened.D().RenamePart(*Opened.D().Joints().Last(), "geändert");
        EXPECT_EQ(LinkNames(Opened.D()), C.Links) << "a change renumbers and renames no link";
        ASSERT_TRUE(Document.Save());
        const std::string Saved = ReadFileText(Dir.File("Getriebe.kxw"));

        TModelRig Again;
        TFileManager Reopened(Again.D());
        ASSERT_TRUE(Reopened.Open(Dir.File("Getriebe.kxw")));
        EXPECT_EQ(LinkNames(Again.D()), C.Links);
        ASSERT_TRUE(Reopened.Save());
        // The reopened document, saved again, must reproduce the earlier save byte for byte, so
        // nothing is renumbered on the second round.
        EXPECT_EQ(ReadFileText(Dir.File("Getriebe.kxw")), Saved);
    }
    EXPECT_TRUE(Asked().empty());
}

} // namespace

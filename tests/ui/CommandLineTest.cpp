// The mechanism file named on the command line.
#include "MainWindowRig.h"
#include "files/uFileManager.h"
#include "gear/uGear.h"
#include "ui/AppWindows.h"
#include "ui/ModalSeam.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// CommandLineFile looks only at the argument after the program name. The expectations here cover
// four cases: no argument, an empty one, a relative path and an absolute path.
TEST(CommandLine, TheFirstArgumentIsMadeAbsolute) {
    const std::string Here = std::filesystem::current_path().string();
    // With only the program name, or with an empty first argument, no file is named and the result
    // is an empty string.
    EXPECT_EQ(CommandLineFile({"koplar"}), "");
    EXPECT_EQ(CommandLineFile({"koplar", ""}), "");
    // The relative path is resolved against the working directory and its ".." is collapsed, so
    // with Here = "/w" the result is "/w/b.kxw". The second argument, "c.kxw", is never looked at.
    EXPECT_EQ(CommandLineFile({"koplar", "a/../b.kxw", "c.kxw"}), Here + "/b.kxw");
    EXPECT_EQ(CommandLineFile({"koplar", "/x/y.kxw"}), "/x/y.kxw");
    EXPECT_EQ(CommandLineFile({"koplar", "/x/M\xFCller.kxw"}), "/x/M\xFCller.kxw")
        << "the bytes as given, though they are no UTF-8";
}

// The windows made as main() makes them, with the arguments' bytes: a name of a Latin-1 file
// system, which is no UTF-8, names the file that is opened.
TEST(CommandLineStartUp, ANameThatIsNoUtf8OpensItsFile) {
    QtTestApp();
    TFakePlatform Platform;
    TScratchDir Scratch;
    TPreferencesFixture Settings;
    // Preferences are read from a path inside the scratch directory, as the other window tests do.
    Settings.Prefs().LoadFromFile(Scratch.File("settings.xml"));
    // The name holds the lone byte 0xFC, which is no valid UTF-8 sequence. The file is a copy of
    // the four-bar test mechanism.
    const std::string Latin1 = Scratch.File("M\xFCller.kxw");
    std::filesystem::copy_file(std::string(KOPLAR_TEST_DATA_DIR) + "/files/four-bar.kxw", Latin1);
    int Dialogs = 0;
    // Every modal window is counted and rejected, so a start window would show up as a count above
    // zero.
    TScopedModalRunner Runner{[&Dialogs](QDialog&) {
        ++Dialogs;
        return int(QDialog::Rejected);
    }};
    TAppWindows Windows(QtTestApp(), {"koplar", Latin1});
    Windows.FormMain().show();
    EXPECT_EQ(Dialogs, 0) << "no start window";
    // The file manager must keep the name byte for byte, and the mechanism read must have the four
    // joints of the four-bar file.
    EXPECT_EQ(Windows.FormMain().FileManager()->FileName(), Latin1);
    EXPECT_EQ(Windows.FormMain().Gear()->GearData().Joints().Count(), 4);
}

// The rig's members, such as Form, Settings and the counters, are reached directly from the tests.
class CommandLineStart : public ::testing::Test, protected TMainWindowRig {};

TEST_F(CommandLineStart, AnExistingFileOpensFittedWithoutTheStartWindow) {
    const std::string File = FourBar("start.kxw");
    // One older entry is stored in the recent files before the window opens, so the list
    // afterwards shows the command-line file put in front of it.
    TRecentFiles Stored;
    Stored.SetNumFiles(10);
    Stored.AddFile(FourBar("older.kxw"));
    Settings.Prefs().SaveRecentFiles(Stored);
    // The file is set before show(), which is where the window opens it.
    Form->SetCommandLineFile(File);
    Form->show();

    EXPECT_EQ(StartWindowShown, 0);
    EXPECT_EQ(JointCount(), 4);
    EXPECT_EQ(DocumentName(), "start.kxw");
    EXPECT_FALSE(Form->IsModified());
    EXPECT_EQ(RecentNames(), (TTexts{"start.kxw", "older.kxw"}));
    EXPECT_TRUE(AskedTexts().empty());
    // Fitted: every joint inside the view, which is not the empty mechanism's.
    const TMMRect View = Form->MMSurface1().ViewRect();
    // The rectangle's Top is the larger Y value here, so each joint must lie between Bottom and
    // Top.
    for (const TJoint* J : Model().Joints()) {
        EXPECT_GE(J->X(), View.Left);
        EXPECT_LE(J->X(), View.Right);
        EXPECT_GE(J->Y(), View.Bottom);
        EXPECT_LE(J->Y(), View.Top);
    }
    // The view must end up narrower than 150 units; the 0.999 factor keeps a width of exactly 150
    // from passing.
    EXPECT_LT(View.Right - View.Left, 150.0 * 0.999);
}

TEST_F(CommandLineStart, AnArgumentThatNamesNoFileIsPassedOverSilently) {
    // This name exists on disk but is a directory, so it names no file, just as "missing.kxw"
    // does.
    std::filesystem::create_directory(Scratch.File("folder.kxw"));
    for (const std::string Name : {"missing.kxw", "folder.kxw"}) {
        SCOPED_TRACE(Name);
        // Each name gets a fresh rig and window, so the second start does not see what the first
        // one left behind.
        TMainWindowRig Rig;
        Rig.Form->SetCommandLineFile(Scratch.File(Name));
        Rig.Form->show();
        EXPECT_EQ(Rig.StartWindowShown, 0);
        EXPECT_TRUE(Rig.AskedTexts().empty());
        EXPECT_EQ(Rig.JointCount(), 0);
        EXPECT_EQ(Rig.DocumentName(), "Unbenannt1.kxw");
        EXPECT_TRUE(Rig.RecentNames().empty());
    }
}

} // namespace

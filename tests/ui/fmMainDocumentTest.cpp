// The main window's documents: the question before a modified mechanism is dropped, opening,
// saving and saving under a new name, and the list of recent files.
#include "MainWindowRig.h"
#include "platform/FileSave.h"
#include "support/WriteProtection.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace {

using TDialogs = std::deque<std::optional<std::string>>;

// The save question for the first untitled document, and the line that opens every write-failure
// message. The platform's reason is appended after it.
const char* const Prompt = "Änderungen in Unbenannt1.kxw speichern?";
const char* const NotSaved = "Die Datei konnte nicht gespeichert werden.";

// The commands that may drop the open mechanism, and the ways the save question is met: Yes with a
// name chosen, Yes with the dialog cancelled, Yes with a path that cannot be written, No, or
// Abort.
enum class TCommand { New, Open, Recent, Close };
enum class TAnswer { YesSaved, YesCancelled, YesWriteFailed, No, Abort };

// Recent triggers the first entry of the recent menu, which holds the most recently added file.
void RunCommand(TMainWindowRig& Rig, TCommand Command) {
    switch (Command) {
    case TCommand::New:
        Rig.Form->Action("aFileNew")->trigger();
        break;
    case TCommand::Open:
        Rig.Form->Action("aFileOpen")->trigger();
        break;
    case TCommand::Recent:
        Rig.RecentMenu()->actions().front()->trigger();
        break;
    case TCommand::Close:
        Rig.Form->Action("aClose")->trigger();
        break;
    }
}

// Lists the kinds of the file dialogs asked so far, in order, for comparison with a table row.
std::vector<TFileDialogKind> AskedDialogs(const TMainWindowRig& Rig) {
    std::vector<TFileDialogKind> Kinds;
    for (const TAskedFileDialog& D : Rig.Platform.ScriptedFileDialogs().Asked)
        Kinds.push_back(D.Kind);
    return Kinds;
}

// Each command meets an untitled modified mechanism of two joints while other.kxw (four joints)
// heads the recent list; the open dialog chooses other.kxw.
TEST(FormMainFileFlows, ACommandThatDropsTheMechanismAsksFirst) {
    using K = TFileDialogKind;
    // Asked holds the expected message texts and Dialogs the file dialog kinds. Joints, Name and
    // Recent describe the document afterwards, and Closed says whether the window closed and wrote
    // its settings.
    struct Case {
        TCommand Command;
        TAnswer Answer;
        TTexts Asked;
        std::vector<K> Dialogs;
        int Joints;
        std::string Name;
        TTexts Recent;
        bool Closed;
    } Cases[] = {
        {TCommand::New,
         TAnswer::YesSaved,
         {Prompt},
         {K::Save},
         0,
         "Unbenannt2.kxw",
         {"saved.kxw", "other.kxw"},
         false},
        {TCommand::New,
         TAnswer::YesCancelled,
         {Prompt},
         {K::Save},
         2,
         "Unbenannt1.kxw",
         {"other.kxw"},
         false},
        {TCommand::New,
         TAnswer::YesWriteFailed,
         {Prompt, NotSaved},
         {K::Save},
         2,
         "saved.kxw",
         {"other.kxw"},
         false},
        {TCommand::New, TAnswer::No, {Prompt}, {}, 0, "Unbenannt2.kxw", {"other.kxw"}, false},
        {TCommand::New, TAnswer::Abort, {Prompt}, {}, 2, "Unbenannt1.kxw", {"other.kxw"}, false},

        {TCommand::Open,
         TAnswer::YesSaved,
         {Prompt},
         {K::Save, K::Open},
         4,
         "other.kxw",
         {"other.kxw", "saved.kxw"},
         false},
        {TCommand::Open,
         TAnswer::YesCancelled,
         {Prompt},
         {K::Save},
         2,
         "Unbenannt1.kxw",
         {"other.kxw"},
         false},
        {TCommand::Open,
         TAnswer::YesWriteFailed,
         {Prompt, NotSaved},
         {K::Save},
         2,
         "saved.kxw",
         {"other.kxw"},
         false},
        {TCommand::Open, TAnswer::No, {Prompt}, {K::Open}, 4, "other.kxw", {"other.kxw"}, false},
        {TCommand::Open, TAnswer::Abort, {Prompt}, {}, 2, "Unbenannt1.kxw", {"other.kxw"}, false},

        {TCommand::Recent,
         TAnswer::YesSaved,
         {Prompt},
         {K::Save},
         4,
         "other.kxw",
         {"other.kxw", "saved.kxw"},
         false},
        {TCommand::Recent,
         TAnswer::YesCancelled,
         {Prompt},
         {K::Save},
         2,
         "Unbenannt1.kxw",
         {"other.kxw"},
         false},
        {TCommand::Recent,
         TAnswer::YesWriteFailed,
         {Prompt, NotSaved},
         {K::Save},
         2,
         "saved.kxw",
         {"other.kxw"},
         false},
        {TCommand::Recent, TAnswer::No, {Prompt}, {}, 4, "other.kxw", {"other.kxw"}, false},
        {TCommand::Recent, TAnswer::Abort, {Prompt}, {}, 2, "Unbenannt1.kxw", {"other.kxw"}, false},

        {TCommand::Close,
         TAnswer::YesSaved,
         {Prompt},
         {K::Save},
         2,
         "saved.kxw",
         {"saved.kxw", "other.kxw"},
         true},
        {TCommand::Close,
         TAnswer::YesCancelled,
         {Prompt},
         {K::Save},
         2,
         "Unbenannt1.kxw",
         {"other.kxw"},
         false},
        {TCommand::Close,
         TAnswer::YesWriteFailed,
         {Prompt, NotSaved},
         {K::Save},
         2,
         "saved.kxw",
         {"other.kxw"},
         false},
        {TCommand::Close, TAnswer::No, {Prompt}, {}, 2, "Unbenannt1.kxw", {"other.kxw"}, true},
        {TCommand::Close, TAnswer::Abort, {Prompt}, {}, 2, "Unbenannt1.kxw", {"other.kxw"}, false},
    };
    int Row = 0;
    // Reading the table: New with a successful save ends in an empty Unbenannt2.kxw, with
    // saved.kxw heading the recent list. A failed write keeps the two joints under the name
    // saved.kxw and goes no further. Open with No still asks the open dialog, while Recent with No
    // opens other.kxw at once. Close completes only after a successful save or No.
    for (const Case& C : Cases) {
        // Rows are numbered from 0 in the trace, so a failure names its row.
        SCOPED_TRACE(Row++);
        // Each row gets a rig of its own, so no answer, file or recent entry carries over.
        TMainWindowRig Rig;
        Rig.Form->show();
        const std::string Other = Rig.FourBar("other.kxw");
        Rig.Form->RecentFiles1().AddFile(Other);
        Rig.DrawBar();
        // This path lies inside a folder that is never created, so writing there fails with the
        // platform's folder reason.
        const std::string Unwritable = Rig.Scratch.File("missing/saved.kxw");
        auto& Answers = Rig.Platform.Scripted().Answers;
        auto& Dialogs = Rig.Platform.ScriptedFileDialogs().Answers;
        // Answers are the replies to message boxes and Dialogs the names the file dialogs return,
        // each used in order. The YesCancelled case uses nullopt as the cancelled dialog.
        switch (C.Answer) {
        case TAnswer::YesSaved:
            Answers = {TModalResult::mrYes};
            // The name is given without its extension; the save adds .kxw, which is why saved.kxw
            // is checked below.
            Dialogs = {Rig.Scratch.File("saved")}; // the extension is added
            break;
        case TAnswer::YesCancelled:
            Answers = {TModalResult::mrYes};
            Dialogs = {std::nullopt};
            break;
        case TAnswer::YesWriteFailed:
            // The second reply, OK, dismisses the error message that follows the failed write.
            Answers = {TModalResult::mrYes, TModalResult::mrOk};
            Dialogs = {Unwritable};
            break;
        case TAnswer::No:
            Answers = {TModalResult::mrNo};
            break;
        case TAnswer::Abort:
            Answers = {TModalResult::mrAbort};
            break;
        }
        // Open needs one more dialog answer, the file to open, queued after any save dialog's
        // answer. It stays unused when the save stops the command first.
        if (C.Command == TCommand::Open)
            Dialogs.push_back(Other);

        RunCommand(Rig, C.Command);
        // The platform's reason follows on a line of its own.
        TTexts Asked = C.Asked;
        // Expected failure texts get the platform's reason appended after a carriage return and
        // line feed, naming the unwritable path.
        for (std::string& Text : Asked)
            if (Text == NotSaved)
                Text += "\r\nDie Datei \"" + Unwritable +
                        "\" kann nicht geschrieben werden. Den Ordner gibt es nicht.";
        EXPECT_EQ(Rig.AskedTexts(), Asked);
        EXPECT_EQ(AskedDialogs(Rig), C.Dialogs);
        EXPECT_EQ(Rig.JointCount(), C.Joints);
        EXPECT_EQ(Rig.DocumentName(), C.Name);
        EXPECT_EQ(Rig.RecentNames(), C.Recent);
        // A closed window and written settings go together, so one expectation serves both checks.
        EXPECT_EQ(!Rig.Form->isVisible(), C.Closed);
        EXPECT_EQ(Rig.SettingsWritten(), C.Closed);
        // saved.kxw appears in the scratch folder only after a successful save; the failing write
        // was aimed at missing/saved.kxw.
        EXPECT_EQ(std::filesystem::exists(Rig.Scratch.File("saved.kxw")),
                  C.Answer == TAnswer::YesSaved);
    }
}

class FormMainDocument : public ::testing::Test, protected TMainWindowRig {
protected:
    // Each test gets a shown window through the rig's members, used here without a Rig prefix.
    FormMainDocument() { Form->show(); }

    std::vector<TAskedFileDialog>& DialogsAsked() { return Platform.ScriptedFileDialogs().Asked; }
};

TEST_F(FormMainDocument, TheOverwriteQuestionIsOursAndNoAsksForANameAgain) {
    struct Case {
        TModalResult Overwrite;
        bool Result;
        std::string Name; // of the document afterwards
        int Dialogs;
    } Cases[] = {
        // No: the dialog opens again, prepared from the document's name; then a new name.
        {TModalResult::mrNo, true, "new.kxw", 2},
        {TModalResult::mrYes, true, "taken.kxw", 1},
        {TModalResult::mrAbort, false, "mine.kxw", 1},
    };
    // Both dialog answers are queued, taken.kxw first and then new, and the overwrite question
    // comes from the window. No opens the dialog again and takes new.kxw; Yes overwrites
    // taken.kxw; Abort makes SaveFileAs return false and keeps the name. Every dialog starts from
    // mine.kxw in the scratch folder, and the document ends unmodified.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TMainWindowRig Rig;
        Rig.Form->show();
        Rig.Form->OpenFile(Rig.FourBar("mine.kxw"));
        WriteFileText(Rig.Scratch.File("taken.kxw"), "old");
        Rig.Platform.Scripted().Answers = {C.Overwrite};
        Rig.Platform.ScriptedFileDialogs().Answers = {Rig.Scratch.File("taken.kxw"),
                                                      Rig.Scratch.File("new")};

        EXPECT_EQ(Rig.Form->SaveFileAs(), C.Result);
        EXPECT_EQ(Rig.AskedTexts(), TTexts{"Soll die vorhandene Datei überschrieben werden?"});
        const auto& Asked = Rig.Platform.ScriptedFileDialogs().Asked;
        ASSERT_EQ(static_cast<int>(Asked.size()), C.Dialogs);
        for (const TAskedFileDialog& D : Asked) {
            EXPECT_EQ(D.Kind, TFileDialogKind::Save);
            EXPECT_EQ(D.Request.FileName, "mine.kxw");
            EXPECT_EQ(D.Request.InitialDir, Rig.Scratch.Path().string());
            EXPECT_EQ(D.Request.Filter, "KOPLAR GE Dateien (*.kxw)|*.kxw|Alle Dateien (*.*)|*.*");
        }
        EXPECT_EQ(Rig.DocumentName(), C.Name);
        // taken.kxw keeps its text "old" unless it was the file saved over.
        EXPECT_EQ(ReadFileText(Rig.Scratch.File("taken.kxw")) == "old", C.Name != "taken.kxw");
        EXPECT_EQ(Rig.RecentNames().front(), C.Name);
        EXPECT_FALSE(Rig.Form->FileManager()->IsModified());
    }
}

// Saving an untitled mechanism goes to a save dialog prepared with the untitled name and kxw as
// the default extension. With no dialog answer scripted, the save returns false, shows no message
// and keeps the name.
TEST_F(FormMainDocument, AnUntitledMechanismIsOfferedUnderItsUntitledName) {
    DrawBar();
    EXPECT_FALSE(Form->SaveFile());
    ASSERT_EQ(DialogsAsked().size(), 1u);
    EXPECT_EQ(DialogsAsked()[0].Request.FileName, "Unbenannt1.kxw");
    EXPECT_EQ(DialogsAsked()[0].Request.DefaultExt, "kxw");
    EXPECT_TRUE(AskedTexts().empty());
    EXPECT_EQ(DocumentName(), "Unbenannt1.kxw");
}

// The save happens after two animation steps. It writes the positions from edit mode, not those
// shown, and leaves the window in edit mode. Reopening the file after aFileNew brings back the
// edited x and y and the new author.
TEST_F(FormMainDocument, SavingWhileAnimatingWritesTheEditedPositions) {
    const std::string File = FourBar("moving.kxw");
    Form->OpenFile(File);
    const TJoint* Crank = Model().Joints().Items(2);
    const double EditX = Crank->X();
    const double EditY = Crank->Y();
    Form->Action("aAnimate")->trigger();
    ASSERT_TRUE(Form->Gear()->CanAnimate());
    Form->Gear()->Animator().Next();
    Form->Gear()->Animator().Next();
    ASSERT_NE(Model().Joints().Items(2)->X(), EditX);
    Model().GearInfo().SetAuthor("Zweite Hand"); // a change worth saving

    EXPECT_TRUE(Form->SaveFile());
    EXPECT_TRUE(Form->Gear()->Editing());
    Form->Action("aFileNew")->trigger();
    Form->OpenFile(File);
    EXPECT_EQ(Model().Joints().Items(2)->X(), EditX);
    EXPECT_EQ(Model().Joints().Items(2)->Y(), EditY);
    EXPECT_EQ(Model().GearInfo().Author(), "Zweite Hand");
}

// The second line of the message is the platform's reason: a folder that is gone, or a folder
// that takes no new file, although the file itself could be written.
TEST_F(FormMainDocument, AFailedSaveSaysWhyAndLeavesTheMechanismModified) {
    // The save of a modified file in the folder gone is blocked in two ways: the folder is
    // removed, or it is made read-only so no file can be created in it, though the file itself
    // stays writable. Each case yields NotSaved, the path line and its own reason.
    const std::string Folder = Scratch.File("gone");
    const std::string File = Folder + "/four-bar.kxw";
    const std::string Cannot =
        std::string(NotSaved) + "\r\nDie Datei \"" + File + "\" kann nicht geschrieben werden.";
    const struct {
        const char* Name;
        std::function<void()> Obstruct;
        std::string Message;
    } Cases[] = {
        {"folder removed", [&] { std::filesystem::remove_all(Folder); },
         Cannot + " Den Ordner gibt es nicht."},
        {"folder read-only",
         [&] {
             std::filesystem::permissions(Folder, std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
         },
         Cannot + " Im Ordner dürfen keine Dateien angelegt werden; beim Speichern wird die Datei "
                  "durch eine neue ersetzt, die dort entsteht."},
    };
    TWriteProtectionInForce Protected;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The folder and the file are made afresh on every pass, because the first case removes
        // the folder.
        std::filesystem::create_directory(Folder);
        std::filesystem::copy_file(FourBar("source.kxw"), File,
                                   std::filesystem::copy_options::overwrite_existing);
        Form->OpenFile(File);
        // Moving the fourth joint makes the document modified, so SaveFile has something to write.
        Model().Joints().Items(3)->SetPosition(nullptr, 5, 5);
        C.Obstruct();
        // Only the save's own message is compared, so anything asked while opening is cleared.
        Platform.Scripted().Asked.clear();

        EXPECT_FALSE(Form->SaveFile());
        EXPECT_EQ(AskedTexts(), TTexts{C.Message});
        ASSERT_EQ(Platform.Scripted().Asked.size(), 1u);
        EXPECT_EQ(Platform.Scripted().Asked[0].Type, TMsgDlgType::mtError);
        // A single error message with only OK. Afterwards the document stays modified and Save
        // stays enabled.
        EXPECT_EQ(Platform.Scripted().Asked[0].Buttons, TMsgDlgButtons(mbOK));
        EXPECT_TRUE(Form->FileManager()->IsModified());
        EXPECT_TRUE(Form->Action("aFileSave")->isEnabled());
        std::error_code Gone;
        // Access is given back through the non-throwing overload, which matters after the first
        // case, where the folder no longer exists.
        std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, Gone);
    }
}

// A good file is opened and changed first, so the test shows that a failed open keeps both the
// model and its modified state.
TEST_F(FormMainDocument, AFileThatCannotBeReadChangesNothing) {
    const std::string Good = FourBar("good.kxw");
    Form->OpenFile(Good);
    Model().Joints().Items(3)->SetPosition(nullptr, 5, 5);
    ASSERT_TRUE(Form->FileManager()->IsModified());
    const std::string Broken = Scratch.File("broken.kxw");
    WriteFileText(Broken, "<data><joints><joint");

    // A broken file and one that does not exist each bring one message. Both leave the four
    // joints, the moved joint's x of 5, the name, the modified flag, and a recent list holding
    // only good.kxw.
    for (const std::string& File : {Broken, Scratch.File("missing.kxw")}) {
        SCOPED_TRACE(File);
        Platform.Scripted().Asked.clear();
        Form->OpenFile(File);
        ASSERT_EQ(AskedTexts().size(), 1u); // the document manager's own message
        EXPECT_EQ(JointCount(), 4);
        EXPECT_EQ(Model().Joints().Items(3)->X(), 5);
        EXPECT_EQ(DocumentName(), "good.kxw");
        EXPECT_TRUE(Form->FileManager()->IsModified());
        EXPECT_EQ(RecentNames(), TTexts{"good.kxw"});
    }
}

TEST_F(FormMainDocument, NewAndOpenDiscardAPartUnderConstruction) {
    const std::string File = FourBar("four-bar.kxw");
    // First aFileNew, then OpenFile, each started while a link is being drawn; both end the
    // drawing and uncheck aCreateLink.
    for (bool Open : {false, true}) {
        SCOPED_TRACE(Open);
        Form->Action("aCreateLink")->trigger();
        ASSERT_TRUE(Form->Gear()->PartCreator().IsCreating());
        if (Open)
            Form->OpenFile(File);
        else
            Form->Action("aFileNew")->trigger();
        EXPECT_FALSE(Form->Gear()->PartCreator().IsCreating());
        EXPECT_FALSE(Form->Action("aCreateLink")->isChecked());
    }
}

// The modified document is animated one step. Answering Abort to the save question keeps the
// document, its four joints and its name, yet the window is back in edit mode.
TEST_F(FormMainDocument, NewWhileAnimatingReturnsToEditingEvenWhenAborted) {
    Form->OpenFile(FourBar("four-bar.kxw"));
    Model().GearInfo().SetAuthor("Zweite Hand");
    Form->Action("aAnimate")->trigger();
    Form->Gear()->Animator().Next();
    Platform.Scripted().Answers = {TModalResult::mrAbort};

    Form->Action("aFileNew")->trigger();
    EXPECT_EQ(AskedTexts(), TTexts{"Änderungen in four-bar.kxw speichern?"});
    EXPECT_TRUE(Form->Gear()->Editing());
    EXPECT_EQ(JointCount(), 4);
    EXPECT_EQ(DocumentName(), "four-bar.kxw");
}

TEST_F(FormMainDocument, TheRecentListKeepsTenNamesInItsSubMenu) {
    // Twelve files, f0 to f11, are opened in turn. The list keeps the last ten, newest first, so
    // the menu starts with "1:  " and the full path of f11 and ends with f2, while f0 and f1 are
    // gone.
    for (int I = 0; I < 12; ++I)
        Form->OpenFile(FourBar("f" + std::to_string(I) + ".kxw"));
    EXPECT_EQ(Form->RecentFiles1().GetCount(), 10);
    const QList<QAction*> Items = RecentMenu()->actions();
    ASSERT_EQ(Items.size(), 10);
    EXPECT_EQ(Items.front()->text().toStdString(), "1:  " + Scratch.File("f11.kxw"));
    EXPECT_EQ(RecentNames().back(), "f2.kxw");
}

TEST_F(FormMainDocument, TheCaptionNamesTheDocumentAndStarsItsChanges) {
    // The untitled document starts starred as modified. A freshly opened file has no star, and a
    // drag of a joint brings the star back.
    const auto Caption = [this] { return Form->windowTitle().toStdString(); };
    EXPECT_EQ(Caption(), "KOPLAR für Windows - Unbenannt1.kxw*");
    Form->OpenFile(FourBar("four-bar.kxw"));
    EXPECT_EQ(Caption(), "KOPLAR für Windows - four-bar.kxw");

    // A drag of joint B with the mouse.
    const TJoint* B = Model().Joints().Items(3);
    const TPoint From = Form->MMSurface1().MMToPixel(TMMPoint{B->X(), B->Y()}, true);
    const QPoint Start(From.X, From.Y);
    const QPoint End = Start + QPoint(30, 20);
    QWidget* Area = Form->DrawArea();
    QTest::mousePress(Area, Qt::LeftButton, {}, Start);
    // The move is sent as a hand-built event with the left button held, so the canvas sees a drag,
    // 30 pixels right and 20 down, between press and release.
    QMouseEvent Move(QEvent::MouseMove, End, Area->mapToGlobal(End), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(Area, &Move);
    QTest::mouseRelease(Area, Qt::LeftButton, {}, End);
    ASSERT_NE(Model().Joints().Items(3)->X(), 63.2970585408);
    EXPECT_EQ(Caption(), "KOPLAR für Windows - four-bar.kxw*");
}

// The status bar asks whether the document is modified at every mouse move over the canvas; the
// model is serialised for that only after it changed.
TEST_F(FormMainDocument, AMouseMoveTakesTheChecksumOnlyAfterAChange) {
    Form->OpenFile(FourBar("four-bar.kxw"));
    const TFileManager& Manager = *Form->FileManager();
    QWidget* Area = Form->DrawArea();
    // Every move is at height 40 on the canvas, changing only x.
    const auto MoveTo = [Area](int X) { QTest::mouseMove(Area, QPoint(X, 40)); };
    const auto Caption = [this] { return Form->windowTitle().toStdString(); };
    MoveTo(20);
    // The count is read after the first move, so whatever that move took is left out of the
    // comparison.
    const int Taken = Manager.ChecksumsTaken();
    // Five moves, at 30, 40, 50, 60 and 70, take no checksum while nothing has changed.
    for (int X = 30; X < 80; X += 10)
        MoveTo(X);
    EXPECT_EQ(Form->Gear()->MousePos().X, 70);
    EXPECT_EQ(Manager.ChecksumsTaken(), Taken);
    EXPECT_EQ(Caption(), "KOPLAR für Windows - four-bar.kxw");

    // As a property dialog writes into the part, without a command of the window.
    Model().Joints().Items(3)->SetIdentifier("B2");
    // The first move after the change takes one checksum, and the caption gains its star.
    MoveTo(80);
    EXPECT_EQ(Manager.ChecksumsTaken(), Taken + 1);
    EXPECT_EQ(Caption(), "KOPLAR für Windows - four-bar.kxw*");
}

// Whatever the user does, the file saved opens again: a drag far out in a view zoomed out to far
// beyond the bounds of a mechanism stops at the bound, and a model beyond them is not saved, with
// the reason, before anything is written.
TEST_F(FormMainDocument, WhatTheProgramSavesItOpensAgain) {
    const std::string File = FourBar("weit.kxw");
    Form->OpenFile(File);
    // In a view 2e11 mm across, each pixel spans far more than the bound, so the 150-pixel drag
    // would carry B well past 1e9. It stops at (1e9, 1e9), and that file saves and opens again
    // without a message.
    Form->MMSurface1().ZoomToMMRect(-1e11, 1e11, -1e11, 1e11);
    TJoint* B = Model().Joints().Items(3);
    const TPoint From = Form->MMSurface1().MMToPixel(B->Position(), true);
    QWidget* Area = Form->DrawArea();
    const QPoint Start(From.X, From.Y);
    const QPoint End = Start + QPoint(150, -150);
    QTest::mousePress(Area, Qt::LeftButton, {}, Start);
    QMouseEvent Move(QEvent::MouseMove, End, Area->mapToGlobal(End), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(Area, &Move);
    QTest::mouseRelease(Area, Qt::LeftButton, {}, End);
    ASSERT_EQ(B->X(), 1e9);
    ASSERT_EQ(B->Y(), 1e9);
    ASSERT_TRUE(Form->SaveFile());
    Form->Action("aFileNew")->trigger();
    Form->OpenFile(File);
    EXPECT_TRUE(AskedTexts().empty());
    ASSERT_EQ(JointCount(), 4);
    EXPECT_EQ(Model().Joints().Items(3)->X(), 1e9);

    // The file as saved is kept, to show that the refused save writes nothing.
    const std::string Saved = ReadFileText(File);
    Model().Joints().Items(3)->SetX(-2e9); // as no command does
    EXPECT_FALSE(Form->SaveFile());
    // The message numbers joints from one: Items(3) is joint 4.
    EXPECT_EQ(AskedTexts(),
              TTexts{"Die Datei konnte nicht gespeichert werden.\r\nDas Gelenk 4 liegt außerhalb "
                     "des zulässigen Bereichs von ±1000000000 mm."});
    EXPECT_EQ(ReadFileText(File), Saved);
    EXPECT_TRUE(Form->FileManager()->IsModified());
}

// A long open shows the wait cursor and says in the status bar what it does, until it is done; a
// message it brings up meets both.
TEST_F(FormMainDocument, OpeningShowsThatTheWindowIsBusy) {
    // The file is cut off inside its joints, so opening it brings up a message while the open is
    // still under way.
    const std::string Broken = Scratch.File("kaputt.kxw");
    std::ofstream(Broken) << "<data><joints>";
    Platform.ScriptedFileDialogs().Answers.push_back(Broken);
    std::optional<Qt::CursorShape> Cursor;
    std::string Panel;
    // OnAsk runs when the message box is asked. It records the override cursor, if any, and the
    // text of status panel 4 at that moment.
    Platform.Scripted().OnAsk = [&] {
        if (const QCursor* C = QGuiApplication::overrideCursor())
            Cursor = C->shape();
        Panel = Form->StatusPanel(4)->text().toStdString();
    };
    Form->Action("aFileOpen")->trigger();
    ASSERT_EQ(Platform.Scripted().Asked.size(), 1u);
    EXPECT_EQ(Cursor, Qt::WaitCursor);
    EXPECT_EQ(Panel, "Datei wird geöffnet …");
    // Once the open is over, the override cursor is gone and the panel shows edit mode again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Form->StatusPanel(4)->text().toStdString(), "Editiermodus");
    // Entering animation mode gives both back as well.
    Form->Action("aAnimate")->trigger();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_NE(Form->StatusPanel(4)->text().toStdString(), "Animation wird vorbereitet …");
}

// The window saving, and what it showed while the save went on.
const TFormMain* SavingForm = nullptr;
// The save-step watcher below is given a lambda with no captures, and later nullptr, so what it
// records lives here at namespace scope.
std::optional<Qt::CursorShape> CursorWhileSaving;
std::string PanelWhileSaving;

// A save, which may wait for another program's save of the file, shows the window busy too.
TEST_F(FormMainDocument, SavingShowsThatTheWindowIsBusy) {
    const std::string File = Scratch.File("Getriebe.kxw");
    Platform.ScriptedFileDialogs().Answers.push_back(File);
    // Save as comes first and names the document Getriebe.kxw from the single queued dialog
    // answer, so the second pass saves under that name without a dialog.
    SavingForm = Form.get();
    const std::pair<const char*, std::function<void()>> Saves[] = {
        {"save as", [&] { Form->Action("aFileSaveAs")->trigger(); }},
        {"save an unchanged document", [&] { Form->SaveFile(); }}};
    for (const auto& [Name, Save] : Saves) {
        SCOPED_TRACE(Name);
        // Reset on every pass, so the second save cannot inherit what the first recorded.
        CursorWhileSaving.reset();
        PanelWhileSaving.clear();
        // The watcher is called at each save step and records the cursor and panel there. It is
        // removed again with nullptr before the checks.
        WatchSaveSteps([](TSaveStep) {
            if (const QCursor* C = QGuiApplication::overrideCursor())
                CursorWhileSaving = C->shape();
            PanelWhileSaving = SavingForm->StatusPanel(4)->text().toStdString();
        });
        Save();
        WatchSaveSteps(nullptr);
        // The file has content after each save, and afterwards the cursor and panel are restored
        // just as after opening.
        EXPECT_FALSE(ReadFileText(File).empty());
        EXPECT_EQ(CursorWhileSaving, Qt::WaitCursor);
        EXPECT_EQ(PanelWhileSaving, "Datei wird gespeichert …");
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Form->StatusPanel(4)->text().toStdString(), "Editiermodus");
    }
}

} // namespace

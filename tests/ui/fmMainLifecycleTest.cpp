// The main window's life: its first showing, the start window, closing with the settings it
// stores then, and the box for errors that no command handled.
#include "MainWindowRig.h"
#include "support/QtSurfaceRig.h"
#include "ui/AppWindows.h"
#include "ui/ModalSeam.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The exact text the error box must show for the message "kaputt", with its CR LF breaks; the
// error tests compare the asked texts against it whole.
const char* const ErrorText = "In der Anwendung ist ein Fehler aufgetreten.\r\n\r\nMeldung: "
                              "'kaputt'\r\n\r\nSoll das Programm beendet werden?";

// Google Test builds a new fixture for each test, so each test starts with its own window,
// settings and scripted platform from the rig.
class FormMainLifecycle : public ::testing::Test, protected TMainWindowRig {
protected:
    // Finds the Help menu's start window item by its object name; findChild gives null if no
    // action has that name.
    QAction* StartWindowItem() const {
        return Form->findChild<QAction*>(QStringLiteral("Startbildschirm1"));
    }
    // The settings file as read by a new store.
    std::unique_ptr<TPreferences> StoredSettings() const {
        auto Stored = std::make_unique<TPreferences>();
        // The window's place has no defaults: its items are made before they are read.
        for (const char* Name : {"Left", "Top", "Width", "Height"})
            Stored->SetValue("Window", Name, -1);
        Stored->LoadFromFile(SettingsFile());
        return Stored;
    }
};

// Showing, hiding and showing again runs the start once: one start window, initialization over,
// and with StartMaximized off the window is not maximized.
TEST_F(FormMainLifecycle, TheStartHappensAtTheFirstShowingOnly) {
    Settings.Prefs().SetValue("Program", "StartMaximized", false);
    Form->show();
    Form->hide();
    Form->show();
    EXPECT_EQ(StartWindowShown, 1);
    EXPECT_FALSE(Form->Initializing());
    EXPECT_FALSE(Form->isMaximized());
}

// With the splash setting off no start window appears, but the rest of the start still runs, so
// the window is maximized under the settings otherwise left as the rig set them.
TEST_F(FormMainLifecycle, TheStartWindowShowsOnlyWhenTheSettingsAskForIt) {
    Settings.Prefs().SetValue("Program", "ShowSplashScreen", false);
    Form->show();
    EXPECT_EQ(StartWindowShown, 0);
    EXPECT_TRUE(Form->isMaximized());
}

TEST_F(FormMainLifecycle, LeavingTheStartWindowWithoutStartingEndsTheProgramFromTheLoop) {
    // Makes the rig's start window end without starting. The close is posted, so the window is
    // still visible right after show and only goes once the event loop runs, writing the settings
    // as it closes.
    StartWindowEnds = true;
    Form->show();
    EXPECT_TRUE(Form->isVisible()); // not from inside the show
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Form->Closing());
    EXPECT_TRUE(SettingsWritten());
}

// The count of three is the first showing plus one trigger per pass. Ending from this item closes
// the window at once, not from the loop.
TEST_F(FormMainLifecycle, TheHelpMenuShowsTheStartWindowAgain) {
    Form->show();
    for (bool Ends : {false, true}) {
        SCOPED_TRACE(Ends);
        StartWindowEnds = Ends;
        StartWindowItem()->trigger();
        EXPECT_EQ(Form->isVisible(), !Ends);
    }
    EXPECT_EQ(StartWindowShown, 3);
}

// Only the file that exists survives the first showing. Its menu text is the number, a colon, two
// spaces and the full path.
TEST_F(FormMainLifecycle, TheFirstShowingListsTheStoredRecentFilesThatStillExist) {
    const std::string Kept = FourBar("kept.kxw");
    TRecentFiles Stored;
    Stored.SetNumFiles(10);
    Stored.AddFile(Scratch.File("gone.kxw"));
    Stored.AddFile(Kept);
    Settings.Prefs().SaveRecentFiles(Stored);

    Form->show();
    EXPECT_EQ(RecentNames(), TTexts{"kept.kxw"});
    ASSERT_EQ(RecentMenu()->actions().size(), 1);
    EXPECT_EQ(RecentMenu()->actions()[0]->text().toStdString(), "1:  " + Kept);
}

// An unmodified document closes without a question. The stored place is the frame geometry, and
// the recent list holds only the file just opened.
TEST_F(FormMainLifecycle, AnAgreedCloseStoresThePlaceAndTheRecentFiles) {
    Form->show();
    Form->OpenFile(FourBar("last.kxw"));
    const QRect Frame = Form->frameGeometry();
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(AskedTexts().empty()); // not modified: nothing to ask

    const auto Stored = StoredSettings();
    EXPECT_EQ(Stored->GetInteger("Window", "Left"), Frame.x());
    EXPECT_EQ(Stored->GetInteger("Window", "Top"), Frame.y());
    EXPECT_EQ(Stored->GetInteger("Window", "Width"), Frame.width());
    EXPECT_EQ(Stored->GetInteger("Window", "Height"), Frame.height());
    TRecentFiles Recent;
    Recent.SetNumFiles(10);
    Stored->LoadRecentFiles(Recent);
    EXPECT_EQ(Recent.Files(), std::vector<std::string>{Scratch.File("last.kxw")});
}

// Escape and the close box of the real prompt both keep the window open, unsaved.
TEST_F(FormMainLifecycle, EscapeAndTheCloseBoxOfThePromptAbortTheClose) {
    Form->show();
    DrawBar();
    // Real message boxes replace the scripted answers here, so the prompt can be left by key or by
    // its close box.
    TInstalledQtPlatform QtBoxes;
    for (bool EscapeKey : {true, false}) {
        SCOPED_TRACE(EscapeKey);
        std::string Shown;
        // The timer fires inside the prompt's modal loop, since close() blocks there. It records
        // the text and dismisses the box either way.
        QTimer::singleShot(0, [&] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(Box, nullptr);
            Shown = Box->text().toStdString();
            if (EscapeKey)
                QTest::keyClick(Box, Qt::Key_Escape);
            else
                Box->close();
        });
        EXPECT_FALSE(Form->close());
        EXPECT_EQ(Shown, "Änderungen in Unbenannt1.kxw speichern?");
        EXPECT_TRUE(Form->isVisible());
        EXPECT_FALSE(Form->Closing());
        EXPECT_FALSE(SettingsWritten());
    }
}

// The first error posts a box and a second one arriving meanwhile is only logged. No keeps the
// window, and Yes closes it on the next pass of the loop.
TEST_F(FormMainLifecycle, AnErrorIsShownFromTheLoopOneBoxAtATime) {
    Form->show();
    for (TModalResult Answer : {TModalResult::mrNo, TModalResult::mrYes}) {
        SCOPED_TRACE(static_cast<int>(Answer));
        Platform.Scripted().Asked.clear();
        Platform.Scripted().Answers = {Answer};
        Form->ApplicationException("kaputt");
        Form->ApplicationException("noch einer"); // while the first is due: only logged
        EXPECT_TRUE(AskedTexts().empty());
        QCoreApplication::processEvents();
        EXPECT_EQ(AskedTexts(), TTexts{ErrorText});
        EXPECT_EQ(Platform.Scripted().Asked[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Platform.Scripted().Asked[0].Buttons, TMsgDlgButtons(mbYes | mbNo));
        // The second pass runs the close that a Yes started.
        QCoreApplication::processEvents();
        EXPECT_EQ(Form->isVisible(), Answer == TModalResult::mrNo);
    }
}

// Yes to the error starts a close that still asks to save the drawn bar. Abort there cancels it,
// so the window stays open and the settings are unwritten.
TEST_F(FormMainLifecycle, YesToAnErrorStillAsksToSaveAndAbortKeepsTheProgram) {
    Form->show();
    DrawBar();
    Platform.Scripted().Answers = {TModalResult::mrYes, TModalResult::mrAbort};
    Form->ApplicationException("kaputt");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(AskedTexts(), (TTexts{ErrorText, "Änderungen in Unbenannt1.kxw speichern?"}));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(SettingsWritten());
}

// A real TAppWindows starts here without the fixture. An exception thrown from a timer slot inside
// the loop reaches the same error box, and No keeps the window.
TEST(FormMainErrors, AnExceptionThatAnEventLetThroughReachesTheBox) {
    TMainWindowRig Rig; // the platform and the settings
    // Answers the start window's dialog with Accepted so that the start goes on without blocking.
    TScopedModalRunner StartWindow([](QDialog&) { return int(QDialog::Accepted); });
    TAppWindows Windows(QtTestApp(), {"koplar"});
    Windows.FormMain().show();
    Rig.Platform.Scripted().Answers = {TModalResult::mrNo};
    QTimer::singleShot(0, [] { throw std::runtime_error("kaputt"); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Rig.AskedTexts(), TTexts{ErrorText});
    EXPECT_TRUE(Windows.FormMain().isVisible());
}

} // namespace

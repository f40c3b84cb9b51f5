// The dialogs that open in the middle of the screen do so on the screen the main window is on,
// every time they open, wherever they were before.
#include "support/DenseScreens.h"
#include "support/FakePlatform.h"
#include "support/PreferencesFixture.h"
#include "support/QtTestApp.h"
#include "support/ScratchDir.h"
#include "ui/AppWindows.h"
#include "ui/ModalSeam.h"
#include "ui/fmMain.h"

#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Fixture members are built in declaration order, so the application, platform, scratch directory,
// preferences and modal runner all exist before the windows are created. The runner's function
// answers any dialog it is given with Rejected and never shows it.
class WindowsOnDenseScreen : public ::testing::Test {
protected:
    // Runs after every member is built, so the preferences are read from the scratch file only
    // once the windows already exist; showing the main window afterwards gives it a screen to be
    // measured against.
    WindowsOnDenseScreen() {
        Settings.Prefs().LoadFromFile(Scratch.File("settings.xml"));
        Windows.FormMain().show();
    }

    QApplication& App = QtTestApp();
    TFakePlatform Platform;
    TScratchDir Scratch;
    TPreferencesFixture Settings;
    TScopedModalRunner Runner{[](QDialog&) { return int(QDialog::Rejected); }};
    TAppWindows Windows{QtTestApp(), {"koplar"}};
};

TEST_F(WindowsOnDenseScreen, DialogsOpenInTheMiddleOfTheMainWindowsScreen) {
    const char* const Dialogs[] = {"FormJointEdit",    "FormLinkEdit",  "FormSelLink",
                                   "FormPrintOptions", "FormAbout_New", "FormOptions"};
    TFormMain& Main = Windows.FormMain();
    // Two passes: the primary screen and the screen ScreenOfRatio(1.5) returns. A null from either
    // stops the test rather than moving onto nothing.
    for (QScreen* Screen : {QGuiApplication::primaryScreen(), ScreenOfRatio(1.5)}) {
        ASSERT_NE(Screen, nullptr);
        SCOPED_TRACE(Screen->name().toStdString());
        MoveToScreen(Main, Screen, QSize(700, 500));
        // Confirms the move took effect; otherwise the expected middle would belong to a screen
        // the main window is not on.
        ASSERT_EQ(Main.screen(), Screen);
        // The available geometry leaves out areas the platform reserves, so this is the middle a
        // centred dialog can actually reach.
        const QPoint Middle = Screen->availableGeometry().center();
        for (const char* Name : Dialogs) {
            SCOPED_TRACE(Name);
            auto* Dialog = Main.findChild<QDialog*>(QString::fromLatin1(Name));
            ASSERT_NE(Dialog, nullptr);
            // Left elsewhere, on the other screen, before it opens again.
            Dialog->move(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(5, 7));
            // Each dialog opens twice and is shifted by (40, 30) in between, so the second opening
            // also starts off centre. A tolerance of 1 pixel allows for halving an odd frame size.
            for (int Time = 0; Time < 2; ++Time) {
                Dialog->show();
                // Lets the show and any placement it triggers be processed before the frame
                // geometry is read.
                QCoreApplication::processEvents();
                const QPoint Centre = Dialog->frameGeometry().center();
                EXPECT_LE(std::abs(Centre.x() - Middle.x()), 1) << "opening " << Time;
                EXPECT_LE(std::abs(Centre.y() - Middle.y()), 1) << "opening " << Time;
                Dialog->hide();
                Dialog->move(Dialog->pos() + QPoint(40, 30));
            }
        }
    }
}

} // namespace

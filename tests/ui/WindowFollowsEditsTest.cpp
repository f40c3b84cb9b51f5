// After every command of the main window, every property dialog and every edit in the tree, the
// caption's "*" and "Speichern" tell whether the document differs from its file, whatever the
// edit told the window itself.
#include "files/uFileManager.h"
#include "gear/uDrive.h"
#include "gear/uGear.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "support/FakePlatform.h"
#include "support/PreferencesFixture.h"
#include "support/QtTestApp.h"
#include "support/ScratchDir.h"
#include "ui/AppWindows.h"
#include "ui/ModalSeam.h"
#include "ui/fmMain.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

// What a case leaves the document as; Either where the file does not hold what it changed.
enum class TAfter { Saved, Modified, Either };

using TAnswer = std::function<int(QDialog&)>;

// Rejecting is the default answer, so a command that opens a dialog changes nothing unless its
// case gives another answer.
int Reject(QDialog&) {
    return QDialog::Rejected;
}

// Types Text into the dialog's field of that name and presses the button of that caption.
TAnswer TypeAndPress(const char* Field, const char* Text, const char* Button) {
    // The field is found by object name and all of its text is selected, so the typed text
    // replaces it. Every push button with the given caption is clicked. A missing field fails the
    // test, but the buttons are still pressed and the dialog's result is returned.
    return [=](QDialog& Dialog) {
        Dialog.show();
        auto* Edit = Dialog.findChild<QLineEdit*>(QString::fromLatin1(Field));
        EXPECT_NE(Edit, nullptr) << Field;
        if (Edit) {
            Edit->selectAll();
            QTest::keyClicks(Edit, QString::fromUtf8(Text));
        }
        for (QPushButton* B : Dialog.findChildren<QPushButton*>())
            if (B->text() == QString::fromUtf8(Button))
                B->click();
        Dialog.hide();
        return Dialog.result();
    };
}

class WindowFollowsEdits : public ::testing::Test {
protected:
    WindowFollowsEdits() {
        // Preferences come from a file in the scratch directory.
        Settings.Prefs().LoadFromFile(Scratch.File("settings.xml"));
        Form().show();
    }
    TFormMain& Form() { return Windows.FormMain(); }
    TGearData& Model() { return Form().Gear()->GearData(); }
    QTreeWidget* Tree() { return Form().findChild<QTreeWidget*>(QStringLiteral("tvGearData")); }
    void Trigger(const char* Command) { Form().Action(Command)->trigger(); }

    // A fresh copy of the four-bar, opened in edit mode: saved, nothing selected.
    void OpenSaved() {
        Trigger("aEdit");
        const std::string Copy = Scratch.File("four-bar.kxw");
        // Copying over any earlier copy means each case starts from the unchanged test file, even
        // after an earlier case saved its own.
        std::filesystem::copy_file(std::string(KOPLAR_TEST_DATA_DIR) + "/files/four-bar.kxw", Copy,
                                   std::filesystem::copy_options::overwrite_existing);
        Form().OpenFile(Copy);
        ASSERT_FALSE(Form().IsModified());
    }
    TJoint* Joint(const std::string& Name) {
        for (TJoint* J : Model().Joints())
            if (J->Identifier() == Name)
                return J;
        // The failure is recorded and null is returned, so the case goes on and reports its other
        // checks too.
        ADD_FAILURE() << Name;
        return nullptr;
    }
    TCustomLink* Link(const std::string& Name) {
        for (TCustomLink* L : Model().Links())
            if (L->Identifier() == Name)
                return L;
        ADD_FAILURE() << Name;
        return nullptr;
    }
    std::function<void()> SelectJoint(const char* Name) {
        // The lookup happens when the closure runs, after OpenSaved has reopened the file. This
        // matters because the case table is built before any file is open, and pointers found then
        // would belong to another model.
        return [this, Name] { Model().SelectJoint(Joint(Name), false); };
    }
    std::function<void()> SelectLink(const char* Name) {
        return [this, Name] { Model().SelectLink(Link(Name), false); };
    }
    // The optional second command puts the animation into a state the tested command needs, such
    // as a running animation for Stop and Pause.
    std::function<void()> Animate(const char* ThenCommand = nullptr) {
        return [this, ThenCommand] {
            Trigger("aAnimate");
            if (ThenCommand)
                Trigger(ThenCommand);
        };
    }
    QTreeWidgetItem* NodeOf(const std::string& Text) {
        const QList<QTreeWidgetItem*> Found =
            Tree()->findItems(QString::fromStdString(Text), Qt::MatchExactly | Qt::MatchRecursive);
        // The search is exact and recursive; the first match wins, and null is returned when there
        // is none.
        return Found.isEmpty() ? nullptr : Found.front();
    }

    // The caption and "Speichern" against the document after Edit; and what the document became.
    // Before sets the scene, which is saved then: the file holds the selection too.
    void Expect(const std::string& Name, const std::function<void()>& Before,
                const std::function<void()>& Edit, TAfter After) {
        SCOPED_TRACE(Name);
        OpenSaved();
        // Before may select parts or change modes; if that marks the document modified, saving it
        // lets only Edit decide what follows.
        Before();
        if (Form().IsModified()) {
            ASSERT_TRUE(Form().SaveFile());
        }
        ASSERT_FALSE(Form().IsModified());
        Edit();
        const bool Modified = Form().IsModified();
        // The caption's trailing "*" and the Save action must each agree with IsModified, whatever
        // the edit reported.
        EXPECT_EQ(Form().windowTitle().endsWith(QLatin1Char('*')), Modified);
        EXPECT_EQ(Form().Action("aFileSave")->isEnabled(), Modified);
        // For Either cases only that agreement is checked, not which state the document ends in.
        if (After != TAfter::Either) {
            EXPECT_EQ(Modified, After == TAfter::Modified);
        }
    }

    QApplication& App = QtTestApp();
    TFakePlatform Platform;
    TScratchDir Scratch;
    TPreferencesFixture Settings;
    TAnswer Answer = Reject;
    TScopedModalRunner Runner{[this](QDialog& Dialog) { return Answer(Dialog); }};
    TAppWindows Windows{QtTestApp(), {"koplar"}};
};

TEST_F(WindowFollowsEdits, EveryCommandLeavesTheCaptionAndSaveTrue) {
    using enum TAfter;
    struct TCase {
        const char* Command;
        std::function<void()> Before;
        TAnswer Answer;
        TAfter After;
    };
    const std::function<void()> Nothing = [] {};
    const TCase Cases[] = {
        {"aAbout", Nothing, Reject, Saved},
        {"aEdit", Nothing, Reject, Saved},
        {"aAnimate", Nothing, Reject, Saved},
        {"aCreateLink", Nothing, Reject, Saved},
        {"aCreateSlider", Nothing, Reject, Saved},
        {"aCreateRackPoint", Nothing, Reject, Saved},
        {"aAddRotDrive", SelectJoint("B0"), TypeAndPress("eRotationAngle", "90", "OK"), Modified},
        {"aAddJoint", SelectLink("Koppel"), Reject, Modified},
        {"aFileNew", Nothing, Reject, Modified}, // an untitled mechanism has no file
        {"aFileOpen", Nothing, Reject, Saved},   // the file dialog is cancelled
        {"aFileSave", Nothing, Reject, Saved},
        {"aFileSaveAs", Nothing, Reject, Saved},
        {"aDelete", SelectLink("Koppel"), Reject, Modified},
        {"aSeperate", SelectJoint("A"), Reject, Modified},
        {"a2ndMotionPoint", SelectJoint("B"), Reject, Modified},
        {"aOriginInJoint", SelectJoint("B0"), Reject, Modified},
        {"aLinkCurves", SelectLink("Koppel"), Reject, Either},
        {"aZoomIn", Nothing, Reject, Saved},
        {"aZoomOut", Nothing, Reject, Saved},
        {"aZoomFit", Nothing, Reject, Saved},
        {"aAnimStart", Animate(), Reject, Saved},
        {"aAnimStop", Animate("aAnimStart"), Reject, Saved},
        {"aAnimPause", Animate("aAnimStart"), Reject, Saved},
        {"aAnimNext", Animate(), Reject, Saved},
        {"aAnimPrev", Animate(), Reject, Saved},
        {"aOptions", Nothing, Reject, Saved},
        {"aProperties", SelectLink("Koppel"), TypeAndPress("eLinkIdentifier", "Steg2", "OK"),
         Modified},
        {"aProperties", SelectJoint("A"), TypeAndPress("eJointIdentifier", "C", "OK"), Modified},
        {"aAddSlideDrive", Nothing, Reject, Saved},
        {"aRemoveLinkCurves", SelectLink("Koppel"), Reject, Either},
        {"aToggleCanMove", Nothing, Reject, Saved},
        {"aCenterView", Nothing, Reject, Saved},
        {"aShowGearDescription", Nothing, TypeAndPress("eAuthor", "Schmidt", "Speichern"),
         Modified},
        {"aPrint", Nothing, Reject, Saved},
        {"aShowFunc", Animate(), Reject, Saved},
        {"Drucken1", Nothing, Reject, Saved},
        {"Druckereinrichten1", Nothing, Reject, Saved},
    };
    // These end the program or leave it to the start window.
    std::set<std::string> Tried = {"aClose", "Startbildschirm1"};
    for (const TCase& C : Cases) {
        // Answer is set before each case because the runner reads it whenever a command opens a
        // dialog.
        Answer = C.Answer;
        Expect(
            C.Command, C.Before, [&] { Trigger(C.Command); }, C.After);
        // Tried collects every command exercised here; the loop below fails for any main command
        // without a case, so a new command must be added to the table.
        Tried.insert(C.Command);
    }
    for (const TCommand& Command : MainCommands())
        EXPECT_TRUE(Tried.count(Command.Name)) << Command.Name << " has no case";
}

TEST_F(WindowFollowsEdits, EveryEditInTheTreeLeavesTheCaptionAndSaveTrue) {
    // The Koppel link's node is found by the link's display text and made current, so F2 and
    // Delete act on it.
    const std::function<void()> OnKoppel = [&] {
        Tree()->setCurrentItem(NodeOf(Link("Koppel")->GetDisplayText()));
    };
    Expect(
        "rename", OnKoppel,
        [&] {
            QTest::keyClick(Tree(), Qt::Key_F2);
            QLineEdit* Editor = nullptr;
            // The editor that F2 opens is taken as the visible line edit inside the viewport.
            for (QLineEdit* E : Tree()->viewport()->findChildren<QLineEdit*>())
                if (E->isVisible())
                    Editor = E;
            ASSERT_NE(Editor, nullptr);
            QTest::keyClicks(Editor, QStringLiteral("Hebel"));
            QTest::keyClick(Editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view commits queued
        },
        TAfter::Modified);
    Expect(
        "delete", OnKoppel, [&] { QTest::keyClick(Tree(), Qt::Key_Delete); }, TAfter::Modified);
    // Half as many gear positions.
    Answer = [](QDialog& Dialog) {
        Dialog.show();
        auto* Intervals = Dialog.findChild<QSpinBox*>(QStringLiteral("seRotateIntervals"));
        EXPECT_NE(Intervals, nullptr);
        if (Intervals)
            Intervals->setValue(36);
        Dialog.accept();
        Dialog.hide();
        return Dialog.result();
    };
    QTreeWidgetItem* DriveNode = nullptr;
    Expect(
        "the drive's dialog",
        [&] {
            // The drive's node is expanded into view and scrolled to, so visualItemRect gives a
            // point that is really on screen.
            DriveNode = NodeOf(Model().Drives().Items(0)->GetDisplayText());
            ASSERT_NE(DriveNode, nullptr);
            Tree()->expandItem(DriveNode->parent());
            Tree()->scrollToItem(DriveNode);
            // The first click of the double click.
            QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                              Tree()->visualItemRect(DriveNode).center());
        },
        [&] {
            // The double click opens the drive's dialog, which the Answer above fills in and
            // accepts.
            QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {},
                               Tree()->visualItemRect(DriveNode).center());
        },
        TAfter::Modified);
}

} // namespace

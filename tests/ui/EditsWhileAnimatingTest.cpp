// Edits made in animation mode are edits of the document: the caption stars them, "Speichern" is
// offered, and every command that drops the mechanism asks first. The animated positions are not.
#include "files/uFileManager.h"
#include "gear/uGear.h"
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
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The two edits are renaming a link in the tree and setting the author in the
// mechanism-information dialog.
enum class TEdit { Rename, Author };
// These are the commands that replace or close the open document.
enum class TCommand { New, Open, Recent, Close };

class EditsWhileAnimating : public ::testing::Test {
protected:
    EditsWhileAnimating() {
        Settings.Prefs().LoadFromFile(Scratch.File("settings.xml"));
        // The test file is copied into the scratch directory, so anything the window saves lands
        // in that copy.
        std::filesystem::copy_file(std::string(KOPLAR_TEST_DATA_DIR) + "/files/four-bar.kxw", File);
        Form().show();
        Form().OpenFile(File);
        // Prompts raised while opening the file are dropped, so Asked() holds only those the tests
        // cause.
        Platform.Scripted().Asked.clear();
    }
    TFormMain& Form() { return Windows.FormMain(); }
    TGearData& Model() { return Form().Gear()->GearData(); }
    QTreeWidget* Tree() { return Form().findChild<QTreeWidget*>(QStringLiteral("tvGearData")); }
    // A caption ending in '*' marks unsaved changes.
    bool Starred() { return Form().windowTitle().endsWith('*'); }

    void Animate() {
        Form().Action("aAnimate")->trigger();
        ASSERT_TRUE(Form().Gear()->Animating());
        // Two steps move the joints away from their stored positions, so a later check that
        // nothing is starred shows that motion alone is no edit.
        Form().Gear()->Animator().Next();
        Form().Gear()->Animator().Next();
    }
    // F2 on the crank's node, a new name and Return.
    void RenameInTree() {
        // Root 0 is the "Glieder" root, and its child 1 is taken as the crank.
        QTreeWidgetItem* Links = Tree()->topLevelItem(0);
        Tree()->setCurrentItem(Links->child(1));
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_F2);
        // The in-place editor is a QLineEdit inside the viewport; the last visible one is the
        // active editor.
        QLineEdit* Edit = nullptr;
        for (QLineEdit* E : Tree()->viewport()->findChildren<QLineEdit*>())
            if (E->isVisible())
                Edit = E;
        ASSERT_NE(Edit, nullptr);
        Edit->setText(QStringLiteral("Kurbel neu"));
        // Return commits the name, and processing events lets the commit reach the model before
        // the test goes on.
        QTest::keyClick(Edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void Edit(TEdit Kind) {
        if (Kind == TEdit::Rename)
            RenameInTree();
        else if (Kind == TEdit::Author)
            Form().Action("aShowGearDescription")->trigger();
    }
    void Run(TCommand Command) {
        switch (Command) {
        case TCommand::New:
            Form().Action("aFileNew")->trigger();
            break;
        case TCommand::Open:
            // The scripted file dialog answers with the same file, so only the save prompt can
            // stop the command.
            Platform.ScriptedFileDialogs().Answers = {File};
            Form().Action("aFileOpen")->trigger();
            break;
        case TCommand::Recent:
            // The first recent entry is the file just opened.
            Form().findChild<QMenu*>(QStringLiteral("RecentFiles1"))->actions().front()->trigger();
            break;
        case TCommand::Close:
            Form().close();
            break;
        }
    }
    std::vector<std::string> Asked() {
        std::vector<std::string> Texts;
        // These are the texts of the message boxes raised through the fake platform, in the order
        // they were shown.
        for (const TAskedMessage& M : Platform.Scripted().Asked)
            Texts.push_back(M.Text);
        return Texts;
    }

    QApplication& App = QtTestApp();
    TFakePlatform Platform;
    TScratchDir Scratch;
    TPreferencesFixture Settings;
    std::string File = Scratch.File("four-bar.kxw");
    QString Author = QStringLiteral("Zweite Hand");
    // The mechanism information is given the author and saved; every other window is closed.
    TScopedModalRunner Runner{[this](QDialog& Dialog) {
        // Only the information dialog is filled in; every other window is rejected as if it had
        // been closed at once.
        if (Dialog.windowTitle() != QStringLiteral("Informationen zum Getriebe"))
            return int(QDialog::Rejected);
        // The first QLineEdit is taken as the author field.
        Dialog.findChild<QLineEdit*>()->setText(Author);
        for (QPushButton* Button : Dialog.findChildren<QPushButton*>())
            if (Button->text() == QStringLiteral("Speichern"))
                Button->click();
        // The dialog's own result is passed back, so whatever the "Speichern" button set is what
        // the caller sees.
        return Dialog.result();
    }};
    TAppWindows Windows{QtTestApp(), {"koplar"}};
};

TEST_F(EditsWhileAnimating, AnEditCountsAndEveryCommandThatDropsTheMechanismAsks) {
    const char* const Prompt = "Änderungen in four-bar.kxw speichern?";
    for (TEdit Kind : {TEdit::Rename, TEdit::Author})
        for (TCommand Command :
             {TCommand::New, TCommand::Open, TCommand::Recent, TCommand::Close}) {
            // The trace names the pair as Kind*10+Command; for example, Author with Recent gives
            // 1*10+2 = 12.
            SCOPED_TRACE(int(Kind) * 10 + int(Command));
            // The file is reopened each round, because the aborted command of the round before
            // left its edit in place.
            Form().OpenFile(File);
            Animate();
            ASSERT_FALSE(Starred()) << "moving joints is no edit";
            Edit(Kind);
            EXPECT_TRUE(Starred());
            EXPECT_TRUE(Form().Action("aFileSave")->isEnabled());
            Platform.Scripted().Asked.clear();
            // Answering the save prompt with mrAbort cancels the command. The window must then
            // stay open on the same document, with the edit kept.
            Platform.Scripted().Answers = {TModalResult::mrAbort};
            Run(Command);
            EXPECT_EQ(Asked(), std::vector<std::string>{Prompt});
            EXPECT_TRUE(Form().isVisible());
            EXPECT_EQ(Form().FileManager()->GetDisplayName(), "four-bar.kxw");
            bool Renamed = false;
            for (const TCustomLink* L : Model().Links())
                Renamed = Renamed || L->Identifier() == "Kurbel neu";
            EXPECT_EQ(Renamed, Kind == TEdit::Rename) << "the edit is still there";
            EXPECT_EQ(Model().GearInfo().Author() == "Zweite Hand", Kind == TEdit::Author);
        }
}

TEST_F(EditsWhileAnimating, AnimatingAloneAsksNothing) {
    // The author is set to the one already stored, so saving the dialog changes nothing.
    Author = QString::fromStdString(Model().GearInfo().Author());
    Animate();
    Form().Action("aShowGearDescription")->trigger(); // saved without a change
    // A refresh after the save must not star the caption either.
    Model().DataChanged();
    EXPECT_FALSE(Starred());
    EXPECT_FALSE(Form().Action("aFileSave")->isEnabled());
    // Opening the file again must ask nothing, since the document holds no edit.
    Platform.ScriptedFileDialogs().Answers = {File};
    Form().Action("aFileOpen")->trigger();
    EXPECT_TRUE(Asked().empty());
}

} // namespace

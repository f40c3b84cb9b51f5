// The mechanism information dialog: line breaks of the description, the file times and version,
// and what "Speichern" and "Schliessen" do to the model and the document.
#include "files/uFileManager.h"
#include "support/MechanismRigs.h"
#include "support/QtTestApp.h"
#include "support/ScratchDir.h"
#include "ui/ModalSeam.h"
#include "ui/fmGearDesc.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each case runs the memo through EncodeLineBreaks into the one-line stored form, then runs the
// stored form back through DecodeLineBreaks. CR LF and a lone CR both become one escape, so
// "a\r\nb\r\n" stores as "a\\nb\\n" and shows as "a\nb\n" with no CR left. A backslash-n typed by
// hand already looks like the escape, so it is stored unchanged and comes back as a real line
// break.
TEST(GearDescription, LineBreaksBetweenTheStoreAndTheMemo) {
    const struct {
        const char* Name;
        std::string Memo;   // as typed or handed in
        std::string Stored; // one line
        std::string Shown;  // the memo's text after storing
    } Cases[] = {
        {"two lines", "a\nb", "a\\nb", "a\nb"},
        {"CR LF", "a\r\nb\r\n", "a\\nb\\n", "a\nb\n"},
        {"lone CR", "a\rb", "a\\nb", "a\nb"},
        {"typed backslash-n", "x\\ny", "x\\ny", "x\ny"},
        {"empty", "", "", ""},
        {"empty lines", "\n\n", "\\n\\n", "\n\n"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(EncodeLineBreaks(C.Memo), C.Stored);
        EXPECT_EQ(DecodeLineBreaks(C.Stored), C.Shown);
    }
}

class GearDescriptionForm : public ::testing::Test {
protected:
    GearDescriptionForm() {
        // The German locale is set before the dialog is built, and the destructor puts back the C
        // locale so later tests do not see it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Rig.Joint(0, 0);
        Rig.D().GearInfo().SetAuthor("Müller");
        Rig.D().GearInfo().SetDescription("Kurbel\\nSchwinge");
        // Saving here means any later IsModified can only come from the dialog.
        EXPECT_TRUE(Manager.SaveAs(Dir.File("Kurbel.kxw"))); // saved: not modified
    }
    ~GearDescriptionForm() override { QLocale::setDefault(QLocale::c()); }
    // Shows the dialog for the model and lets Act answer it.
    void Run(const std::function<void(TFormGearDescription&)>& Act) {
        // The runner hands the modal dialog to this lambda, which shows it, lets Act work on the
        // form and returns the result the pressed button left.
        TScopedModalRunner Answer([&](QDialog& D) {
            D.show();
            Act(Form);
            return D.result();
        });
        // Execute reads the model's gear information and File, so a test may replace File before
        // calling Run.
        Form.Execute(Rig.D().GearInfo(), File);
    }

    QApplication& App = QtTestApp();
    TScratchDir Dir;
    TModelRig Rig;
    TFileManager Manager{Rig.D()};
    // The version, then two day counts whose fraction is the time of day. As the next test
    // expects, 45356.5 shows as 05.03.24 12:00:00, and 45357.0, having no fraction, as 06.03.24
    // alone.
    TFileInfo File{3, 45356.5, 45357.0};
    TFormGearDescription Form;
};

// The dates are German whatever the locale.
TEST_F(GearDescriptionForm, ShowsTheModelAndTheFileInformation) {
    for (const QLocale& Locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c(),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(Locale.name().toStdString());
        // Only the default locale changes; the expected texts stay the same for every locale.
        QLocale::setDefault(Locale);
        Run([](TFormGearDescription& F) {
            EXPECT_EQ(F.windowTitle(), "Informationen zum Getriebe");
            EXPECT_EQ(F.eAuthor()->text(), "Müller");
            EXPECT_EQ(F.mDescription()->toPlainText(), "Kurbel\nSchwinge");
            EXPECT_EQ(F.eCreateTime()->text(), "05.03.24 12:00:00");
            EXPECT_EQ(F.eModifiedTime()->text(), "06.03.24"); // midnight: no time
            EXPECT_EQ(F.eFileVersion()->text(), "3");
            EXPECT_FALSE(F.eCreateTime()->isEnabled());
            F.bbtenClose()->click();
        });
    }
}

TEST_F(GearDescriptionForm, UnknownTimesAndVersionAreEmpty) {
    // A version of -1 and zero times leave each of the three fields empty.
    File = TFileInfo{-1, 0, 0};
    Run([](TFormGearDescription& F) {
        EXPECT_EQ(F.eCreateTime()->text(), "");
        EXPECT_EQ(F.eModifiedTime()->text(), "");
        EXPECT_EQ(F.eFileVersion()->text(), "");
        F.bbtenClose()->click();
    });
}

TEST_F(GearDescriptionForm, SaveStoresAndMakesTheDocumentModified) {
    ASSERT_FALSE(Manager.IsModified());
    Run([](TFormGearDescription& F) {
        F.eAuthor()->setText("Schmidt");
        F.mDescription()->setPlainText("eins\nzwei");
        QTest::mouseClick(F.bbtnSave(), Qt::LeftButton);
    });
    // Saving accepts the dialog and writes the author and the re-encoded description into the
    // model.
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_EQ(Rig.D().GearInfo().Author(), "Schmidt");
    EXPECT_EQ(Rig.D().GearInfo().Description(), "eins\\nzwei");
    // The dialog's change marks the document modified, although the constructor had just saved it.
    EXPECT_TRUE(Manager.IsModified());
}

// A keyboard user reaches "Speichern" from the description; Tab types nothing into it.
TEST_F(GearDescriptionForm, TabMovesFromTheDescriptionToSave) {
    Run([](TFormGearDescription& F) {
        F.activateWindow();
        F.mDescription()->setFocus();
        // Ctrl+End puts the cursor at the end, so a tab typed into the memo would show up in its
        // text.
        QTest::keyClick(F.mDescription(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(F.mDescription(), Qt::Key_Tab);
        EXPECT_EQ(F.mDescription()->toPlainText(), "Kurbel\nSchwinge");
        EXPECT_EQ(F.focusWidget(), F.bbtnSave());
        // Space presses the focused button; nothing was typed, so the stored description keeps its
        // old value.
        QTest::keyClick(F.bbtnSave(), Qt::Key_Space);
    });
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_EQ(Rig.D().GearInfo().Description(), "Kurbel\\nSchwinge");
}

TEST_F(GearDescriptionForm, CloseDiscardsWhatWasTyped) {
    Run([](TFormGearDescription& F) {
        F.eAuthor()->setText("Schmidt");
        F.mDescription()->setPlainText("anders");
        // Closing rejects the dialog, so the model keeps its saved values and the manager stays
        // unmodified.
        QTest::mouseClick(F.bbtenClose(), Qt::LeftButton);
    });
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    EXPECT_EQ(Rig.D().GearInfo().Author(), "Müller");
    EXPECT_EQ(Rig.D().GearInfo().Description(), "Kurbel\\nSchwinge");
    EXPECT_FALSE(Manager.IsModified());
}

} // namespace

// The drive dialog as users meet it: what it shows of a drive, what OK writes, what it refuses,
// the questions at a switch between "Linear" and "Tabelle", and the fill of table rows.
#include "ui/fmDriveEdit.h"

#include "gear/uGearLimits.h"
#include "support/FakePlatform.h"
#include "support/MechanismRigs.h"
#include "support/QtTestApp.h"
#include "ui/GuardedTabs.h"
#include "ui/ModalSeam.h"
#include "ui/fmDriveEditValues.h"
#include "ui/fmSelFill.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Angles are held in radians; multiplying degrees by Deg converts them, e.g. 30 * Deg is Pi / 6.
constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180.0;
using TTexts = std::vector<std::string>;

// The message texts below are compared exactly, including the "\n\r" line breaks.
const char* const SameLink =
    "Der Antrieb muss sich zwischen 2 unterschiedlichen Gliedern befinden.";
const char* const NoFrame =
    "Es sind nur Antriebe in Gestellpunkten möglich.\n\rBitte korrigieren Sie das.";
const char* const LeaveLinear =
    "Sie haben Änderungen vorgenommen.\n\rSollen diese Änderungen übernommen werden?";
const char* const LeaveTable = "Wenn Sie zu \"Linear\" wechseln gehen die selbst festgelegten "
                               "Daten aus der Tabelle verloren.\n\rWollen Sie fortfahren?";

// Builds the refusal for the named input, e.g. BadInput("den Winkel") for an unreadable angle.
std::string BadInput(const std::string& What) {
    return "Die Eingabe für " + What + " ist nicht zulässig.\n\rBitte korrigieren Sie das!";
}

// Everything of a drive that the dialog may write.
struct TDriveState {
    // Compared with the defaulted ==, so values must match exactly and links by pointer identity;
    // this lets a test prove that a refusal or a cancel wrote nothing.
    std::vector<double> Values;
    int Intervals;
    bool IsLinear;
    TCustomLink* Link0;
    TCustomLink* Link1;
    bool operator==(const TDriveState&) const = default;
};

void ExpectValues(const std::vector<double>& Actual, const std::vector<double>& Expected) {
    // ASSERT stops the helper on a length mismatch, so the loop never indexes past the shorter
    // vector.
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I)
        EXPECT_NEAR(Actual[I], Expected[I], 1e-9) << I;
}

TDriveState StateOf(const TDrive& D) {
    return {D.Values(), D.Intervals(), D.IsLinear(), D.Link0(), D.Link1()};
}

class DriveEdit : public ::testing::Test {
public:
    DriveEdit() {
        // A frame joint A with the frame, a crank at 30 degrees and a second bar; a slider
        // 12.5 mm from the reference joint of its slide link.
        A = Rig.FrameJoint(10, 10);
        Crank =
            Rig.Link({A, Rig.Joint(10 + 20 * std::cos(30 * Deg), 10 + 20 * std::sin(30 * Deg))});
        Crank->SetIdentifier("Kurbel");
        // The bar runs along the x axis from A to (40, 10), at 0 degrees. With the frame and the
        // crank, that gives A three links to choose from.
        Bar = Rig.Link({A, Rig.Joint(40, 10)});
        Rotary = Rig.RotaryDrive(A);
        // The slide link runs horizontally from a frame joint at (0, 50) to (100, 50); the slider
        // sits 12.5 along it, shown as "12.500".
        SlideLink = Rig.Link({Rig.FrameJoint(0, 50), Rig.Joint(100, 50)});
        SlideLink->SetIdentifier("Bahn");
        Slider = Rig.Slider(SlideLink, 12.5, 50);
        Slider->SetIdentifier("Stein");
        Sliding = Rig.SlidingDrive(Slider);
    }

    // Opens the drive as the main window does and runs Script while the dialog is up.
    bool Edit(TDrive& Drive, const std::function<void()>& Script) {
        // Script is stored for the modal runner, which calls it once the dialog is shown;
        // Form.Edit's result is true only when the dialog was accepted.
        Inside = Script;
        return Form.Edit(Drive);
    }

    TDriveValuesPage& Page(const TDrive& D) {
        // Sliding drives use the Slide page and every other drive type uses the Rotate page, so
        // helpers work on whichever page the drive shows.
        return D.DriveType() == dtSliding ? *Form.Slide : *Form.Rotate;
    }
    TTexts Cells(const TDrive& D) {
        TTexts Texts;
        QTableWidget* Grid = Page(D).sgValues;
        for (int Row = 0; Row < Grid->rowCount(); ++Row)
            Texts.push_back(Grid->item(Row, 1)->text().toStdString());
        return Texts;
    }
    TTexts Numbers(const TDrive& D) {
        TTexts Texts;
        QTableWidget* Grid = Page(D).sgValues;
        for (int Row = 0; Row < Grid->rowCount(); ++Row)
            Texts.push_back(Grid->item(Row, 0)->text().toStdString());
        return Texts;
    }
    // Types into a cell's editor and commits it with Enter, as the user does.
    void TypeCell(const TDrive& D, int Row, const char* Text) {
        QTableWidget* Grid = Page(D).sgValues;
        // Making the cell current before opening its editor keeps the grid's current row on the
        // typed cell, which refusals later check.
        Grid->setCurrentCell(Row, 1);
        Grid->editItem(Grid->item(Row, 1));
        auto* Editor = qobject_cast<QLineEdit*>(Grid->indexWidget(Grid->model()->index(Row, 1)));
        ASSERT_NE(Editor, nullptr);
        Editor->selectAll();
        // Select all followed by Delete empties the old text, so typing an empty Text leaves the
        // cell blank.
        QTest::keyClick(Editor, Qt::Key_Delete);
        QTest::keyClicks(Editor, QString::fromUtf8(Text));
        QTest::keyClick(Editor, Qt::Key_Return);
        // The delegate commits an Enter through the event queue.
        QCoreApplication::processEvents();
    }
    static void Type(QLineEdit* Field, const char* Text) {
        Field->selectAll();
        // Typing over a selection replaces it, so no Delete is needed; the text is not committed,
        // and OK or a page switch must read it from the field.
        QTest::keyClicks(Field, QString::fromUtf8(Text));
    }
    void ChooseData(const TDrive& D, int PageIndex) {
        QTabBar* Bar = Page(D).pcData->TabBar();
        // A real click on the tab goes through the guarded tabs and may raise the leave question;
        // SetCurrentIndexQuietly is used wherever the question must be avoided.
        QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->tabRect(PageIndex).center());
    }
    int DataPage(const TDrive& D) { return Page(D).pcData->CurrentIndex(); }
    TTexts Asked() {
        TTexts Texts;
        // Texts come out in the order they were asked, so a test can check both the number and the
        // sequence of questions.
        for (const TAskedMessage& M : Messages.Asked)
            Texts.push_back(M.Text);
        return Texts;
    }
    void Answer(std::initializer_list<TModalResult> Answers) {
        // Replaces any earlier scripted answers with these.
        Messages.Answers.assign(Answers.begin(), Answers.end());
    }
    QWidget* Focused() const { return Form.focusWidget(); }

    QApplication& App = QtTestApp();
    TModelRig Rig;
    // The rig's surface brings the platform that answers the messages.
    TScriptedMessages& Messages = Rig.Platform().Scripted();
    TJoint* A;
    TLink* Crank;
    TLink* Bar;
    TDrive* Rotary;
    TLink* SlideLink;
    TSlider* Slider;
    TDrive* Sliding;

    // SelFill is declared before Form, so Form receives a reference to an object that is already
    // built.
    TFormSelFill SelFill;
    TFormDriveEdit Form{SelFill};
    std::function<void()> Inside;
    // What the user does in "Zeilen wählen"; unset: the fill is cancelled.
    std::function<int()> InFill;
    int FillsShown = 0;
    // Declared after Inside, InFill and FillsShown, so everything the lambda captures through this
    // exists before the runner does.
    TScopedModalRunner Runner{[this](QDialog& Dialog) {
        // "Zeilen wählen" is neither shown nor activated here; InFill stands in for the user and
        // decides the result, and when it is unset the fill counts as cancelled.
        if (&Dialog == &SelFill) {
            ++FillsShown;
            return InFill ? InFill() : int(QDialog::Rejected);
        }
        Dialog.show();
        // Active as a modal dialog is, so the focus moves as the user sees it.
        Dialog.activateWindow();
        QCoreApplication::processEvents();
        if (Inside)
            Inside();
        // The result is whatever the script's OK, Cancel, Escape or close left on the dialog, so
        // Edit sees the same outcome as a real modal run.
        const int Result = Dialog.result();
        Dialog.hide();
        return Result;
    }};
};

// With the positions of the other drives, no more than all drives together may hold is taken: the
// count is refused with its field's message and the drive stays as it was.
TEST_F(DriveEdit, TheCountIsRefusedWhereAllDrivesTogetherWouldPassTheirBound) {
    // Other drives already hold MaxDriveValues - 10 positions, so 10 reaches the bound exactly and
    // is taken, while 11 passes it by one and is refused.
    Form.OtherDrivesIntervals = [](const TDrive&) { return MaxDriveValues - 10LL; };
    for (TDrive* Drive : {Rotary, Sliding})
        for (int Count : {11, 10}) {
            SCOPED_TRACE(Count);
            Drive->SetIntervals(2);
            Messages.Asked.clear();
            const bool Accepted = Edit(*Drive, [&] {
                Page(*Drive).seIntervals->setValue(Count);
                Form.bbtnOK->click();
                // A refused OK leaves the dialog open, so the script has to cancel it itself;
                // otherwise the runner would return with the dialog still pending.
                if (Count == 11) {
                    EXPECT_EQ(Focused(), Page(*Drive).seIntervals);
                    Form.bbtnCancel->click();
                }
            });
            EXPECT_EQ(Accepted, Count == 10);
            // The refused case keeps the 2 intervals set before the dialog opened.
            EXPECT_EQ(Drive->Intervals(), Count == 10 ? 10 : 2);
            EXPECT_EQ(Asked(), Count == 10 ? TTexts{}
                                           : TTexts{"Die Eingabe für die Anzahl der Intervalle "
                                                    "ist nicht zulässig.\n\rBitte korrigieren "
                                                    "Sie das!"});
        }
}

TEST_F(DriveEdit, ShowsARotaryDriveWithItsLinksStartAndValues) {
    // The stored values are 0, 45 and 90 degrees; the table adds the 30 degree start, giving 30,
    // 75 and 120, while the total shows the last value, 90.
    Rotary->SetIntervals(3);
    for (int I = 0; I < 3; ++I)
        Rotary->SetValue(I, I * 45 * Deg);
    EXPECT_FALSE(Edit(*Rotary, [&] {
        EXPECT_EQ(Form.windowTitle().toStdString(), "Antrieb - Eigenschaften");
        EXPECT_EQ(Form.pcDrive->currentWidget(), Form.tsRotate);
        EXPECT_EQ(Form.eJoint->text().toStdString(), A->GetDisplayText());
        // Three choices: the frame, the crank and the bar, all of which meet at joint A.
        ASSERT_EQ(Form.cbLink0->count(), 3);
        EXPECT_EQ(Form.cbLink0->itemText(0).toStdString(), "1 (Gestell)");
        EXPECT_EQ(Form.cbLink1->itemText(1).toStdString(),
                  std::to_string(Crank->ID()) + " (Kurbel)");
        EXPECT_EQ(Form.cbLink0->currentIndex(), 0);
        EXPECT_EQ(Form.cbLink1->currentIndex(), 1);
        // The object names are used as they stand, including "lblRotaionAngle".
        EXPECT_EQ(Form.findChild<QLabel*>("lblRotaionAngle")->text().toStdString(), "30.000");
        EXPECT_EQ(Form.findChild<QLineEdit*>("eRotationAngle")->text().toStdString(), "90.000");
        EXPECT_EQ(Form.findChild<QSpinBox*>("seRotateIntervals")->value(), 3);
        EXPECT_EQ(DataPage(*Rotary), TDriveValuesPage::LinearPage);
        QTableWidget* Grid = Form.findChild<QTableWidget*>("sgValues");
        EXPECT_EQ(Grid->horizontalHeaderItem(0)->text().toStdString(), "Interval");
        EXPECT_EQ(Grid->horizontalHeaderItem(1)->text().toStdString(), "[Grad]");
        EXPECT_EQ(Numbers(*Rotary), (TTexts{"1", "2", "3"}));
        EXPECT_EQ(Cells(*Rotary), (TTexts{"30.000", "75.000", "120.000"}));
        Form.bbtnCancel->click();
    }));
}

TEST_F(DriveEdit, ShowsASlidingDriveInMillimetres) {
    Sliding->SetIntervals(2);
    Sliding->SetValue(0, 0);
    // A sliding value of 1000 is one millimetre, so 2 * Pi * 1000 shows as 6.283 and its row as
    // 12.5 + 6.283 = 18.783.
    Sliding->SetValue(1, 2 * Pi * 1000);
    // A drive that is not linear opens on the table page.
    Sliding->SetIsLinear(false);
    Edit(*Sliding, [&] {
        EXPECT_EQ(Form.pcDrive->currentWidget(), Form.tsSlide);
        EXPECT_EQ(Form.eSlider->text().toStdString(), "Stein");
        EXPECT_EQ(Form.eLink->text().toStdString(), "Bahn");
        EXPECT_EQ(Form.eRefJoint->text().toStdString(),
                  std::to_string(SlideLink->ReferenceJoint()->ID()));
        EXPECT_EQ(Form.findChild<QLabel*>("lblSlideDistance")->text().toStdString(), "12.500");
        EXPECT_EQ(Form.findChild<QLineEdit*>("eSlideDistance")->text().toStdString(), "6.283");
        EXPECT_EQ(DataPage(*Sliding), TDriveValuesPage::TablePage);
        EXPECT_EQ(Form.findChild<QTableWidget*>("sgSlideValues")
                      ->horizontalHeaderItem(1)
                      ->text()
                      .toStdString(),
                  "[mm]");
        EXPECT_EQ(Cells(*Sliding), (TTexts{"12.500", "18.783"}));
    });
}

TEST_F(DriveEdit, ShowsAFullTurnAs360AndNoPositionsAsZero) {
    Rotary->SetIntervals(4);
    // A last value of 2 * Pi shows as 360.000; a full turn is not folded back to 0.
    Rotary->SetValue(3, 2 * Pi);
    Edit(*Rotary, [&] { EXPECT_EQ(Form.Rotate->eTotal->text().toStdString(), "360.000"); });
    // Zero intervals leave no rows and a total of 0.000.
    Rotary->SetIntervals(0);
    Edit(*Rotary, [&] {
        EXPECT_EQ(Form.Rotate->eTotal->text().toStdString(), "0.000");
        EXPECT_EQ(Form.Rotate->sgValues->rowCount(), 0);
    });
}

// What OK writes, for both kinds and both ways of entering values.
struct TWriteCase {
    const char* Name;
    bool Sliding;
    bool Linear;
    int Count;
    // Null where the case types only into cells.
    const char* Total; // typed on the linear page
    TTexts CellsTyped; // typed into rows 1.. on the table page
    std::vector<double> Expected;
};

// Gives Count values that start at 0 and rise by Step, e.g. Ramp(6, 1000) is 0, 1000, ..., 5000.
std::vector<double> Ramp(int Count, double Step) {
    std::vector<double> Values;
    for (int I = 0; I < Count; ++I)
        Values.push_back(I * Step);
    return Values;
}

TEST_F(DriveEdit, OkWritesCountKindAndValues) {
    // Linear totals are spread as total / (Count - 1) per step, e.g. 90 over 10 positions is 10
    // degrees each, and one position is just 0. Typed cells have the start subtracted: 45 - 30
    // gives 15 degrees, and (20 - 12.5) * 1000 gives 7500.
    const TWriteCase Cases[] = {
        {"rotary linear", false, true, 10, "90", {}, Ramp(10, 10 * Deg)},
        {"rotary cell", false, false, 1, nullptr, {"45"}, {15 * Deg}},
        {"rotary cell, comma", false, false, 1, nullptr, {"45,0"}, {15 * Deg}},
        {"rotary cell, point", false, false, 1, nullptr, {"45.0"}, {15 * Deg}},
        {"rotary linear, one position", false, true, 1, "90", {}, {0.0}},
        {"sliding cell", true, false, 2, nullptr, {"20", "12.5"}, {7500, 0}},
        {"sliding linear", true, true, 6, "5", {}, Ramp(6, 1000)},
        {"sliding linear, one position", true, true, 1, "5", {}, {0.0}},
        {"sliding negative stroke", true, true, 3, "-4,5", {}, {0, -2250, -4500}},
    };
    for (const TWriteCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDrive& Drive = C.Sliding ? *Sliding : *Rotary;
        // The drive starts with the opposite kind, so a correct IsLinear afterwards proves the
        // dialog wrote it.
        Drive.SetIsLinear(!C.Linear); // the dialog must change it
        Messages.Asked.clear();
        EXPECT_TRUE(Edit(Drive, [&] {
            TDriveValuesPage& P = Page(Drive);
            // Switching quietly avoids the leave question, which the empty Asked() below depends
            // on.
            P.pcData->SetCurrentIndexQuietly(C.Linear ? TDriveValuesPage::LinearPage
                                                      : TDriveValuesPage::TablePage);
            P.seIntervals->setValue(C.Count);
            if (C.Total)
                Type(P.eTotal, C.Total);
            for (std::size_t Row = 0; Row < C.CellsTyped.size(); ++Row)
                TypeCell(Drive, static_cast<int>(Row), C.CellsTyped[Row].c_str());
            Form.bbtnOK->click();
        }));
        EXPECT_TRUE(Asked().empty());
        EXPECT_EQ(Drive.Intervals(), C.Count);
        EXPECT_EQ(Drive.IsLinear(), C.Linear);
        ExpectValues(Drive.Values(), C.Expected);
    }
    // The linear rotary case as the table shows it afterwards.
    Rotary->SetIntervals(10);
    Rotary->SetIsLinear(true);
    Edit(*Rotary, [&] {
        Type(Form.Rotate->eTotal, "90");
        Form.bbtnOK->click();
    });
    Edit(*Rotary, [&] {
        EXPECT_EQ(Cells(*Rotary), (TTexts{"30.000", "40.000", "50.000", "60.000", "70.000",
                                          "80.000", "90.000", "100.000", "110.000", "120.000"}));
    });
}

// An emptied count is no whole number: it counts as 0 positions, on either page, not as the last
// count.
TEST_F(DriveEdit, AnEmptiedCountIsNoPositions) {
    for (TDrive* Drive : {Rotary, Sliding}) {
        SCOPED_TRACE(Drive == Rotary ? "rotary" : "sliding");
        Drive->SetIntervals(5);
        EXPECT_TRUE(Edit(*Drive, [&] {
            QSpinBox* Count = Page(*Drive).seIntervals;
            Count->setFocus();
            // Ctrl+A and Backspace leave the spin box's text empty, which no whole number matches.
            QTest::keyClick(Count, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Count, Qt::Key_Backspace);
            ASSERT_EQ(Count->text().toStdString(), "");
            Type(Page(*Drive).eTotal, "90");
            // Enter takes the default button without leaving the field.
            Count->setFocus();
            // Focus is set again after typing into the total, so Enter reaches OK from the count
            // field itself.
            QTest::keyClick(Count, Qt::Key_Return);
        }));
        EXPECT_EQ(Drive->Intervals(), 0);
    }
}

TEST_F(DriveEdit, UntouchedInputsKeepTheDrivesExactValues) {
    // These values carry more digits than the three decimals the table shows, so any read-back of
    // the shown text would change them.
    const std::vector<double> Exact{0.0, 0.123456789012345, -1.0 / 3.0};
    Rotary->SetIntervals(3);
    for (int I = 0; I < 3; ++I)
        Rotary->SetValue(I, Exact[static_cast<std::size_t>(I)]);
    Rotary->SetIsLinear(false);
    // The table shows only three decimals; OK without a touch does not read them back.
    EXPECT_TRUE(Edit(*Rotary, [&] { Form.bbtnOK->click(); }));
    EXPECT_EQ(Rotary->Values(), Exact);
    EXPECT_FALSE(Rotary->IsLinear());

    // On "Linear", the untouched total is the last value itself, not the "-19.099" shown.
    EXPECT_TRUE(Edit(*Rotary, [&] {
        Form.Rotate->pcData->SetCurrentIndexQuietly(TDriveValuesPage::LinearPage);
        Form.bbtnOK->click();
    }));
    // With the untouched total taken as -1/3 itself, three positions step by -1/6; the shown
    // -19.099 degrees would not give these exact values.
    EXPECT_EQ(Rotary->Values(), (std::vector<double>{0.0, -1.0 / 6.0, -1.0 / 3.0}));
    EXPECT_TRUE(Rotary->IsLinear());
}

TEST_F(DriveEdit, CountChangesTheTableButNotTheDrive) {
    Rotary->SetIntervals(5);
    Rotary->SetIsLinear(false);
    const TDriveState Before = StateOf(*Rotary);
    EXPECT_FALSE(Edit(*Rotary, [&] {
        // Row index 4 is typed before the count changes, to show that a typed cell survives when
        // rows are added.
        TypeCell(*Rotary, 4, "77");
        QSpinBox* Count = Form.Rotate->seIntervals;
        Count->setValue(8);
        EXPECT_EQ(Numbers(*Rotary), (TTexts{"1", "2", "3", "4", "5", "6", "7", "8"}));
        // Rows that existed keep their text, including the typed "77"; the three added rows show
        // "0.000".
        EXPECT_EQ(Cells(*Rotary), (TTexts{"30.000", "30.000", "30.000", "30.000", "77", "0.000",
                                          "0.000", "0.000"}));
        // Shrinking to 3 drops rows 4 to 8, including the typed "77".
        Count->setValue(3);
        EXPECT_EQ(Cells(*Rotary), (TTexts{"30.000", "30.000", "30.000"}));
        // A count typed digit by digit takes effect when entered: "12" never cuts to one row.
        Count->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(Count, "12");
        // While "12" is only typed, the table keeps its three rows; a partial "1" must not cut the
        // table.
        EXPECT_EQ(Form.Rotate->sgValues->rowCount(), 3);
        QTest::keyClick(Count, Qt::Key_Tab);
        // Tab and interpretText commit the typed count, growing the table to 12 rows while keeping
        // the first three.
        Count->interpretText();
        EXPECT_EQ(Cells(*Rotary).size(), 12u);
        EXPECT_EQ(Cells(*Rotary)[2], "30.000");
        EXPECT_EQ(StateOf(*Rotary), Before);
        // The count accepts 0 to 99999.
        EXPECT_EQ(Count->maximum(), 99999);
        EXPECT_EQ(Count->minimum(), 0);
        Form.bbtnCancel->click();
    }));
    EXPECT_EQ(StateOf(*Rotary), Before);
}

TEST_F(DriveEdit, FillSpreadsValuesBetweenTheChosenRows) {
    struct TCase {
        const char* Name;
        int First, Last;
        const char* FirstValue;
        const char* LastValue;
        TTexts Expected;
    };
    const TCase Cases[] = {
        {"rows 1 to 5", 1, 5, "0", "40", {"0.000", "10.000", "20.000", "30.000", "40.000"}},
        {"neighbours", 1, 2, "0", "40", {"0.000", "40.000", "x", "x", "x"}},
        {"backwards", 5, 1, "0", "40", {"40.000", "30.000", "20.000", "10.000", "0.000"}},
        {"one row", 3, 3, "1", "2,5", {"x", "x", "2.500", "x", "x"}},
    };
    Rotary->SetIntervals(5);
    Rotary->SetIsLinear(false);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        InFill = [&] {
            // What the dialog offers before the user chooses.
            EXPECT_EQ(SelFill.seFirst->value(), 1);
            EXPECT_EQ(SelFill.seLast->value(), 5);
            EXPECT_EQ(SelFill.seFirst->minimum(), 1);
            EXPECT_EQ(SelFill.seLast->maximum(), 5);
            // Expects "x", the text typed into every row before Fill is clicked.
            EXPECT_EQ(SelFill.eFirstValue->text().toStdString(), "x");
            SelFill.seFirst->setValue(C.First);
            SelFill.seLast->setValue(C.Last);
            SelFill.eFirstValue->setText(C.FirstValue);
            SelFill.eLastValue->setText(C.LastValue);
            return int(QDialog::Accepted);
        };
        Edit(*Rotary, [&] {
            // Every row is set to "x" first, so any row the fill leaves untouched stands out.
            for (int Row = 0; Row < 5; ++Row)
                TypeCell(*Rotary, Row, "x");
            Form.Rotate->btnFill->click();
            EXPECT_EQ(Cells(*Rotary), C.Expected);
        });
    }
    // One fill per case, and none of the cases raised a message.
    EXPECT_EQ(FillsShown, 4);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(DriveEdit, FillRefusesUnreadableValuesAndFillsNothing) {
    struct TCase {
        bool Sliding;
        const char* FirstValue;
        const char* LastValue;
        const char* Input;
    };
    const TCase Cases[] = {
        {false, "abc", "40", "den Winkel"},
        {true, "0", "", "die Strecke"},
        // Both readable, but the step between them is not a number.
        {true, "-1e308", "1e308", "die Strecke"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.FirstValue);
        TDrive& Drive = C.Sliding ? *Sliding : *Rotary;
        Drive.SetIntervals(3);
        Drive.SetIsLinear(false);
        Messages.Asked.clear();
        InFill = [&] {
            SelFill.eFirstValue->setText(C.FirstValue);
            SelFill.eLastValue->setText(C.LastValue);
            return int(QDialog::Accepted);
        };
        const TDriveState Before = StateOf(Drive);
        Edit(Drive, [&] {
            const TTexts Shown = Cells(Drive);
            Page(Drive).btnFill->click();
            EXPECT_EQ(Cells(Drive), Shown);
            EXPECT_EQ(Asked(), (TTexts{BadInput(C.Input)}));
            // Nothing was filled, so leaving the table asks nothing.
            ChooseData(Drive, TDriveValuesPage::LinearPage);
            EXPECT_EQ(DataPage(Drive), TDriveValuesPage::LinearPage);
            EXPECT_EQ(Asked().size(), 1u);
        });
        EXPECT_EQ(StateOf(Drive), Before);
    }
}

// A value that is no number is refused while "Zeilen wählen" stays open with what was typed and
// the value's field focused, so that it can be corrected.
TEST_F(DriveEdit, AnUnreadableFillValueKeepsTheFillOpenWithWhatWasTyped) {
    struct TCase {
        const char* FirstValue;
        const char* LastValue;
        QLineEdit* Refused;
    };
    const TCase Cases[] = {
        {"1O", "50", SelFill.eFirstValue},
        {"10", "", SelFill.eLastValue},
        // Both readable, but the step between them is not a number.
        {"-1e308", "1e308", SelFill.eLastValue},
    };
    // Unlike the fixture's Type, this clears the field with Delete first, so an empty text really
    // leaves the field empty.
    const auto Type = [](QLineEdit* Field, const char* Text) {
        Field->selectAll();
        QTest::keyClick(Field, Qt::Key_Delete);
        QTest::keyClicks(Field, QString::fromUtf8(Text));
    };
    Rotary->SetIntervals(3);
    Rotary->SetIsLinear(false);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.FirstValue);
        Messages.Asked.clear();
        InFill = [&] {
            SelFill.show();
            SelFill.activateWindow();
            QCoreApplication::processEvents();
            Type(SelFill.eFirstValue, C.FirstValue);
            Type(SelFill.eLastValue, C.LastValue);
            QTest::mouseClick(SelFill.bbtnOK, Qt::LeftButton);
            EXPECT_TRUE(SelFill.isVisible());
            EXPECT_EQ(Asked(), (TTexts{BadInput("den Winkel")}));
            EXPECT_EQ(SelFill.eFirstValue->text().toStdString(), C.FirstValue);
            EXPECT_EQ(SelFill.eLastValue->text().toStdString(), C.LastValue);
            EXPECT_EQ(SelFill.focusWidget(), C.Refused);
            Type(SelFill.eFirstValue, "10");
            Type(SelFill.eLastValue, "50");
            QTest::mouseClick(SelFill.bbtnOK, Qt::LeftButton);
            EXPECT_FALSE(SelFill.isVisible());
            return SelFill.result();
        };
        Edit(*Rotary, [&] {
            Form.Rotate->btnFill->click();
            // After correction, 10 to 50 over three rows gives 10, 30 and 50.
            EXPECT_EQ(Cells(*Rotary), (TTexts{"10.000", "30.000", "50.000"}));
        });
        // The corrected OK raises no message, so only the first refusal was asked.
        EXPECT_EQ(Asked().size(), 1u);
    }
}

TEST_F(DriveEdit, FillIsCancellableAndNeedsRows) {
    // With no rows there is nothing to fill, so "Zeilen wählen" never opens.
    Rotary->SetIntervals(0);
    Rotary->SetIsLinear(false);
    Edit(*Rotary, [&] { Form.Rotate->btnFill->click(); });
    EXPECT_EQ(FillsShown, 0);

    Rotary->SetIntervals(2);
    Edit(*Rotary, [&] {
        // InFill is unset, so the runner returns Rejected.
        Form.Rotate->btnFill->click(); // cancelled
        EXPECT_EQ(Cells(*Rotary), (TTexts{"30.000", "30.000"}));
        ChooseData(*Rotary, TDriveValuesPage::LinearPage);
        // A cancelled fill changes nothing, so the switch is not questioned.
        EXPECT_TRUE(Asked().empty());
    });
    EXPECT_EQ(FillsShown, 1);
}

TEST_F(DriveEdit, FilledRowsAreNotLostWithoutTheQuestion) {
    Rotary->SetIntervals(3);
    Rotary->SetIsLinear(false);
    InFill = [&] {
        SelFill.eFirstValue->setText("30");
        SelFill.eLastValue->setText("50");
        return int(QDialog::Accepted);
    };
    // The single No answers the leave question, so the table page stays current and OK writes the
    // filled rows.
    Answer({TModalResult::mrNo});
    const TDriveState Before = StateOf(*Rotary);
    Edit(*Rotary, [&] {
        Form.Rotate->btnFill->click();
        ChooseData(*Rotary, TDriveValuesPage::LinearPage);
        EXPECT_EQ(Asked(), (TTexts{LeaveTable}));
        EXPECT_EQ(DataPage(*Rotary), TDriveValuesPage::TablePage);
        Form.bbtnOK->click();
    });
    // The rows 30, 40 and 50 have the 30 degree start subtracted, giving 0, 10 and 20 degrees.
    ExpectValues(Rotary->Values(), {0, 10 * Deg, 20 * Deg});
    EXPECT_NE(StateOf(*Rotary), Before);
}

// Each refusal keeps the dialog open with its inputs and the drive exactly as it was.
struct TRefusalCase {
    const char* Name;
    bool Sliding;
    // Runs inside the open dialog before OK is clicked.
    std::function<void(DriveEdit&)> Do; // set up inside the open dialog
    std::string Message;
    const char* Focus;
    // Left at -1 for refusals that do not point at a grid row.
    int SelectedRow = -1; // the grid's row that the refusal selects
};

class DriveEditRefusals : public DriveEdit {
public:
    void Check(const TRefusalCase& C) {
        SCOPED_TRACE(C.Name);
        TDrive& Drive = C.Sliding ? *Sliding : *Rotary;
        // The state is captured before the dialog opens; it is checked again while the dialog is
        // still open and once it has closed.
        const TDriveState Before = StateOf(Drive);
        Messages.Asked.clear();
        EXPECT_FALSE(Edit(Drive, [&] {
            C.Do(*this);
            // The shown cells and link choices are captured just before OK, after the case's own
            // edits, so the check proves the refusal keeps what the user typed.
            const TTexts Shown = Cells(Drive);
            const int Link0 = Form.cbLink0->currentIndex();
            const int Link1 = Form.cbLink1->currentIndex();
            Form.bbtnOK->click();
            EXPECT_TRUE(Form.isVisible());
            EXPECT_EQ(Asked(), (TTexts{C.Message}));
            ASSERT_NE(Focused(), nullptr);
            EXPECT_EQ(Focused()->objectName().toStdString(), C.Focus);
            if (C.SelectedRow >= 0) {
                EXPECT_EQ(Page(Drive).sgValues->currentRow(), C.SelectedRow);
            }
            EXPECT_EQ(Cells(Drive), Shown);
            EXPECT_EQ(Form.cbLink0->currentIndex(), Link0);
            EXPECT_EQ(Form.cbLink1->currentIndex(), Link1);
            EXPECT_EQ(StateOf(Drive), Before);
            // Cancel is needed because the refused OK leaves the dialog open; Edit then returns
            // false.
            Form.bbtnCancel->click();
        }));
        EXPECT_EQ(StateOf(Drive), Before);
    }

    static void Table(DriveEdit& T, TDrive& D) {
        T.Page(D).pcData->SetCurrentIndexQuietly(TDriveValuesPage::TablePage);
    }
};

TEST_F(DriveEditRefusals, LeaveTheDriveAsItWas) {
    const TRefusalCase Cases[] = {
        {"same link", false,
         [](DriveEdit& T) {
             T.Form.Rotate->seIntervals->setValue(7);
             // Index 0 is the frame, which cbLink0 already holds, so both links are the same.
             T.Form.cbLink1->setCurrentIndex(0);
         },
         SameLink, "cbLink0"},
        {"no frame", false,
         [](DriveEdit& T) {
             // Crank and bar: neither link is the frame.
             T.Form.cbLink0->setCurrentIndex(2);
             T.Form.cbLink1->setCurrentIndex(1);
         },
         NoFrame, "cbLink0"},
        {"rotary total", false, [](DriveEdit& T) { Type(T.Form.Rotate->eTotal, "9O"); },
         BadInput("den Winkel"), "eRotationAngle"},
        {"rotary cell", false,
         [](DriveEdit& T) {
             Table(T, *T.Rotary);
             // Row index 3 is the bad one; the valid row 0 typed after it must not move the
             // selection away.
             T.TypeCell(*T.Rotary, 3, "1..2");
             T.TypeCell(*T.Rotary, 0, "50");
         },
         BadInput("die Anzahl der Antriebsintervalle"), "sgValues", 3},
        {"sliding total", true, [](DriveEdit& T) { Type(T.Form.Slide->eTotal, "zwei"); },
         BadInput("die Schubstrecke"), "eSlideDistance"},
        {"sliding total beyond doubles", true,
         [](DriveEdit& T) { Type(T.Form.Slide->eTotal, "1e307"); }, BadInput("die Schubstrecke"),
         "eSlideDistance"},
        {"sliding cells", true,
         [](DriveEdit& T) {
             Table(T, *T.Sliding);
             // One message for all of them; the first is where the user starts.
             T.TypeCell(*T.Sliding, 1, "");
             T.TypeCell(*T.Sliding, 2, "x");
             T.TypeCell(*T.Sliding, 4, "13");
         },
         BadInput("die Strecke"), "sgSlideValues", 1},
        {"sliding cell beyond doubles", true,
         [](DriveEdit& T) {
             Table(T, *T.Sliding);
             // (1e306 - 12.5) * 1000 is about 1e309, which overflows once stored.
             T.TypeCell(*T.Sliding, 4, "1e306");
         },
         BadInput("die Strecke"), "sgSlideValues", 4},
    };
    // Five rows on each drive give every case above a row index 4 to type into.
    Rotary->SetIntervals(5);
    Sliding->SetIntervals(5);
    for (const TRefusalCase& C : Cases)
        Check(C);
}

TEST_F(DriveEditRefusals, ALinkThatLeftTheJointIsNoChoice) {
    // The crank was separated from the drive joint: the drive still names it.
    Rotary->SetLink1(SlideLink);
    // The slide link does not meet joint A, so cbLink1 can show no choice (-1) and OK is refused
    // with the same-link message, with focus on cbLink1.
    Check({"lost link", false, [](DriveEdit& T) { EXPECT_EQ(T.Form.cbLink1->currentIndex(), -1); },
           SameLink, "cbLink1"});
    // Choosing links again makes it good.
    EXPECT_TRUE(Edit(*Rotary, [&] {
        // Index 2 is the bar.
        Form.cbLink1->setCurrentIndex(2);
        Form.bbtnOK->click();
    }));
    EXPECT_EQ(Rotary->Link1(), Bar);
}

TEST_F(DriveEdit, OkWritesTheChosenLinks) {
    EXPECT_TRUE(Edit(*Rotary, [&] {
        Form.cbLink0->setCurrentIndex(2);
        Form.cbLink1->setCurrentIndex(0);
        Form.bbtnOK->click();
    }));
    EXPECT_EQ(Rotary->Link0(), Bar);
    // Index 0 is the frame link, i.e. the model's rack.
    EXPECT_EQ(Rotary->Link1(), Rig.D().Rack());
}

// Switches between "Linear" and "Tabelle", on both kinds of drive.
class DriveEditSwitch : public DriveEdit, public ::testing::WithParamInterface<bool> {
protected:
    TDrive& Drive() { return GetParam() ? *Sliding : *Rotary; }
    TDriveValuesPage& P() { return Page(Drive()); }
    // The start is the crank's 30 degrees or the slider's 12.5 mm; Units converts one shown unit
    // into a stored value.
    double Start() const { return GetParam() ? 12.5 : 30.0; }
    double Units() const { return GetParam() ? 1000.0 : Deg; }
};

// False runs each switch test on the rotary drive, true on the sliding drive.
INSTANTIATE_TEST_SUITE_P(BothKinds, DriveEditSwitch, ::testing::Bool());

TEST_P(DriveEditSwitch, EditedTableAndNoStaysOnTheTable) {
    Drive().SetIntervals(3);
    Drive().SetIsLinear(false);
    const TDriveState Before = StateOf(Drive());
    Answer({TModalResult::mrNo});
    EXPECT_FALSE(Edit(Drive(), [&] {
        TypeCell(Drive(), 1, "40");
        ChooseData(Drive(), TDriveValuesPage::LinearPage);
        EXPECT_EQ(Asked(), (TTexts{LeaveTable}));
        EXPECT_EQ(DataPage(Drive()), TDriveValuesPage::TablePage);
        // The tab bar itself must not show the refused switch either.
        EXPECT_EQ(P().pcData->TabBar()->currentIndex(), TDriveValuesPage::TablePage);
        EXPECT_EQ(Cells(Drive())[1], "40");
        Form.bbtnCancel->click();
    }));
    EXPECT_EQ(StateOf(Drive()), Before);
}

TEST_P(DriveEditSwitch, EditedTableAndYesWritesAtOnce) {
    Drive().SetIntervals(3);
    Drive().SetIsLinear(false);
    Answer({TModalResult::mrYes});
    EXPECT_FALSE(Edit(Drive(), [&] {
        TypeCell(Drive(), 2, "40");
        ChooseData(Drive(), TDriveValuesPage::LinearPage);
        EXPECT_EQ(DataPage(Drive()), TDriveValuesPage::LinearPage);
        // Yes writes the table at once: row 3 shows 40, so the stored value is (40 - 30) degrees
        // or (40 - 12.5) * 1000.
        ExpectValues(Drive().Values(), {0, 0, (40 - Start()) * Units()});
        EXPECT_FALSE(Drive().IsLinear());
        // The total shown is the one the table ended with.
        EXPECT_EQ(P().eTotal->text().toStdString(), GetParam() ? "27.500" : "10.000");
        // Nothing is left unsaved: back and forth asks nothing more.
        ChooseData(Drive(), TDriveValuesPage::TablePage);
        ChooseData(Drive(), TDriveValuesPage::LinearPage);
        EXPECT_EQ(Asked().size(), 1u);
        Form.bbtnCancel->click();
    }));
    // "Abbrechen" does not take back what "Ja" wrote.
    EXPECT_NEAR(Drive().Values().back(), (40 - Start()) * Units(), 1e-9);
}

TEST_P(DriveEditSwitch, EditedTableAndARefusedYesKeepsTheTable) {
    Drive().SetIntervals(3);
    Drive().SetIsLinear(false);
    const TDriveState Before = StateOf(Drive());
    // The second answer acknowledges the refusal of "vier".
    Answer({TModalResult::mrYes, TModalResult::mrOk});
    Edit(Drive(), [&] {
        TypeCell(Drive(), 0, "44");
        TypeCell(Drive(), 2, "vier");
        ChooseData(Drive(), TDriveValuesPage::LinearPage);
        EXPECT_EQ(Asked().size(), 2u);
        EXPECT_EQ(DataPage(Drive()), TDriveValuesPage::TablePage);
        EXPECT_EQ(P().pcData->TabBar()->currentIndex(), TDriveValuesPage::TablePage);
        EXPECT_EQ(Cells(Drive())[0], "44");
        EXPECT_EQ(Cells(Drive())[2], "vier");
        EXPECT_EQ(Focused(), P().sgValues);
        // The table still counts as edited, so a later switch will ask again.
        EXPECT_TRUE(P().TableEdited());
    });
    EXPECT_EQ(StateOf(Drive()), Before);
}

TEST_P(DriveEditSwitch, EditedTotalAndYesShowsTheSpreadInTheTable) {
    Drive().SetIntervals(3);
    Answer({TModalResult::mrYes});
    Edit(Drive(), [&] {
        Type(P().eTotal, "20");
        ChooseData(Drive(), TDriveValuesPage::TablePage);
        EXPECT_EQ(Asked(), (TTexts{LeaveLinear}));
        EXPECT_EQ(DataPage(Drive()), TDriveValuesPage::TablePage);
        EXPECT_TRUE(Drive().IsLinear());
        // Yes writes the linear values as the switch happens, with the last value at 20 shown
        // units.
        EXPECT_DOUBLE_EQ(Drive().Values().back(), 20 * Units());
        // The 20 is spread in steps of 10 from the start: 30, 40 and 50 degrees, or 12.5, 22.5 and
        // 32.5 mm.
        EXPECT_EQ(Cells(Drive()), (GetParam() ? TTexts{"12.500", "22.500", "32.500"}
                                              : TTexts{"30.000", "40.000", "50.000"}));
        ChooseData(Drive(), TDriveValuesPage::LinearPage);
        ChooseData(Drive(), TDriveValuesPage::TablePage);
        EXPECT_EQ(Asked().size(), 1u);
    });
}

TEST_P(DriveEditSwitch, EditedTotalAndNoSwitchesAndAsksAgain) {
    Drive().SetIntervals(3);
    const TDriveState Before = StateOf(Drive());
    Answer({TModalResult::mrNo, TModalResult::mrNo});
    Edit(Drive(), [&] {
        Type(P().eTotal, "20");
        ChooseData(Drive(), TDriveValuesPage::TablePage);
        // No switches all the same but writes nothing, and the total stays edited, so the next
        // switch back asks again.
        EXPECT_EQ(DataPage(Drive()), TDriveValuesPage::TablePage);
        EXPECT_EQ(StateOf(Drive()), Before);
        ChooseData(Drive(), TDriveValuesPage::LinearPage);
        ChooseData(Drive(), TDriveValuesPage::TablePage);
        EXPECT_EQ(Asked(), (TTexts{LeaveLinear, LeaveLinear}));
    });
    EXPECT_EQ(StateOf(Drive()), Before);
}

TEST_P(DriveEditSwitch, EditedTotalAndARefusedYesStaysOnLinear) {
    Drive().SetIntervals(3);
    const TDriveState Before = StateOf(Drive());
    Answer({TModalResult::mrYes, TModalResult::mrOk});
    Edit(Drive(), [&] {
        // Two commas make the text unreadable as a number in either separator convention.
        Type(P().eTotal, "1,2,3");
        ChooseData(Drive(), TDriveValuesPage::TablePage);
        EXPECT_EQ(Asked().size(), 2u);
        EXPECT_EQ(DataPage(Drive()), TDriveValuesPage::LinearPage);
        EXPECT_EQ(Focused(), P().eTotal);
        EXPECT_EQ(P().eTotal->text().toStdString(), "1,2,3");
    });
    EXPECT_EQ(StateOf(Drive()), Before);
}

TEST_F(DriveEdit, ShowingTheNextDriveAsksNothing) {
    Rotary->SetIsLinear(false);
    Sliding->SetIsLinear(false);
    EXPECT_FALSE(Edit(*Rotary, [&] {
        // These edits are cancelled; the next opening must not remember them as unsaved changes.
        TypeCell(*Rotary, 0, "5");
        Type(Form.Rotate->eTotal, "5");
        Form.bbtnCancel->click();
    }));
    Edit(*Rotary, [&] {
        ChooseData(*Rotary, TDriveValuesPage::LinearPage);
        ChooseData(*Rotary, TDriveValuesPage::TablePage);
    });
    Edit(*Sliding, [&] { ChooseData(*Sliding, TDriveValuesPage::LinearPage); });
    EXPECT_TRUE(Asked().empty());
}

TEST_F(DriveEdit, EscapeAndTheCloseBoxWriteNothing) {
    const TDriveState Before = StateOf(*Rotary);
    EXPECT_FALSE(Edit(*Rotary, [&] {
        Type(Form.Rotate->eTotal, "45");
        // Escape rejects the dialog just as Cancel does, and so does closing it below.
        QTest::keyClick(&Form, Qt::Key_Escape);
    }));
    EXPECT_FALSE(Edit(*Rotary, [&] {
        Type(Form.Rotate->eTotal, "45");
        Form.close();
    }));
    EXPECT_EQ(StateOf(*Rotary), Before);
}

TEST_F(DriveEdit, NumbersFollowTheLocalesSeparator) {
    // With a comma as the separator, every number shown uses it, e.g. 30 + 90 = 120 appears as
    // "120,000".
    TSeparatorGuard Comma(',');
    Rotary->SetIntervals(2);
    Rotary->SetValue(1, Pi / 2);
    Edit(*Rotary, [&] {
        EXPECT_EQ(Form.findChild<QLabel*>("lblRotaionAngle")->text().toStdString(), "30,000");
        EXPECT_EQ(Form.Rotate->eTotal->text().toStdString(), "90,000");
        EXPECT_EQ(Cells(*Rotary), (TTexts{"30,000", "120,000"}));
    });
}

} // namespace

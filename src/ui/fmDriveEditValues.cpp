/*
 * Lays out one drive kind's count spin box and two tab pages, and moves values both ways between a
 * TDrive and the widgets. ShowDrive and Applied fill the widgets through ShowValues, turning drive
 * values into shown ones with the TDriveScale; Read, ReadTotal and ReadTable turn them back and
 * refuse anything that is not a finite number. FTableEdited is set by user edits of the value
 * column, by count changes and by fills, and cleared when a drive is shown or applied and when the
 * table page is entered. CanLeave asks at a tab switch and may run ApplyChanges.
 */
#include "ui/fmDriveEditValues.h"

#include "gear/uDrive.h"
#include "gear/uGearLimits.h"
#include "gear/uGearUtils.h"
#include "platform/Platform.h"
#include "platform/qt/QtGuard.h"
#include "ui/DialogFields.h"
#include "ui/GuardedTabs.h"
#include "ui/ModalSeam.h"
#include "ui/WidgetNames.h"
#include "ui/fmSelFill.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

std::optional<double> ReadNumber(const QString& Text) {
    return StrToFloatAnySep(Text.toStdString());
}

// 0 at the first position, Total at the last (Total itself, not a product that may round away
// from it); a single position is the start.
std::vector<double> LinearSpread(int Count, double Total) {
    // Example: Count 5 and Total 10 give 0, 2.5, 5, 7.5, 10; Count 0 gives no values.
    std::vector<double> Values;
    for (int I = 0; I < Count; ++I)
        Values.push_back(I == 0 ? 0.0 : I == Count - 1 ? Total : I * Total / (Count - 1));
    return Values;
}

} // namespace

TDriveValuesPage::TDriveValuesPage(const TDriveValuesNames& Names, TFormSelFill& SelFill,
                                   QWidget* Parent)
    : QWidget(Parent), seIntervals(Named(new QSpinBox, Names.Intervals)),
      pcData(Named(new TGuardedTabs, Names.Data)), lblStart(Named(new QLabel, Names.StartLabel)),
      eTotal(Named(new QLineEdit, Names.Total)), sgValues(Named(new QTableWidget, Names.Grid)),
      btnFill(Named(new QPushButton(QStringLiteral("Füllen")), Names.Fill)), FSelFill(SelFill),
      FTotalInput(Names.TotalInput), FCellInput(Names.CellInput), FFillInput(Names.FillInput) {
    seIntervals->setRange(0, MaxIntervals);
    BlankCountsAsMinimum(*seIntervals);
    // A count takes effect when it is entered, not at each digit: typing "20" over "10" would
    // first cut the table down to two rows.
    seIntervals->setKeyboardTracking(false);
    GuardedConnect(seIntervals, &QSpinBox::valueChanged, this, &TDriveValuesPage::CountChanged);

    pcData->AddPage(MakeLinearPage(Names), QStringLiteral("Linear"));
    pcData->AddPage(MakeTablePage(Names), QStringLiteral("Tabelle"));
    // Called with the page being left: the linear page counts as changed when the total was
    // edited, the table page when FTableEdited is set.
    pcData->CanLeave = [this](int Page) { return CanLeave(Page); };
    // Edits made before, such as a count changed on the linear page, no longer count once the
    // table page is entered.
    pcData->OnEntered = [this](int Page) {
        if (Page == TablePage)
            FTableEdited = false;
    };

    auto* Count = new QHBoxLayout;
    Count->addWidget(new QLabel(QStringLiteral("Stellungen:")));
    Count->addWidget(seIntervals);
    Count->addStretch();
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addLayout(Count);
    Layout->addWidget(pcData);
}

QWidget* TDriveValuesPage::MakeLinearPage(const TDriveValuesNames& Names) {
    auto* Page = Named(new QWidget, Names.Linear);
    const QString Unit = QString::fromUtf8(Names.Unit);
    auto* Layout = new QGridLayout(Page);
    Layout->addWidget(new QLabel(QStringLiteral("Startwert:")), 0, 0);
    Layout->addWidget(lblStart, 0, 1);
    Layout->addWidget(new QLabel(Unit), 0, 2);
    Layout->addWidget(new QLabel(QStringLiteral("Bewegung um")), 1, 0);
    Layout->addWidget(eTotal, 1, 1);
    Layout->addWidget(new QLabel(Unit), 1, 2);
    Layout->setRowStretch(2, 1);
    return Page;
}

QWidget* TDriveValuesPage::MakeTablePage(const TDriveValuesNames& Names) {
    auto* Page = Named(new QWidget, Names.Table);
    sgValues->setColumnCount(2);
    sgValues->setHorizontalHeaderLabels(
        {QStringLiteral("Interval"), QString::fromUtf8(Names.Unit)});
    sgValues->verticalHeader()->hide();
    sgValues->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgValues->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Fills block the grid's signals, so every change heard here is the user's.
    GuardedConnect(sgValues, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
        if (Item->column() == 1)
            FTableEdited = true;
    });
    GuardedConnect(btnFill, &QPushButton::clicked, this, &TDriveValuesPage::FillRows);

    auto* Group = new QGroupBox(QString::fromUtf8(Names.TableGroup));
    auto* GroupLayout = new QHBoxLayout(Group);
    GroupLayout->addWidget(sgValues);
    auto* Buttons = new QVBoxLayout;
    Buttons->addWidget(btnFill);
    Buttons->addStretch();
    GroupLayout->addLayout(Buttons);
    auto* Layout = new QVBoxLayout(Page);
    Layout->addWidget(Group);
    return Page;
}

void TDriveValuesPage::ShowDrive(const TDrive& Drive, TDriveScale Scale) {
    pcData->SetCurrentIndexQuietly(Drive.IsLinear() ? LinearPage : TablePage);
    ShowValues(Drive, Scale);
    FTableEdited = false;
}

void TDriveValuesPage::Applied(const TDrive& Drive, TDriveScale Scale) {
    ShowValues(Drive, Scale);
    FTableEdited = false;
}

void TDriveValuesPage::ShowValues(const TDrive& Drive, TDriveScale Scale) {
    FScale = Scale;
    lblStart->setText(DecimalText(Scale.Start));
    // The total is shown in shown units but relative to the start, so Start is not added: a last
    // value of 90 with UnitsPerShown 2 shows 45.
    eTotal->setText(DecimalText(Drive.GetValue(Drive.Intervals() - 1) / Scale.UnitsPerShown));
    eTotal->setModified(false);
    // The count is kept within the spin box's range, so the spin box and the row count agree.
    const int Count = std::clamp(Drive.Intervals(), 0, MaxIntervals);
    {
        // Blocked so that CountChanged does not run and mark the table as edited.
        const QSignalBlocker Quiet(seIntervals);
        seIntervals->setValue(Count);
    }
    // This blocker lasts to the end of the method, so the cell writes below never reach the
    // itemChanged handler.
    const QSignalBlocker Quiet(sgValues);
    sgValues->setRowCount(Count);
    for (int Row = 0; Row < Count; ++Row)
        SetCell(Row, Drive.GetValue(Row) / Scale.UnitsPerShown + Scale.Start);
}

void TDriveValuesPage::SetCell(int Row, double Shown) {
    auto* Number = new QTableWidgetItem(QString::number(Row + 1));
    // The row number is fixed; only column 1 holds values.
    Number->setFlags(Number->flags() & ~Qt::ItemIsEditable);
    sgValues->setItem(Row, 0, Number);
    sgValues->setItem(Row, 1, new QTableWidgetItem(DecimalText(Shown)));
}

void TDriveValuesPage::CountChanged(int Count) {
    const QSignalBlocker Quiet(sgValues);
    const int Old = sgValues->rowCount();
    // Shrinking drops rows from the end; growing adds rows showing 0, which counts as a table edit
    // even while the linear page is shown.
    sgValues->setRowCount(Count);
    for (int Row = Old; Row < Count; ++Row)
        SetCell(Row, 0.0);
    FTableEdited = true;
}

bool TDriveValuesPage::CanLeave(int Page) {
    const bool Changed = Page == LinearPage ? eTotal->isModified() : FTableEdited;
    if (!Changed)
        return true;
    const char* Question =
        Page == LinearPage
            ? "Sie haben Änderungen vorgenommen.\n\rSollen diese Änderungen übernommen werden?"
            : "Wenn Sie zu \"Linear\" wechseln gehen die selbst festgelegten Daten aus der "
              "Tabelle verloren.\n\rWollen Sie fortfahren?";
    const bool Yes = Platform().Messages().MessageDlg(Question, TMsgDlgType::mtConfirmation,
                                                      mbYes | mbNo) == TModalResult::mrYes;
    // If ApplyChanges fails, the switch is refused and the page keeps its input.
    if (Yes)
        return ApplyChanges();
    // "Nein" on the linear page leaves the total unwritten but marked; on the table page it stays.
    return Page == LinearPage;
}

void TDriveValuesPage::FillRows() {
    // Commits a count that was typed but not yet entered, so that CountChanged has resized the
    // table before the rows are counted.
    seIntervals->interpretText();
    const int Count = sgValues->rowCount();
    if (Count < 1)
        return;
    // The fill dialog opens on the whole table, with the first and last rows' current values.
    FSelFill.seFirst->setRange(1, Count);
    FSelFill.seFirst->setValue(1);
    FSelFill.seLast->setRange(1, Count);
    FSelFill.seLast->setValue(Count);
    FSelFill.eFirstValue->setText(sgValues->item(0, 1)->text());
    FSelFill.eLastValue->setText(sgValues->item(Count - 1, 1)->text());
    // The dialog can be accepted only while its fields give finite values. The scope guard drops
    // this lambda, which holds this page, on every way out, including when an exception passes.
    FSelFill.CanAccept = [this] { return FillCells().has_value(); };
    const auto Release = qScopeGuard([this] { FSelFill.CanAccept = nullptr; });
    if (RunModal(FSelFill) != QDialog::Accepted)
        return;
    // Computed again from the fields as they stood when the dialog closed.
    const auto Cells = FillCells();
    if (!Cells)
        return;
    const QSignalBlocker Quiet(sgValues);
    for (const auto& [Row, Value] : *Cells)
        sgValues->item(Row - 1, 1)->setText(DecimalText(Value));
    FTableEdited = true;
}

std::optional<std::vector<std::pair<int, double>>> TDriveValuesPage::FillCells() {
    const int First = FSelFill.seFirst->value();
    const int Last = FSelFill.seLast->value();
    // Text that is not a number becomes NaN, which the finite check below refuses.
    const double FirstValue = ReadNumber(FSelFill.eFirstValue->text()).value_or(NAN);
    const double LastValue = ReadNumber(FSelFill.eLastValue->text()).value_or(NAN);
    // With both rows the same, the last value wins.
    std::vector<std::pair<int, double>> Cells{{First, FirstValue}, {Last, LastValue}};
    // Rows strictly between are interpolated in either order: First 2 with 10 and Last 5 with 40
    // give rows 3 and 4 the values 20 and 30, and First 5, Last 2 gives the same. Equal rows leave
    // the loop empty, so there is no division by zero.
    for (int Row = std::min(First, Last) + 1; Row < std::max(First, Last); ++Row)
        Cells.emplace_back(Row,
                           FirstValue + (LastValue - FirstValue) / (Last - First) * (Row - First));
    // A value is not finite when a field is not a number or the interpolation overflowed. The
    // focus goes to the first value's field when that value is not finite, else to the last
    // value's.
    for (const auto& [Row, Value] : Cells)
        if (!std::isfinite(Value)) {
            RefuseInput(std::isfinite(FirstValue) ? *FSelFill.eLastValue : *FSelFill.eFirstValue,
                        FFillInput);
            return std::nullopt;
        }
    return Cells;
}

std::optional<TDriveValuesInput> TDriveValuesPage::Read(const TDrive& Drive) {
    TDriveValuesInput Input;
    Input.Intervals = SpinValue(*seIntervals);
    Input.IsLinear = pcData->CurrentIndex() == LinearPage;
    if (Input.IsLinear) {
        const auto Total = ReadTotal(Drive);
        if (!Total)
            return std::nullopt;
        // The linear page always rebuilds every value from the total and the count.
        Input.Values = LinearSpread(Input.Intervals, *Total);
    } else if (FTableEdited || Input.Intervals != Drive.Intervals()) {
        Input.Values = ReadTable();
        if (!Input.Values)
            return std::nullopt;
    }
    return Input;
}

std::optional<double> TDriveValuesPage::ReadTotal(const TDrive& Drive) {
    // What the field shows of an untouched total is rounded; the drive holds it exactly.
    if (!eTotal->isModified())
        return Drive.GetValue(Drive.Intervals() - 1);
    const auto Shown = ReadNumber(eTotal->text());
    // The product is checked, not just the text: 1e308 shown with UnitsPerShown 10 overflows to
    // infinity and is refused.
    if (Shown && std::isfinite(*Shown * FScale.UnitsPerShown))
        return *Shown * FScale.UnitsPerShown;
    RefuseInput(*eTotal, FTotalInput);
    return std::nullopt;
}

std::optional<std::vector<double>> TDriveValuesPage::ReadTable() {
    std::vector<double> Values;
    for (int Row = 0; Row < sgValues->rowCount(); ++Row) {
        const auto Shown = ReadNumber(sgValues->item(Row, 1)->text());
        // Undoes the scaling of ShowValues; a cell that is not a number becomes NaN and is
        // refused.
        const double Value = Shown ? (*Shown - FScale.Start) * FScale.UnitsPerShown : NAN;
        if (!std::isfinite(Value)) {
            // Selects the refused cell before the message is shown.
            sgValues->setCurrentCell(Row, 1);
            RefuseInput(*sgValues, FCellInput);
            return std::nullopt;
        }
        Values.push_back(Value);
    }
    return Values;
}

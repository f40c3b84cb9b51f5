/*
 * A dialog that edits a mechanism's author and description and shows its file's creation time,
 * modification time and version read-only. The description is stored with each line break written
 * as a backslash followed by an n, decoded for the text field and encoded again on saving. Execute
 * points FInfo at the shown info for the modal run only, and Save writes into it only while it is
 * set.
 */
#include "ui/fmGearDesc.h"

#include "files/uXMLFileParser.h"
#include "gear/uGearInfo.h"
#include "platform/qt/QtGuard.h"
#include "ui/ModalSeam.h"
#include "ui/WholeTextField.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

// CR LF, a lone CR and a lone LF each become one backslash-n pair, so a, CR, LF, b, CR, c turns
// into a, backslash-n, b, backslash-n, c.
std::string EncodeLineBreaks(const std::string& Text) {
    std::string Result;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
            continue; // the LF that follows makes the break
        if (Text[I] == '\r' || Text[I] == '\n')
            Result += "\\n";
        else
            Result += Text[I];
    }
    return Result;
}

// Each backslash followed by n becomes one LF; any other backslash stays as it is.
std::string DecodeLineBreaks(const std::string& Text) {
    std::string Result;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\\' && I + 1 < Text.size() && Text[I + 1] == 'n') {
            Result += '\n';
            ++I;
        } else {
            Result += Text[I];
        }
    }
    return Result;
}

// The value counts days from the base date in the code, and its fraction is the time of day; zero
// and non-finite values show nothing.
QString FormatFileTime(double DateTime) {
    if (DateTime == 0 || !std::isfinite(DateTime))
        return {};
    // Flooring keeps the fraction positive for values before the base date: -0.25 gives day -1 at
    // 18:00.
    double Days = std::floor(DateTime);
    // Seconds are rounded, and a fraction that rounds up to a full day moves to the next midnight:
    // 0.999999 of a day is 86399.91 seconds, which rounds to 86400 and becomes the next day with
    // no time.
    long long Seconds = std::llround((DateTime - Days) * 86400);
    if (Seconds >= 86400) {
        Days += 1;
        Seconds = 0;
    }
    const QDate Date = QDate(1899, 12, 30).addDays(static_cast<qint64>(Days));
    // The interface is German whatever the system's locale.
    const QLocale Locale(QLocale::German, QLocale::Germany);
    QString Text = Locale.toString(Date, QLocale::ShortFormat);
    // A value at midnight shows the date alone.
    if (Seconds == 0)
        return Text;
    // The locale's long time without the time zone, which a file time does not have.
    static const QRegularExpression Zone(QStringLiteral("\\s*\\bt+\\b"));
    // Removes each time zone field and the whitespace before it.
    const QString Format = Locale.timeFormat(QLocale::LongFormat).remove(Zone).trimmed();
    return Text + ' ' + Locale.toString(QTime(0, 0).addSecs(Seconds), Format);
}

TFormGearDescription::TFormGearDescription(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormGearDescription"));
    setWindowTitle(QStringLiteral("Informationen zum Getriebe"));
    setFixedSize(319, 306);

    FAuthor = new QLineEdit(this);
    FAuthor->setObjectName(QStringLiteral("eAuthor"));
    const auto ReadOnly = [this] {
        auto* Edit = new TWholeTextField(this);
        Edit->setEnabled(false);
        return Edit;
    };
    FCreateTime = ReadOnly();
    FModifiedTime = ReadOnly();
    FFileVersion = ReadOnly();
    auto* Fields = new QFormLayout;
    Fields->addRow(QStringLiteral("Getriebe erstellt von:"), FAuthor);
    Fields->addRow(QStringLiteral("am:"), FCreateTime);
    Fields->addRow(QStringLiteral("zuletzt bearbeitet:"), FModifiedTime);
    Fields->addRow(QStringLiteral("Dateiversion:"), FFileVersion);

    auto* Group = new QGroupBox(QStringLiteral("Beschreibung"), this);
    FDescription = new QPlainTextEdit(Group);
    // Tab moves on, as from every field: a tab typed here would be stored in the file.
    FDescription->setTabChangesFocus(true);
    (new QVBoxLayout(Group))->addWidget(FDescription);

    FSave = new QPushButton(QStringLiteral("Speichern"), this);
    FSave->setDefault(true);
    FClose = new QPushButton(QStringLiteral("Schliessen"), this);
    GuardedConnect(FSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    GuardedConnect(FClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(FSave);
    Buttons->addStretch();
    Buttons->addWidget(FClose);

    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Fields);
    Layout->addWidget(Group, 1);
    Layout->addLayout(Buttons);
}

void TFormGearDescription::FormShow(TGearInfo& Info, const TFileInfo& File) {
    FInfo = &Info;
    FDescription->setPlainText(QString::fromStdString(DecodeLineBreaks(Info.Description())));
    FAuthor->setText(QString::fromStdString(Info.Author()));
    FCreateTime->setText(FormatFileTime(File.CreationTime));
    FModifiedTime->setText(FormatFileTime(File.LastModified));
    // A negative version shows nothing.
    FFileVersion->setText(File.FileVersion < 0 ? QString() : QString::number(File.FileVersion));
}

int TFormGearDescription::Execute(TGearInfo& Info, const TFileInfo& File) {
    FormShow(Info, File);
    const int Result = ::RunModal(*this);
    // Cleared after the run, so a later Save does not write into the info.
    FInfo = nullptr;
    return Result;
}

void TFormGearDescription::bbtnSaveClick() {
    if (FInfo) {
        FInfo->SetDescription(EncodeLineBreaks(FDescription->toPlainText().toStdString()));
        FInfo->SetAuthor(FAuthor->text().toStdString());
    }
    accept();
}

#include "ui/StatusPanel.h"

#include "gear/uGearLimits.h"
#include "platform/FormatNumber.h"

#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>
#include <climits>

namespace {

// The widths were chosen for a narrower font than most desktops use here: at the window's default
// size a panel holds its widest usual text.
struct TPanelDesign {
    int Width; // 0: the last panel, which takes the rest
    std::string Widest;
};

// Ten digits hold the largest coordinate a file gives a joint, and a link's coordinates of any
// point within those bounds.
constexpr double WidestCoordinate = -9999999999.999;
static_assert(-WidestCoordinate > 3 * MaxCoordinate);

std::string Millimetres(double Value) {
    return FormatFixed(Value, 3) + " mm";
}
std::string Position(const std::string& X, const std::string& Y) {
    return X + "=" + Millimetres(WidestCoordinate) + "  " + Y + "=" + Millimetres(WidestCoordinate);
}

TPanelDesign PanelDesign(int Index) {
    switch (Index) {
    case 0:
        return {20, ""};
    case 1:
        return {150, Position("x", "y")};
    case 2:
        return {180, Position("x(99)", "y(99)")};
    case 3:
        return {180, "Glied: 99 - \"Gleitstein\""};
    default:
        return {0, ModeText(true, MaxIntervals - 1)};
    }
}
constexpr int Padding = 8;

// The text's width in whichever decimal separator the numbers are shown.
int TextWidth(const QWidget& Bar, const std::string& Text) {
    if (Text.empty())
        return 0;
    QString Shown = QString::fromStdString(Text);
    const int Comma = Bar.fontMetrics().horizontalAdvance(Shown.replace(QLatin1Char('.'), ','));
    const int Point = Bar.fontMetrics().horizontalAdvance(Shown.replace(QLatin1Char(','), '.'));
    return std::max(Comma, Point) + Padding;
}

} // namespace

TStatusPanel::TStatusPanel(int MinWidth, int Width, QWidget* Parent)
    : QLabel(Parent), FWidth(Width) {
    setMinimumWidth(MinWidth);
}

QSize TStatusPanel::sizeHint() const {
    return {FWidth, QLabel::sizeHint().height()};
}

int TStatusPanel::Shortfall() const {
    return std::max(0, FWidth - width());
}

TStatusPanel* AddStatusPanel(QStatusBar& Bar, int Index) {
    const TPanelDesign Design = PanelDesign(Index);
    const int Width = std::max(Design.Width, TextWidth(Bar, Design.Widest));
    TStatusPanel* Panel = nullptr;
    if (Design.Width) {
        Panel = new TStatusPanel(Design.Width, Width, &Bar);
        Panel->setMaximumWidth(Width);
    } else {
        const int Least = std::max(Width, TextWidth(Bar, ModeText(false, 0)));
        Panel = new TStatusPanel(Least, Least, &Bar);
    }
    Panel->setObjectName(QStringLiteral("StatusPanel%1").arg(Index));
    Bar.addWidget(Panel, Design.Width ? 0 : 1);
    return Panel;
}

void WidenForStatusPanels(QMainWindow& Window) {
    QStatusBar& Bar = *Window.statusBar();
    const QList<TStatusPanel*> Panels = Bar.findChildren<TStatusPanel*>();
    // A panel gains at most what the window gains: widening by the largest shortfall never
    // overshoots. A hidden window's layouts follow its size only when told.
    int Before = INT_MAX;
    for (;;) {
        Window.layout()->setGeometry(Window.rect());
        Bar.layout()->setGeometry(Bar.rect());
        int Largest = 0;
        int Total = 0;
        for (const TStatusPanel* P : Panels) {
            Largest = std::max(Largest, P->Shortfall());
            Total += P->Shortfall();
        }
        if (!Total || Total >= Before) // wider no longer helps
            return;
        Before = Total;
        Window.resize(Window.width() + Largest, Window.height());
    }
}

std::string ModeText(bool Animating, int GearPosition) {
    return Animating ? "Getriebestellung " + std::to_string(GearPosition + 1) : "Editiermodus";
}

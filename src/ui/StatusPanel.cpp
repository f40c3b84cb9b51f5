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
// size a panel holds its ordinary text, and while the bar has room it grows until its widest usual
// text fits.
struct TPanelDesign {
    int Width; // 0: the last panel, which takes the rest
    std::string Ordinary;
    std::string Widest;
};

std::string Millimetres(double Value) {
    return FormatFixed(Value, 3) + " mm";
}
std::string Position(const std::string& X, const std::string& Y, double Value) {
    return X + "=" + Millimetres(Value) + "  " + Y + "=" + Millimetres(Value);
}

TPanelDesign PanelDesign(int Index) {
    switch (Index) {
    case 0:
        return {20, "", ""};
    case 1:
        return {150, Position("x", "y", -999.999), Position("x", "y", -9999.999)};
    case 2:
        return {180, Position("x(99)", "y(99)", -999.999), Position("x(99)", "y(99)", -9999.999)};
    case 3:
        return {180, "Glied: 99 - \"Gleitstein\"", ""};
    default: {
        const std::string Widest = ModeText(true, MaxIntervals - 1);
        return {0, Widest, Widest};
    }
    }
}
constexpr int Padding = 8;

int TextWidth(const QWidget& Bar, const std::string& Text) {
    return Text.empty()
               ? 0
               : Bar.fontMetrics().horizontalAdvance(QString::fromStdString(Text)) + Padding;
}

} // namespace

TStatusPanel::TStatusPanel(int MinWidth, int OrdinaryWidth, int Width, QWidget* Parent)
    : QLabel(Parent), FOrdinaryWidth(OrdinaryWidth), FWidth(Width) {
    setMinimumWidth(MinWidth);
}

QSize TStatusPanel::sizeHint() const {
    return {FWidth, QLabel::sizeHint().height()};
}

int TStatusPanel::Shortfall() const {
    return std::max(0, FOrdinaryWidth - width());
}

TStatusPanel* AddStatusPanel(QStatusBar& Bar, int Index) {
    const TPanelDesign Design = PanelDesign(Index);
    const int Ordinary = TextWidth(Bar, Design.Ordinary);
    const int Width = std::max({Design.Width, Ordinary, TextWidth(Bar, Design.Widest)});
    TStatusPanel* Panel = nullptr;
    if (Design.Width) {
        Panel = new TStatusPanel(Design.Width, Ordinary, Width, &Bar);
        Panel->setMaximumWidth(Width);
    } else {
        const int Least = std::max(Width, TextWidth(Bar, ModeText(false, 0)));
        Panel = new TStatusPanel(Least, Least, Least, &Bar);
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

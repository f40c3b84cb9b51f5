// The status bar at the window's default size, on screens of common densities: every panel holds
// its widest usual text whole, coordinates as large as a file allows among them, and the default
// size is no wider than the panels need for that.
#include "MainWindowRig.h"
#include "gear/uGearLimits.h"
#include "platform/FormatNumber.h"
#include "support/DenseScreens.h"

#include <QFontMetrics>

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string>

namespace {

QScreen* ScreenFor(qreal Ratio) {
    return Ratio == 1 ? QGuiApplication::primaryScreen() : ScreenOfRatio(Ratio);
}

// Whether the panel shows all of its text.
bool Whole(const QLabel& Panel) {
    return Panel.contentsRect().width() >= Panel.fontMetrics().horizontalAdvance(Panel.text());
}

class StatusPanelsOnDenseScreen : public TMainWindowTest,
                                  public ::testing::WithParamInterface<qreal> {
protected:
    // The mouse at P, in a view around it.
    void MouseAt(TMMPoint P) const {
        Form->MMSurface1().SetMMRect(MMRect(P.X - 10, P.Y + 10, P.X + 10, P.Y - 10));
        const TPoint At = Form->MMSurface1().MMToPixel(P, true);
        Gear().OnMouseMove(&Gear(), TShiftState(), At.X, At.Y, 0, 0);
    }
    // Fails on a panel that cuts its text.
    void ExpectWhole(std::initializer_list<int> Panels) const {
        for (int I : Panels)
            EXPECT_TRUE(Whole(*Form->StatusPanel(I))) << I << ": " << Panel(I);
    }

    TSeparatorGuard Comma{','};
};

TEST_P(StatusPanelsOnDenseScreen, HoldTheirOrdinaryTextsWholeAtTheDefaultSize) {
    const QSize Default = Form->size();
    EXPECT_EQ(Default.height(), 621);
    EXPECT_GE(Default.width(), 803);
    MoveToScreen(*Form, ScreenFor(GetParam()), Default);
    ASSERT_NEAR(Form->devicePixelRatioF(), GetParam(), 1e-4);
    ASSERT_EQ(Form->size(), Default);

    // A selected link with a two-digit number and the longest name the window gives a part,
    // lying along the x axis, and the mouse nearly a metre below and left of it.
    const TCrankRocker M = CrankRocker();
    M.Rocker->SetID(99);
    M.Rocker->SetIdentifier("Gleitstein");
    M.C->SetX(100);
    M.C->SetY(0);
    Changed();
    Select(M.Rocker);
    MouseAt(M.Rocker->LocalToGlobal(MMPoint(-999.5, -999.5)));
    const std::string Coordinate = "-9\\d\\d,\\d{3} mm";
    EXPECT_TRUE(std::regex_match(Panel(1), std::regex("x=" + Coordinate + "  y=" + Coordinate)))
        << Panel(1);
    EXPECT_TRUE(std::regex_match(
        Panel(2), std::regex("x\\(99\\)=" + Coordinate + "  y\\(99\\)=" + Coordinate)))
        << Panel(2);
    EXPECT_EQ(Panel(4), "Editiermodus");
    ExpectWhole({1, 2, 4});
    // The mouse on the link.
    MouseAt(MMPoint(80, 0));
    EXPECT_EQ(Panel(3), "Glied: 99 - \"Gleitstein\"");
    ExpectWhole({3});
}

// The mouse and the selected link as far out as a file may place joints, in either decimal
// separator: the coordinates and their unit stay whole at the default size.
TEST_P(StatusPanelsOnDenseScreen, HoldCoordinatesAsLargeAsAFileAllowsWhole) {
    const QSize Default = Form->size();
    MoveToScreen(*Form, ScreenFor(GetParam()), Default);
    ASSERT_EQ(Form->size(), Default);
    const TCrankRocker M = CrankRocker();
    M.Rocker->SetID(99);
    M.C->SetX(MaxCoordinate);
    M.C->SetY(MaxCoordinate);
    M.D->SetX(MaxCoordinate);
    M.D->SetY(MaxCoordinate - 100);
    Changed();
    Select(M.Rocker);
    const std::string Far = "-?\\d{10}#\\d{3} mm";
    // Patterns; '#': the separator. The mouse stands on a pixel near the point.
    const struct {
        TMMPoint Mouse;
        std::string Position;
        std::string Form;
    } Cases[] = {
        {MMPoint(-1169.633, -1169.633), "x=-1169#\\d{3} mm  y=-1169#\\d{3} mm", ".+"},
        {MMPoint(-98765.432, 12345.678), "x=-98765#\\d{3} mm  y=12345#\\d{3} mm", ".+"},
        // Nearly three times the largest coordinate from the link's joints.
        {MMPoint(-MaxCoordinate - 0.5, -MaxCoordinate - 0.5),
         "x=-1000000000#\\d{3} mm  y=-1000000000#\\d{3} mm",
         "x\\(99\\)=" + Far + "  y\\(99\\)=" + Far},
    };
    for (const char Separator : {',', '.'}) {
        const TSeparatorGuard Guard(Separator);
        const auto Pattern = [&](std::string Text) {
            std::replace(Text.begin(), Text.end(), '#', Separator);
            return std::regex(Text);
        };
        for (const auto& C : Cases) {
            SCOPED_TRACE(C.Position);
            MouseAt(C.Mouse);
            EXPECT_TRUE(std::regex_match(Panel(1), Pattern(C.Position))) << Panel(1);
            EXPECT_TRUE(std::regex_match(Panel(2), Pattern(C.Form))) << Panel(2);
            ExpectWhole({1, 2});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, StatusPanelsOnDenseScreen, ::testing::Values(1.0, 1.25, 2.0));

} // namespace

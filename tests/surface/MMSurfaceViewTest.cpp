// The world-to-pixel mapping, Square, the scala increments and the zoom and pan operations.
#include "support/FakeControl.h"
#include "surface/MMSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// Each test's surface is hooked to a fake control before it runs. The platform member is declared
// first, so it is built before, and destroyed after, the control and the surface.
class SurfaceView : public ::testing::Test {
protected:
    // A surface on a W x H control showing R, Square as given.
    void Show(int W, int H, TMMRect R, bool Square) {
        // Square is set before the rectangle, so the rectangle is fitted under the new setting
        // against the new client size.
        Control.SetClientRect(Rect(0, 0, W, H));
        Surface.SetSquare(Square);
        Surface.SetMMRect(R);
    }
    TFakePlatform Platform;
    TFakeControl Control;
    TMMSurface Surface;
    void SetUp() override { Surface.SetControl(&Control); }
};

// The arguments follow MMRect's order (left, top, right, bottom), and each edge must match within
// 1e-9.
void ExpectRect(const TMMSurface& S, double XMin, double YMax, double XMax, double YMin) {
    EXPECT_NEAR(S.XMin(), XMin, 1e-9);
    EXPECT_NEAR(S.YMax(), YMax, 1e-9);
    EXPECT_NEAR(S.XMax(), XMax, 1e-9);
    EXPECT_NEAR(S.YMin(), YMin, 1e-9);
}

TEST(SurfaceCreation, StartsWithTheDefaultView) {
    TFakePlatform P;
    TMMSurface S;
    // Without a control the surface shows -10..10 on both axes. It is square, has a 20 x 20
    // buffer, no scala increment and no canvas.
    ExpectRect(S, -10, 10, 10, -10);
    EXPECT_TRUE(S.Square());
    EXPECT_EQ(S.BackGroundColor(), clWhite);
    EXPECT_EQ(S.UpdateCount(), 0);
    EXPECT_EQ(S.Buffer().Width(), 20);
    EXPECT_EQ(S.Buffer().Height(), 20);
    EXPECT_EQ(S.HorizScalaIncrement(), 0);
    EXPECT_EQ(S.GetCanvas(), nullptr);
    EXPECT_EQ(S.GetControlCanvas(), nullptr);
}

TEST_F(SurfaceView, SquareWidensTheAxisWithTheLargerScale) {
    // On 400 x 300, the 20 mm spans give 20 px per mm across and 15 up. Square keeps the smaller
    // scale, 15, and widens x to 400 / 15 = 80/3 mm, centred, so x runs -40/3..40/3.
    Show(400, 300, MMRect(-10, 10, 10, -10), true);
    ExpectRect(Surface, -40.0 / 3, 10, 40.0 / 3, -10);
    EXPECT_DOUBLE_EQ(Surface.ScaleX(), 15);
    EXPECT_DOUBLE_EQ(Surface.ScaleY(), 15);
    EXPECT_EQ(Surface.Buffer().Width(), 400);
    EXPECT_EQ(Surface.Buffer().Height(), 300);

    // Portrait is the mirror case: y widens to 400 / 15 mm.
    Show(300, 400, MMRect(-10, 10, 10, -10), true);
    ExpectRect(Surface, -10, 40.0 / 3, 10, -40.0 / 3);

    // Equal scales take the y branch and change nothing.
    Show(200, 200, MMRect(-10, 10, 10, -10), true);
    ExpectRect(Surface, -10, 10, 10, -10);
}

TEST_F(SurfaceView, MapsWorldToPixelsRoundingTiesToEven) {
    Show(100, 100, MMRect(0, 100, 100, 0), false);
    struct Case {
        double X;
        int Pixel;
    } Cases[] = {{2.5, 2}, {3.5, 4}, {0, 0}, {-2.5, -2}, {99.4, 99}, {100, 100}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.X);
        EXPECT_EQ(Surface.MMToPixelX(C.X, true), C.Pixel);
    }
    // The y axis flips against the height.
    EXPECT_EQ(Surface.MMToPixelY(0, true), 100);
    EXPECT_EQ(Surface.MMToPixelY(100, true), 0);
    EXPECT_EQ(Surface.MMToPixelY(80, true), 20);
    // Lengths have neither offset nor flip.
    Show(200, 100, MMRect(10, 50, 110, 0), false);
    // 200 px over 100 mm and 100 px over 50 mm both make 2 px per mm, so 3 mm is 6 px, and the
    // corner (10, 0) mm is pixel (0, 100).
    EXPECT_EQ(Surface.MMToPixelX(3, false), 6);
    EXPECT_EQ(Surface.MMToPixelY(3, false), 6);
    EXPECT_EQ(Surface.MMToPixel(MMPoint(10, 0), true), Point(0, 100));
    EXPECT_DOUBLE_EQ(Surface.PixelToMMX(6, false), 3);
    // Pixel (20, 30) maps back to 10 + 20 / 2 = 20 mm across and 50 - 30 / 2 = 35 mm up.
    const TMMPoint P = Surface.PixelToMM(Point(20, 30), true);
    EXPECT_DOUBLE_EQ(P.X, 20);
    EXPECT_DOUBLE_EQ(P.Y, 35);
}

TEST_F(SurfaceView, PixelToWorldIsNotRounded) {
    // Here 300 px cover 7 mm, so a round trip through pixels may lose at most half a pixel, which
    // is 0.5 / ScaleY mm.
    Show(300, 300, MMRect(0, 7, 7, 0), false);
    for (double Y : {0.1, 1.234, 3.3333, 6.99}) {
        SCOPED_TRACE(Y);
        const double Back = Surface.PixelToMMY(Surface.MMToPixelY(Y, true), true);
        EXPECT_LE(std::fabs(Back - Y), 0.5 / Surface.ScaleY() + 1e-12);
    }
    // One row down from the top is exactly 7 - 7/300 mm, since nothing is rounded on the way back.
    EXPECT_DOUBLE_EQ(Surface.PixelToMMY(1, true), 7 - 7.0 / 300);
}

TEST_F(SurfaceView, HugeAndNonFiniteValuesSaturate) {
    Show(100, 100, MMRect(0, 100, 100, 0), false);
    // Results are clamped to plus or minus PixelReach. Positive infinity in y lands on the
    // negative end because of the flip, lengths clamp too, and NaN gives 0.
    EXPECT_EQ(Surface.MMToPixelX(1e300, true), TMMSurface::PixelReach);
    EXPECT_EQ(Surface.MMToPixelX(-1e300, true), -TMMSurface::PixelReach);
    EXPECT_EQ(Surface.MMToPixelY(std::numeric_limits<double>::infinity(), true),
              -TMMSurface::PixelReach);
    EXPECT_EQ(Surface.MMToPixelX(-1e300, false), -TMMSurface::PixelReach);
    EXPECT_EQ(Surface.MMToPixelX(std::nan(""), true), 0);
}

TEST_F(SurfaceView, ZeroSpansAndSizesMapAtOnePixelPerMillimetre) {
    // A zero span on both axes falls back to 1 px per mm measured from XMin, so 7 mm is pixel 7 -
    // 5 = 2.
    Show(100, 100, MMRect(5, 0, 5, 0), false);
    EXPECT_DOUBLE_EQ(Surface.ScaleX(), 1.0);
    EXPECT_DOUBLE_EQ(Surface.ScaleY(), 1.0);
    EXPECT_EQ(Surface.MMToPixelX(7, true), 2);
    // When the control's client rect throws, GetClientRect gives an empty rect and the scale stays
    // 1.
    Control.ThrowOnClientRect = true;
    EXPECT_EQ(Surface.GetClientRect(), TRect{});
    EXPECT_DOUBLE_EQ(Surface.ScaleX(), 1.0);
}

TEST(SurfaceWithoutControl, AppliesTheRectangleUnchangedAndEmptiesTheBuffer) {
    TFakePlatform P;
    TMMSurface S;
    // Without a control, Square has nothing to fit against, so the rectangle is kept as given and
    // the buffer is 0 x 0.
    S.SetSquare(true);
    S.SetMMRect(MMRect(0, 10, 40, 0));
    ExpectRect(S, 0, 10, 40, 0);
    EXPECT_EQ(S.Buffer().Width(), 0);
    EXPECT_EQ(S.Buffer().Height(), 0);
    EXPECT_EQ(S.UpdateCount(), 0);
}

TEST_F(SurfaceView, PicksTheFirstIncrementWhoseTenthIsLongerThanThreePixels) {
    struct Case {
        int Pixels;
        double Span;
        int Increment;
    } Cases[] = {
        {700, 100, 5},      // 0.7 x 5 = 3.5 > 3, 0.7 x 2 = 1.4 is not
        {1000, 10, 1},      // 10 px per unit
        {300, 100, 20},     // exactly 3 px at 10 is not enough
        {400, 10000, 1000}, // 0.004 x 1000 = 4
        {100, 1e9, 50000},  // nothing passes: the last one
        {100, -100, 50000}, // a reversed span never passes
    };
    // The scale in px per mm is Pixels / Span. An increment passes when a tenth of it times that
    // scale exceeds 3 px, and the first passing increment in the list is chosen.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Pixels);
        Show(C.Pixels, C.Pixels, MMRect(0, C.Span, C.Span, 0), false);
        EXPECT_EQ(Surface.HorizScalaIncrement(), C.Increment);
        EXPECT_EQ(Surface.VertScalaIncrement(), C.Increment);
    }
}

TEST_F(SurfaceView, ZeroSpanOrZeroSizeKeepsTheIncrementsAndTheBatchBalanced) {
    // This first view, at 7 px per mm, sets both increments to 5 for the next line to keep.
    Show(700, 700, MMRect(0, 100, 100, 0), false);
    Show(700, 700, MMRect(50, 100, 50, 0), false); // zero x span
    EXPECT_EQ(Surface.HorizScalaIncrement(), 5);
    EXPECT_EQ(Surface.VertScalaIncrement(), 5);
    // The degenerate view leaves no batch open.
    EXPECT_EQ(Surface.UpdateCount(), 0);

    // With Square on, a control squeezed to nothing keeps the view it was given, so the view
    // comes back when the control grows again.
    Show(400, 300, MMRect(-10, 10, 10, -10), true);
    // Squeezed to 0 x 0, the view fitted at 15 px per mm stays as it was.
    Control.Resize(0, 0);
    ExpectRect(Surface, -40.0 / 3, 10, 40.0 / 3, -10);
    EXPECT_EQ(Surface.HorizScalaIncrement(), 5); // 1.5 x 5 > 3; kept through the squeeze
    EXPECT_EQ(Surface.UpdateCount(), 0);
    // Growing back through a zero height restores the same widened view.
    Control.Resize(400, 0);
    Control.Resize(400, 300);
    ExpectRect(Surface, -40.0 / 3, 10, 40.0 / 3, -10);
}

TEST_F(SurfaceView, AThrowingFollowerLeavesNoBatchOpen) {
    TNotifyChangeLink Link;
    Link.OnChange = [](TObject*) { throw std::runtime_error("follower failed"); };
    Surface.RegisterChanges(&Link);
    // The follower's exception passes out of SetMMRect, and the batch that the change opened is
    // still closed.
    EXPECT_THROW(Surface.SetMMRect(MMRect(0, 1, 1, 0)), std::runtime_error);
    EXPECT_EQ(Surface.UpdateCount(), 0);
    Surface.UnRegisterChanges(&Link);
}

TEST_F(SurfaceView, EdgeSettersAndRefreshNotifyFollowersInOrder) {
    Show(100, 100, MMRect(0, 100, 100, 0), false);
    std::vector<std::string> Log;
    TNotifyChangeLink A, B;
    // Each of the three changes below (SetXMin, SetYMax and Update) notifies A, then B, in
    // registration order, and then raises OnCoordsChanged.
    A.OnChange = [&](TObject* S) {
        EXPECT_EQ(S, &Surface);
        Log.push_back("A");
    };
    B.OnChange = [&](TObject*) { Log.push_back("B"); };
    Surface.RegisterChanges(&A);
    Surface.RegisterChanges(&B);
    // Registering makes the surface the link's sender. Unregistering clears it, and a second
    // unregister is ignored.
    EXPECT_EQ(A.Sender(), &Surface);
    Surface.OnCoordsChanged = [&](TObject* S) {
        EXPECT_EQ(S, &Surface);
        Log.push_back("coords");
    };
    Surface.SetXMin(10);
    Surface.SetYMax(90);
    ExpectRect(Surface, 10, 90, 100, 0);
    Surface.Update();
    EXPECT_EQ(Log, (std::vector<std::string>{"A", "B", "coords", "A", "B", "coords", "A", "B",
                                             "coords"}));
    Surface.UnRegisterChanges(&A);
    EXPECT_EQ(A.Sender(), nullptr);
    Surface.UnRegisterChanges(&A); // not registered: nothing
}

TEST_F(SurfaceView, CentresScrollsAndZooms) {
    Show(200, 100, MMRect(0, 50, 100, 0), false); // 2 px per mm both ways
    // Centring keeps the 100 x 50 mm spans and moves them to -50..50 and -25..25.
    Surface.CenterTo(MMPoint(0, 0));
    ExpectRect(Surface, -50, 25, 50, -25);
    Surface.ScrollX(20); // the picture moves right by 10 mm
    ExpectRect(Surface, -60, 25, 40, -25);
    Surface.ScrollY(20); // and down
    ExpectRect(Surface, -60, 35, 40, -15);
    // The centre pixel of 200 x 100 is already the view's centre, so nothing moves.
    Surface.CenterToPixel(Point(100, 50));
    ExpectRect(Surface, -60, 35, 40, -15);
    EXPECT_EQ(Surface.GetCenterPixel(), Point(100, 50));
    // On 201 x 101 the centre pixel is still (100, 50).
    Control.SetClientRect(Rect(0, 0, 201, 101));
    EXPECT_EQ(Surface.GetCenterPixel(), Point(100, 50));
}

TEST_F(SurfaceView, ZoomInThenOutRestoresTheSpansAroundThePoint) {
    Show(200, 100, MMRect(0, 50, 100, 0), false);
    // Zooming in by 1.25 about (30, 20) centres the view there with spans of 80 and 40, giving
    // -10..70 and 0..40.
    Surface.ZoomIn(30, 20, 1.25);
    ExpectRect(Surface, -10, 40, 70, 0);
    // Zooming out restores the spans of 100 and 50, but around (30, 20), not around the first
    // view's centre.
    Surface.ZoomOut(30, 20, 1.25);
    ExpectRect(Surface, -20, 45, 80, -5);
    EXPECT_NEAR(Surface.GetMMWidth(), 100, 1e-9);
    EXPECT_NEAR(Surface.GetMMHeight(), 50, 1e-9);
    // About a pixel: that point becomes the centre.
    Surface.ZoomInAtPixel(Point(0, 100), 2);
    ExpectRect(Surface, -45, 7.5, 5, -17.5);
    // Doubling about the centre pixel, (-20, -5) mm, gives back the spans of 100 and 50.
    Surface.ZoomOutAtPixel(Surface.GetCenterPixel(), 2);
    ExpectRect(Surface, -70, 20, 30, -30);
}

TEST_F(SurfaceView, ZoomToMMRectWidensNarrowSpansAndAddsMargins) {
    Show(200, 200, MMRect(0, 1, 1, 0), false);
    // Here x is the single value 5 and y runs 0..10. Y gains 1 mm, a tenth of its span, on each
    // side, and the empty x span becomes 2.4 mm around 5.
    Surface.ZoomToMMRect(5, 5, 0, 10);
    ExpectRect(Surface, 3.8, 11, 6.2, -1);
    // The points span -50..100 on both axes, and the same tenth on each side, 15, gives -65..115.
    Surface.ZoomToPoints(Point(100, 100), Point(-50, -50));
    ExpectRect(Surface, -65, 115, 115, -65);
    // Square may widen one axis further.
    Surface.SetSquare(true);
    // On the square 200 x 200 control, x takes y's 12 mm span around 5, giving -1..11.
    Surface.ZoomToMMRect(5, 5, 0, 10);
    ExpectRect(Surface, -1, 11, 11, -1);
}

// Zooming on and on stops where the view's span would leave 1e-6 to 1e12 mm: the scales and the
// mouse positions stay finite, and the zoom that would go beyond leaves the view as it is.
TEST_F(SurfaceView, ZoomStopsAtTheSaneSpans) {
    // Zooming out widens x first, the wider axis on 400 x 300, and zooming in narrows y first.
    // 3200 steps of 1.25 would reach far past either limit.
    const struct {
        const char* Name;
        void (TMMSurface::*Zoom)(TPoint, double);
        double Limit;
        double (TMMSurface::*Span)() const; // the one that meets the limit first
    } Cases[] = {
        {"out", &TMMSurface::ZoomOutAtPixel, 1e12, &TMMSurface::GetMMWidth},
        {"in", &TMMSurface::ZoomInAtPixel, 1e-6, &TMMSurface::GetMMHeight},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Show(400, 300, MMRect(-10, 10, 10, -10), true);
        for (int I = 0; I < 3200; ++I)
            (Surface.*C.Zoom)(Surface.GetCenterPixel(), 1.25);
        for (double Span : {Surface.GetMMWidth(), Surface.GetMMHeight()}) {
            EXPECT_GE(Span, 1e-6);
            EXPECT_LE(Span, 1e12);
        }
        // The last zoom that was done came within one step of the limit.
        EXPECT_NEAR(std::log((Surface.*C.Span)() / C.Limit), 0, std::log(1.25));
        for (double Scale : {Surface.ScaleX(), Surface.ScaleY()}) {
            EXPECT_TRUE(std::isfinite(Scale));
            EXPECT_GT(Scale, 0);
        }
        // The far corner pixel still maps to finite millimetres at either extreme.
        const TMMPoint Mouse = Surface.PixelToMM(Point(399, 299), true);
        EXPECT_TRUE(std::isfinite(Mouse.X) && std::isfinite(Mouse.Y));

        int Changes = 0;
        Surface.OnCoordsChanged = [&](TObject*) { ++Changes; };
        const TMMRect Before = Surface.ViewRect();
        (Surface.*C.Zoom)(Surface.GetCenterPixel(), 1.25);
        // The refused step neither changes the view nor raises OnCoordsChanged.
        EXPECT_EQ(Surface.ViewRect(), Before);
        EXPECT_EQ(Changes, 0);
        // Back the other way the view follows again.
        if (C.Limit > 1)
            Surface.ZoomIn(0, 0, 1.25);
        else
            Surface.ZoomOut(0, 0, 1.25);
        // The opposite zoom is accepted, with one notification.
        EXPECT_NE(Surface.ViewRect(), Before);
        EXPECT_EQ(Changes, 1);
        Surface.OnCoordsChanged = nullptr;
    }
}

TEST_F(SurfaceView, RectanglesBeyondTheSaneSpansLeaveTheView) {
    const double Inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* Name;
        std::function<void(TMMSurface&)> Set;
    } Refused[] = {
        {"infinite edge", [&](TMMSurface& S) { S.SetMMRect(MMRect(-Inf, 10, 10, -10)); }},
        {"undefined edge", [](TMMSurface& S) { S.SetMMRect(MMRect(0, std::nan(""), 10, 0)); }},
        {"span beyond 1e12", [](TMMSurface& S) { S.SetMMRect(MMRect(0, 10, 2e12, 0)); }},
        {"span below 1e-6", [](TMMSurface& S) { S.SetMMRect(MMRect(0, 10, 1e-7, 0)); }},
        {"overflowing span", [](TMMSurface& S) { S.SetMMRect(MMRect(-1e308, 10, 1e308, 0)); }},
        {"edge setter", [](TMMSurface& S) { S.SetXMin(-1e300); }},
        {"edge setter to infinity", [&](TMMSurface& S) { S.SetYMax(Inf); }},
        {"centre far out", [&](TMMSurface& S) { S.CenterTo(MMPoint(Inf, 0)); }},
    };
    // In the "overflowing span" case, 1e308 - (-1e308) overflows a double to infinity. In the
    // "edge setter" case, the x span becomes about 1e300. Each refusal leaves the 0..100 view as
    // it was, raises no OnCoordsChanged and leaves no batch open.
    for (const auto& C : Refused) {
        SCOPED_TRACE(C.Name);
        Show(100, 100, MMRect(0, 100, 100, 0), false);
        int Changes = 0;
        Surface.OnCoordsChanged = [&](TObject*) { ++Changes; };
        C.Set(Surface);
        ExpectRect(Surface, 0, 100, 100, 0);
        EXPECT_EQ(Changes, 0);
        EXPECT_EQ(Surface.UpdateCount(), 0);
        Surface.OnCoordsChanged = nullptr;
    }
    // The limits themselves, reversed spans and a zero span are views.
    Show(100, 100, MMRect(0, 1e12, 1e-6, 0), false);
    ExpectRect(Surface, 0, 1e12, 1e-6, 0);
    // Both axes here run reversed, and they are kept as given.
    Show(100, 100, MMRect(10, 0, 0, 10), false);
    ExpectRect(Surface, 10, 0, 0, 10);
}

} // namespace

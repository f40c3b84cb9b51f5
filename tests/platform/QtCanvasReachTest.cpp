// Every drawing call of the canvas reports a box around all it may change, at every device pixel
// ratio: to a watch before it draws, and to the picture's record of ink after. A watch that
// measures keeps every call from drawing; one with areas keeps the calls that miss them. And the
// drawing state a canvas saves is all of its fields.
#include "platform/qt/QtBitmap.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPixelWrites.h"
#include "support/QtTestApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sixty-four pixels square, so a shape that reaches x = 64 or y = 64 runs off the right or bottom
// edge.
constexpr int Side = 64;
// A mid grey ground, so that ink in any of the test colours changes the pixels it touches.
const TColor Ground = RGBColor(128, 128, 128);

// Draws at once on an image of its own and keeps the boxes it reports after each call.
class TReportingCanvas : public TQtCanvas {
public:
    // Draws straight into Image, which must outlive the canvas.
    explicit TReportingCanvas(QImage& Image) : TQtCanvas(&Image) {}
    std::vector<QRect> Reported;

protected:
    // Collects every box the canvas reports; the test clears the list after Prepare so that only
    // the boxes of the call under test are checked.
    void Drawn(const QRect& Area) override { Reported.push_back(Area); }
};

using TCall = std::function<void(TCanvas&)>;

// One call of every kind, with the state it draws with, some reaching past the picture.
std::vector<std::pair<std::string, TCall>> Calls() {
    // The nested loops below give 4 widths × 2 styles × 5 directions = 40 line entries before the
    // other kinds.
    std::vector<std::pair<std::string, TCall>> Table;
    for (int Width : {1, 2, 3, 5})
        for (TPenStyle Style : {TPenStyle::psSolid, TPenStyle::psDot})
            for (auto [DX, DY] : {std::pair{17, 0}, {0, -13}, {11, 7}, {-9, 14}, {3, -21}})
                Table.emplace_back("line " + std::to_string(Width) + " " + std::to_string(DX) +
                                       "," + std::to_string(DY),
                                   [=](TCanvas& C) {
                                       C.Pen().Width = Width;
                                       C.Pen().Style = Style;
                                       C.MoveTo(30, 31);
                                       C.LineTo(30 + DX, 31 + DY);
                                   });
    // From (-3, 60) to (9, 70): past the left edge at its start and past the bottom edge near its
    // end.
    Table.emplace_back("line off the edge", [](TCanvas& C) {
        C.MoveTo(-3, 60);
        C.LineTo(9, 70);
    });
    for (int R : {2, 3, 5, 9})
        for (bool Filled : {true, false})
            Table.emplace_back("ellipse " + std::to_string(R), [=](TCanvas& C) {
                // Width follows the radius: R = 2 and 5 give 3, R = 3 and 9 give 1.
                C.Pen().Width = R % 3 + 1;
                C.Brush().Style = Filled ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
                C.Ellipse(21 - R, 23 - R, 21 + R + 1, 23 + R + 1);
                // Centred on x = Side, so half of it lies off the picture; for R = 9 it spans x 55
                // to 73.
                C.Ellipse(Side - R, 5, Side + R + 1, 5 + 2 * R + 1);
            });
    Table.emplace_back("arc and pie", [](TCanvas& C) {
        C.Pen().Width = 2;
        C.Arc(10, 12, 41, 37, 40, 12, 10, 30);
        C.Pie(20, 22, 51, 47, 20, 47, 51, 22);
    });
    Table.emplace_back("rectangle", [](TCanvas& C) { C.Rectangle(7, 9, 33, 20); });
    Table.emplace_back("polyline and polygon", [](TCanvas& C) {
        C.Pen().Width = 3;
        C.Polyline({{5, 5}, {40, 12}, {22, 50}});
        C.Polygon({{30, 30}, {62, 40}, {44, 70}});
    });
    Table.emplace_back("fill", [](TCanvas& C) { C.FillRect(Rect(13, 17, 29, 40)); });
    // The top right pixel, in the last column of the picture.
    Table.emplace_back("pixel", [](TCanvas& C) { C.SetPixel(63, 0, clRed); });
    for (int Height : {11, 13, 17})
        Table.emplace_back("text " + std::to_string(Height), [=](TCanvas& C) {
            C.Font().Height = Height;
            // Parentheses, descenders and an umlaut reach the edges of the text's cell; the first
            // two texts are opaque, the third transparent.
            C.TextOut(12, 20, "(12) fjÄ");
            C.TextOut(50, 55, "Gestell");
            C.SetTextTransparent(true);
            C.TextOut(3, 40, "13 14 ");
        });
    Table.emplace_back("turned text", [](TCanvas& C) {
        // Turned upwards, so the text's box extends above its anchor.
        C.Font().Escapement = 900;
        C.TextOut(30, 50, "y [mm]");
    });
    return Table;
}

// Every device pixel that a part of the pixels of Box touches.
QRect DeviceCover(const QRect& Box, qreal Ratio) {
    // Rounds outwards: a box from x 3 to 5 at ratio 1.5 covers device columns floor(4.5) = 4 to
    // ceil(9) - 1 = 8.
    return QRect(QPoint(static_cast<int>(std::floor(Box.left() * Ratio)),
                        static_cast<int>(std::floor(Box.top() * Ratio))),
                 QPoint(static_cast<int>(std::ceil((Box.right() + 1) * Ratio)) - 1,
                        static_cast<int>(std::ceil((Box.bottom() + 1) * Ratio)) - 1));
}

QRect ToQRect(const TRect& R) {
    // TRect leaves out its right and bottom edge, QRect includes them: Rect(7, 9, 33, 20) becomes
    // right 32, bottom 19.
    return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1));
}

// Fills the picture with Ground and sets colours that differ from it, so every call leaves visible
// ink.
void Prepare(TCanvas& C) {
    C.Brush().Color = Ground;
    C.Brush().Style = TBrushStyle::bsSolid;
    C.FillRect(Rect(0, 0, Side, Side));
    C.Brush().Color = clWhite;
    C.Pen().Color = RGBColor(0, 0, 160);
    C.Font().Color = clBlack;
}

// The device pixels where the pictures differ and that lie outside every box.
int ChangedOutside(const QImage& Before, const QImage& After, const std::vector<QRect>& Boxes,
                   qreal Ratio) {
    int Outside = 0;
    for (int Y = 0; Y < After.height(); ++Y)
        for (int X = 0; X < After.width(); ++X)
            if (Before.pixel(X, Y) != After.pixel(X, Y)) {
                bool In = false;
                for (const QRect& B : Boxes)
                    In = In || DeviceCover(B, Ratio).contains(X, Y);
                Outside += !In;
            }
    return Outside;
}

class QtCanvasReachAtRatio : public ::testing::TestWithParam<qreal> {
protected:
    QtCanvasReachAtRatio() { QtTestApp(); }
};

TEST_P(QtCanvasReachAtRatio, EveryCallReportsABoxAroundAllItChanges) {
    const qreal Ratio = GetParam();
    for (const auto& [Name, Call] : Calls()) {
        SCOPED_TRACE(Name);
        // Watched, on a picture that defers and copies from its caches.
        TQtBitmap Bitmap(Side, Side);
        Bitmap.SetPixelRatio(Ratio);
        Prepare(Bitmap.Canvas());
        const QImage Before = Bitmap.Image().copy();
        TCanvasWatch Watch;
        {
            // The watch ends with this block, before After is taken.
            const TCanvasWatching On(Bitmap.Canvas(), Watch);
            Call(Bitmap.Canvas());
        }
        const QImage After = Bitmap.Image().copy();
        ASSERT_TRUE(Watch.Reached);
        // Without visible ink, a box around nothing would pass as well.
        EXPECT_NE(Before, After);
        EXPECT_EQ(ChangedOutside(Before, After, {ToQRect(Watch.Reach)}, Ratio), 0);
        // Reported after drawing, at once.
        QImage Image(QtPixelWrites::DeviceSize(QSize(Side, Side), Ratio), QImage::Format_RGB32);
        Image.setDevicePixelRatio(Ratio);
        TReportingCanvas AtOnce(Image);
        Prepare(AtOnce);
        // Flushes Prepare's drawing before Plain is copied and the reports are cleared, so none of
        // it is counted against the call.
        AtOnce.Flush();
        const QImage Plain = Image.copy();
        AtOnce.Reported.clear();
        Call(AtOnce);
        // Pending drawing must reach the image before it is compared.
        AtOnce.Flush();
        EXPECT_EQ(ChangedOutside(Plain, Image, AtOnce.Reported, Ratio), 0);
    }
}

TEST_P(QtCanvasReachAtRatio, AMeasuringWatchKeepsEveryCallFromDrawing) {
    const qreal Ratio = GetParam();
    // One bitmap for all calls; Prepare refills it each time.
    TQtBitmap Bitmap(Side, Side);
    Bitmap.SetPixelRatio(Ratio);
    for (const auto& [Name, Call] : Calls()) {
        SCOPED_TRACE(Name);
        Prepare(Bitmap.Canvas());
        const QImage Before = Bitmap.Image().copy();
        TCanvasWatch Measure;
        // A measuring watch records the reach but lets nothing be drawn.
        Measure.Measuring = true;
        {
            const TCanvasWatching On(Bitmap.Canvas(), Measure);
            Call(Bitmap.Canvas());
        }
        EXPECT_TRUE(Measure.Reached);
        EXPECT_EQ(Bitmap.Image(), Before);
    }
}

TEST_P(QtCanvasReachAtRatio, AWatchWithAreasKeepsOnlyTheCallsThatMissThem) {
    const qreal Ratio = GetParam();
    TQtBitmap Bitmap(Side, Side);
    Bitmap.SetPixelRatio(Ratio);
    Prepare(Bitmap.Canvas());
    const QImage Before = Bitmap.Image().copy();
    TCanvasWatch Watch;
    // The one guarded area is the 8 × 8 corner at the top left.
    Watch.Areas = {Rect(0, 0, 8, 8)};
    {
        const TCanvasWatching On(Bitmap.Canvas(), Watch);
        // This fill and the text below lie wholly outside the area, so the watch keeps both from
        // drawing.
        Bitmap.Canvas().FillRect(Rect(40, 40, 50, 50));
        Bitmap.Canvas().TextOut(30, 30, "(7)");
        EXPECT_EQ(Bitmap.Image(), Before);
        // Overlaps the area at pixels 6 and 7, so this fill is drawn.
        Bitmap.Canvas().FillRect(Rect(6, 6, 50, 50));
    }
    EXPECT_NE(Bitmap.Image(), Before);
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtCanvasReachAtRatio,
                         ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0));

TEST(CanvasState, ASavedStateHoldsEveryField) {
    QtTestApp();
    TQtBitmap Bitmap(8, 8);
    TCanvas& C = Bitmap.Canvas();
    // Taken before any change, so it holds the canvas's starting state.
    const TCanvasState Fresh = C.State();
    C.Pen() = TPen{clRed, 3, TPenStyle::psDot};
    C.Brush() = TBrush{clBlue, TBrushStyle::bsClear};
    // Every field of the font set away from its starting value.
    C.Font() = TFont{"Courier New", 17, fsBold, clGreen, 900};
    C.SetTextTransparent(true);
    C.MoveTo(5, 6);
    const TCanvasState Saved = C.State();
    // Back to the start: pen, pen position and transparency must all return.
    C.Restore(Fresh);
    EXPECT_EQ(C.Pen(), TPen{});
    EXPECT_EQ(C.PenPos(), (TPoint{0, 0}));
    EXPECT_FALSE(C.TextTransparent());
    C.Restore(Saved);
    EXPECT_EQ(C.Pen(), (TPen{clRed, 3, TPenStyle::psDot}));
    EXPECT_EQ(C.Brush(), (TBrush{clBlue, TBrushStyle::bsClear}));
    EXPECT_EQ(C.Font(), (TFont{"Courier New", 17, fsBold, clGreen, 900}));
    EXPECT_TRUE(C.TextTransparent());
    EXPECT_EQ(C.PenPos(), (TPoint{5, 6}));
    // Saving again after restoring gives an equal state, so no field is lost in the round trip.
    EXPECT_EQ(C.State(), Saved);
}

} // namespace

// A bitmap's canvas keeps a repaint's drawing calls until its picture is read, and writes of
// label and circle copies only what later copies leave showing: the pixels stay those of drawing
// every call in place, and whoever reads the picture sees every call so far.
#include "platform/qt/QtPendingDrawing.h"
#include "platform/qt/QtBitmap.h"
#include "platform/qt/QtCanvas.h"
#include "support/QtTestApp.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TStep = TQtPendingDrawing::TStep;

int Differing(const QImage& A, const QImage& B) {
    if (A.size() != B.size())
        return -1;
    int N = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            N += A.pixel(X, Y) != B.pixel(X, Y);
    return N;
}

using TRuns = std::vector<std::vector<int>>; // {Y, X, Length} of each run shown

TRuns RunsOf(const TStep& S) {
    TRuns Runs;
    for (const QtPixelWrites::TRun& R : S.Shown)
        Runs.push_back({R.Y, R.X, R.Length});
    return Runs;
}

TEST(QtPendingDrawing, InACrowdLeavesOutWhatLaterCopiesCoverAndTellsWhatShowsOfTheRest) {
    QtTestApp();
    QImage Red(4, 3, QImage::Format_RGB32);
    Red.fill(Qt::red);
    QImage Blue(4, 3, QImage::Format_RGB32);
    Blue.fill(Qt::blue);
    const TQtLabelTiles Tiles;
    const auto A = Tiles.Make(Red).Label;
    const auto B = Tiles.Make(Blue).Label;
    QImage Blended(4, 3, QImage::Format_ARGB32_Premultiplied);
    Blended.fill(Qt::transparent);
    // Two opaque pixels at the top left of its box.
    auto Opaque = std::make_shared<const TQtEllipseCache::TShape>(
        TQtEllipseCache::TShape{Blended, QPoint(), std::vector<QtPixelWrites::TRun>{{0, 0, 2}}});
    auto Blending =
        std::make_shared<const TQtEllipseCache::TShape>(TQtEllipseCache::TShape{Blended, {}, {}});
    const QRect Here(1, 1, 4, 3);
    int Calls = 0;
    // Each step's number goes where the copy's ink would, which plays no part in leaving out.
    auto Step = [&Calls](int Number, std::shared_ptr<const TQtLabelPixels> Label,
                         std::shared_ptr<const TQtEllipseCache::TShape> Shape, QRect Box) {
        std::function<void()> Call;
        if (!Shape && !Label)
            Call = [&Calls] { ++Calls; };
        TStep S;
        S.Call = Call;
        S.Label = Label;
        S.Shape = std::move(Shape);
        S.Box = Box;
        S.Ink = QRect(Number, 0, 1, 1);
        return S;
    };
    TQtPendingDrawing Pending;
    Pending.Add(Step(0, A, nullptr, Here));                  // covered by 6
    Pending.Add(Step(1, A, nullptr, Here.translated(1, 0))); // its last column shows
    Pending.Add(Step(2, B, nullptr, Here));                  // covered by 6
    Pending.Add(Step(3, {}, Opaque, Here));                  // covered by 7
    Pending.Add(Step(4, {}, Blending, Here));                // blends: never left out
    Pending.Add(Step(5, {}, nullptr, {}));                   // drawing in between
    Pending.Add(Step(6, A, nullptr, Here));                  // 7 covers two pixels
    Pending.Add(Step(7, {}, Opaque, Here));                  // shows whole
    Pending.Add(Step(8, {}, Blending, Here));
    Pending.Add(Step(9, {}, nullptr, {}));
    Pending.Add(Step(10, A, nullptr, QRect(QPoint(6, 4), A->Size())));   // the picture's corner
    Pending.Add(Step(11, A, nullptr, QRect(QPoint(30, 30), A->Size()))); // outside the picture
    std::vector<int> Replayed;
    std::vector<TRuns> Shown;
    // The copies cover the picture twice over, just enough to be sorted out.
    const QSize Picture(8, 6);
    Pending.Replay(Picture, [&](const TStep& S) {
        if (S.Call)
            S.Call();
        Replayed.push_back(S.Ink.x());
        Shown.push_back(RunsOf(S));
    });
    EXPECT_EQ(Replayed, (std::vector<int>{1, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Shown, (std::vector<TRuns>{{{0, 3, 1}, {1, 3, 1}, {2, 3, 1}},
                                         {},
                                         {},
                                         {{0, 2, 2}, {1, 0, 4}, {2, 0, 4}},
                                         {},
                                         {},
                                         {},
                                         {}})); // nothing over it: the picture clips it
    EXPECT_EQ(Calls, 2);
    EXPECT_TRUE(Pending.Empty());

    for (std::size_t I = 0; I < TQtPendingDrawing::MaxSteps; ++I)
        Pending.Add(TQtPendingDrawing::Copy(A, Here, Here));
    EXPECT_TRUE(Pending.Full());
    int Copies = 0;
    Pending.Replay(Picture, [&Copies](const TStep&) { ++Copies; });
    EXPECT_EQ(Copies, 1);

    // Copies that leave most of the picture bare are all written whole.
    Pending.Add(Step(0, A, nullptr, Here));
    Pending.Add(Step(1, A, nullptr, Here));
    Replayed.clear();
    Shown.clear();
    Pending.Replay(QSize(100, 100), [&](const TStep& S) {
        Replayed.push_back(S.Ink.x());
        Shown.push_back(RunsOf(S));
    });
    EXPECT_EQ(Replayed, (std::vector<int>{0, 1}));
    EXPECT_EQ(Shown, (std::vector<TRuns>{{}, {}}));
}

class QtPendingCanvas : public ::testing::Test {
protected:
    static constexpr int Width = 240;
    static constexpr int Height = 160;
    QtPendingCanvas() { QtTestApp(); }

    // A joint as a mechanism paints it: its circle, number and pole label.
    static void Joint(TCanvas& C, int X, int Y, int Number) {
        C.Pen().Width = 1;
        C.Pen().Style = TPenStyle::psSolid;
        C.Pen().Color = clBlack;
        C.Brush().Style = TBrushStyle::bsSolid;
        C.Brush().Color = clWhite;
        C.Ellipse(X - 4, Y - 4, X + 5, Y + 5);
        C.Font().Height = 13;
        C.Font().Color = clBlack;
        C.SetTextTransparent(false);
        C.TextOut(X + 5, Y - 16, std::to_string(Number));
        C.TextOut(X + 5, Y + 2, "(" + std::to_string(Number) + ")");
    }

    // Joints painted once themselves and again with each bar through them, the bars crossing
    // their circles and labels, with fills, text drawn in place and ellipses that leave their
    // inside as it is in between.
    static void Repaint(TCanvas& C, int Shift) {
        C.Brush().Style = TBrushStyle::bsSolid;
        C.Brush().Color = clWhite;
        C.FillRect(Rect(0, 0, Width, Height));
        struct TPlace {
            int X;
            int Y;
        };
        std::vector<TPlace> Joints;
        for (int I = 0; I < 8; ++I)
            Joints.push_back({20 + Shift + (I % 4) * 60, 30 + (I / 4) * 70 + (I % 2) * 9});
        for (std::size_t I = 0; I < Joints.size(); ++I)
            Joint(C, Joints[I].X, Joints[I].Y, static_cast<int>(I));
        for (std::size_t I = 1; I < Joints.size(); ++I) {
            const TPlace From = Joints[I - 1];
            const TPlace To = Joints[I];
            C.Pen().Width = 2;
            C.Pen().Color = I % 2 ? clBlue : clRed;
            C.MoveTo(From.X, From.Y);
            C.LineTo(To.X, To.Y);
            C.MoveTo(From.X + 8, From.Y - 12);
            C.LineTo(From.X + 8, From.Y + 14);
            C.Pen().Width = 1;
            C.Pen().Style = TPenStyle::psDot;
            C.Brush().Style = TBrushStyle::bsClear;
            C.Ellipse(From.X - 9, From.Y - 9, To.X + 3, To.Y + 9);
            C.Pen().Style = TPenStyle::psSolid;
            C.Pen().Width = 3;
            C.Ellipse(To.X - 6, To.Y - 6, To.X + 7, To.Y + 7);
            C.Brush().Style = TBrushStyle::bsSolid;
            C.Brush().Color = clYellow;
            C.FillRect(Rect(From.X + 3, From.Y - 3, From.X + 11, From.Y + 6));
            C.SetTextTransparent(true);
            C.Font().Color = clGreen;
            C.TextOut(From.X - 2, From.Y - 10, "Glied");
            C.Font().Escapement = 900;
            C.SetTextTransparent(false);
            C.TextOut(To.X, To.Y + 20, "3");
            C.Font().Escapement = 0;
            Joint(C, From.X, From.Y, static_cast<int>(I - 1));
            Joint(C, To.X, To.Y, static_cast<int>(I));
        }
    }

    // The same calls through a painter of one's own, which caches and keeps back nothing;
    // Scene gets that painter's picture too.
    template <typename TScene> static QImage InPlace(TScene Scene) {
        QImage Image(Width, Height, QImage::Format_RGB32);
        QPainter P(&Image);
        TQtCanvas C(P);
        Scene(C, P, Image);
        return Image;
    }
};

TEST_F(QtPendingCanvas, RepaintsGiveThePixelsOfDrawingInPlace) {
    TQtBitmap Bitmap(Width, Height);
    for (int Shift : {0, 3, 3}) {
        Repaint(Bitmap.Canvas(), Shift);
        const QImage Expected =
            InPlace([Shift](TCanvas& C, QPainter&, QImage&) { Repaint(C, Shift); });
        EXPECT_EQ(Differing(Bitmap.Image(), Expected), 0) << Shift;
    }
}

TEST_F(QtPendingCanvas, ReadingThePictureSeesEveryCallSoFar) {
    // Before the reads: a joint painted, covered by a fill and painted again at the same place,
    // whose first copies must not be left out while someone reads them in between.
    auto Before = [](TCanvas& C) {
        Repaint(C, 0);
        Joint(C, 50, 50, 7);
    };
    auto After = [](TCanvas& C) {
        C.Brush().Color = clRed;
        C.FillRect(Rect(40, 30, 70, 60));
        Joint(C, 50, 50, 7);
    };
    TQtBitmap Bitmap(Width, Height);
    TQtBitmap Copy(Width, Height);
    TCanvas& C = Bitmap.Canvas();
    Before(C);
    Copy.Canvas().Draw(0, 0, Bitmap);
    After(C);
    const QImage Read = Bitmap.Image().copy();
    C.Draw(100, 10, Bitmap); // its own pixels as they are at this call
    Joint(C, 120, 40, 9);

    EXPECT_EQ(Differing(Copy.Image(), InPlace([&](TCanvas& E, QPainter&, QImage&) { Before(E); })),
              0);
    EXPECT_EQ(Differing(Read, InPlace([&](TCanvas& E, QPainter&, QImage&) {
                            Before(E);
                            After(E);
                        })),
              0);
    EXPECT_EQ(Differing(Bitmap.Image(), InPlace([&](TCanvas& E, QPainter& P, QImage& Own) {
                            Before(E);
                            After(E);
                            P.drawImage(100, 10, Own.copy());
                            Joint(E, 120, 40, 9);
                        })),
              0);
}

// A repaint of a crowded mechanism, as many steps as a large one sends: its copies, strokes and
// fills are written in bands of rows on several threads, across whose edges labels, circles and
// lines run, and still give the pixels of drawing each call in place.
class QtPendingCanvasAtRatio : public QtPendingCanvas, public ::testing::WithParamInterface<qreal> {
protected:
    static constexpr int Wide = 960;
    static constexpr int High = 600;

    static void Mechanism(TCanvas& C) {
        C.Brush().Style = TBrushStyle::bsSolid;
        C.Brush().Color = clWhite;
        C.FillRect(Rect(0, 0, Wide, High));
        for (int Row = 0; Row < 38; ++Row)
            for (int Column = 0; Column < 60; ++Column) {
                const int X = 8 + Column * 15 + Row % 3;
                const int Y = 18 + Row * 15 + Column % 2;
                C.Pen().Style = TPenStyle::psSolid;
                C.Pen().Color = Row % 2 ? clBlue : clRed;
                C.Pen().Width = 2;
                C.MoveTo(X, Y);
                C.LineTo(X + 15, Y);
                C.MoveTo(X, Y);
                C.LineTo(X + 6, Y + 6 + Column % 3);
                C.Pen().Width = 1;
                C.Pen().Color = clBlack;
                C.MoveTo(X - 5, Y + 5);
                C.LineTo(X + 5, Y + 5);
                C.LineTo(X, Y);
                C.LineTo(X - 5 + Row % 2, Y + 9);
                C.Brush().Color = RGBColor(255, 255, 200);
                C.FillRect(Rect(X + 2, Y - 4, X + 5, Y - 1));
                C.SetPixel(X, Y + 3, clGreen);
                Joint(C, X, Y, Row * 60 + Column);
            }
    }
};

TEST_P(QtPendingCanvasAtRatio, ACrowdedRepaintWrittenInBandsGivesThePixelsOfDrawingInPlace) {
    const qreal Ratio = GetParam();
    TQtBitmap Bitmap(Wide, High);
    Bitmap.SetPixelRatio(Ratio);
    QImage Expected(QtPixelWrites::DeviceSize(QSize(Wide, High), Ratio), QImage::Format_RGB32);
    Expected.setDevicePixelRatio(Ratio);
    {
        QPainter P(&Expected);
        TQtCanvas InPlace(P);
        Mechanism(InPlace);
    }
    // The second time from the caches.
    for (int Pass = 0; Pass < 2; ++Pass) {
        Mechanism(Bitmap.Canvas());
        EXPECT_EQ(Differing(Bitmap.Image(), Expected), 0) << Pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtPendingCanvasAtRatio, ::testing::Values(1.0, 2.0, 1.5, 1.25));

} // namespace

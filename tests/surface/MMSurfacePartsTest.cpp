// A reported batch repaints only where its changed items were and are drawn, and still gives the
// picture of a whole repaint: also where a changed item leaves the next one another drawing
// state, and where a change was not told and the batch was an ordinary one.
#include "support/DenseScreens.h"
#include "support/QtSurfaceRig.h"

#include "platform/qt/QtBitmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A filled box with a line along its top, that leaves its colour as the pen for whatever comes
// next, and the pen where its box is.
class TBox : public TMMGraphicItem {
public:
    TRect Box;
    TColor Colour = clBlue;
    int Painted = 0;
    bool DrawsFrom(TItemSources&) const override { return true; }
    void Paint() override {
        ++Painted;
        TCanvas& C = *MMSurface()->GetCanvas();
        C.Brush().Color = Colour;
        C.Brush().Style = TBrushStyle::bsSolid;
        C.FillRect(Box);
        C.Pen().Color = Colour;
        C.MoveTo(Box.Left, Box.Top);
        C.LineTo(Box.Right, Box.Top);
    }
};

// A line in whatever pen is in force.
class TLine : public TMMGraphicItem {
public:
    int Painted = 0;
    bool DrawsFrom(TItemSources&) const override { return true; }
    void Paint() override {
        ++Painted;
        TCanvas& C = *MMSurface()->GetCanvas();
        C.Pen().Width = 2;
        C.MoveTo(150, 120);
        C.LineTo(190, 130);
    }
};

struct TPartsRig {
    TPartsRig() {
        A.Box = Rect(10, 10, 30, 30);
        A.SetOrder(1);
        Far.Box = Rect(100, 20, 120, 40);
        Far.SetOrder(2);
        Line.SetOrder(3);
        for (TMMGraphicItem* Item : Items())
            Item->SetMMSurface(View.Surface.get());
        View.Surface->Repaint(false);
    }
    ~TPartsRig() {
        for (TMMGraphicItem* Item : Items())
            Item->SetMMSurface(nullptr);
    }
    std::vector<TMMGraphicItem*> Items() { return {&A, &Far, &Line}; }
    QImage Picture() { return static_cast<TQtBitmap&>(View.Surface->Buffer()).Image().copy(); }
    QImage Whole() {
        View.Surface->Clear();
        View.Surface->Repaint(false);
        return Picture();
    }

    TQtSurfaceRig<> View{200, 150, MMRect(0, 150, 200, 0), false};
    TBox A;
    TBox Far;
    TLine Line;
};

TEST(SurfaceParts, AReportedChangeRepaintsOnlyWhereTheItemWasAndIs) {
    TPartsRig R;
    const int FarBefore = R.Far.Painted;
    R.View.Surface->BeginReportedUpdate();
    R.A.Box = Rect(40, 50, 60, 70);
    R.A.NoteChanged();
    R.View.Surface->EndUpdate();
    EXPECT_EQ(R.Far.Painted, FarBefore);
    const QImage Shown = R.Picture();
    EXPECT_EQ(Shown.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(Shown.pixel(45, 55), qRgb(0, 0, 255));
    EXPECT_EQ(Shown, R.Whole());
}

TEST(SurfaceParts, AnItemThatBeginsWithAnotherStateIsRepaintedToo) {
    TPartsRig R;
    R.View.Surface->BeginReportedUpdate();
    R.Far.Colour = clRed;
    R.Far.Changed();
    R.View.Surface->EndUpdate();
    // The line takes the box's colour as its pen.
    EXPECT_EQ(R.Picture().pixel(170, 125), qRgb(255, 0, 0));
    EXPECT_EQ(R.Picture(), R.Whole());
}

TEST(SurfaceParts, AnOrdinaryBatchOrAChangeOutsideABatchRepaintsTheWhole) {
    TPartsRig R;
    const int FarBefore = R.Far.Painted;
    R.View.Surface->BeginUpdate();
    R.A.Colour = clGreen; // not told
    R.View.Surface->EndUpdate();
    EXPECT_EQ(R.Far.Painted, FarBefore + 1);
    EXPECT_EQ(R.Picture().pixel(15, 15), qRgb(0, 128, 0));
    R.A.Colour = clYellow;
    R.A.NoteChanged();
    R.View.Surface->BeginReportedUpdate();
    R.View.Surface->EndUpdate();
    EXPECT_EQ(R.Far.Painted, FarBefore + 2);
    EXPECT_EQ(R.Picture().pixel(15, 15), qRgb(255, 255, 0));
    EXPECT_EQ(R.Picture(), R.Whole());
}

// At 1.25 device pixels a pixel, the pixels 29 and 30 share a device pixel: repainting the box
// from 30 on takes in its neighbour, which ends at 30.
TEST(SurfacePartsOnDenseScreen, ANeighbourSharingADevicePixelIsRepaintedToo) {
    TPartsRig R;
    MoveToScreen(R.View.Widget, ScreenOfRatio(1.25), QSize(200, 150));
    R.Far.Box = Rect(30, 10, 50, 30);
    R.View.Surface->Repaint(false);
    ASSERT_EQ(R.Picture().devicePixelRatio(), 1.25);
    R.View.Surface->BeginReportedUpdate();
    R.Far.Colour = clRed;
    R.Far.Changed();
    R.View.Surface->EndUpdate();
    EXPECT_EQ(R.Picture(), R.Whole());
}

} // namespace

// A mechanism repainted into the surface's buffer, where the canvas copies cached labels and
// circles and fills lines along the axes itself, gives the pixels of plain QPainter drawing: the
// same mechanism printed through someone else's painter, where the canvas keeps nothing. And a
// repaint draws every joint over its links, once where the joints come after the links.
#include "gear/uGearData.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "platform/qt/QtBitmap.h"
#include "platform/qt/QtCanvas.h"
#include "support/BuilderChecks.h"
#include "support/DenseScreens.h"
#include "support/PreferencesFixture.h"
#include "support/QtSurfaceRig.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int Width = 420;
constexpr int Height = 300;

// A chain snaking in rows with bars along both axes, a few slanted bars to its joints and both
// ends on the frame, every label on; some parts reach past the picture's edges.
void BuildChain(TGearData& Data) {
    Data.Clear(true);
    TJoint* Previous = nullptr;
    std::vector<TJoint*> Joints;
    for (int I = 0; I < 30; ++I) {
        const int Row = I / 6;
        const int Column = Row % 2 == 0 ? I % 6 : 5 - I % 6;
        TJoint* J = Data.CreateJoint(-4 + Column * 43.5, 145 - Row * 33.5);
        J->SetShowID(true);
        J->SetShowMPol(true);
        if (I == 0 || I == 29)
            Data.AttachJointToRack(J);
        if (Previous) {
            TLink* L = Data.CreateLink("Glied");
            L->SetShowID(true);
            L->AddJoint(Previous);
            L->AddJoint(J);
        }
        Joints.push_back(J);
        Previous = J;
    }
    for (int I : {2, 9, 15}) {
        TLink* L = Data.CreateLink("Glied");
        L->SetShowID(true);
        L->AddJoint(Joints[I]);
        L->AddJoint(Joints[I + 7]);
    }
}

QImage BufferOf(TMMSurface& Surface) {
    return static_cast<TQtBitmap&>(Surface.Buffer()).Image().copy();
}

// Pixels other than the background's: whether the mechanism was drawn at all.
int Inked(const QImage& Picture, QRgb Background) {
    int N = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            N += Picture.pixel(X, Y) != Background;
    return N;
}

TEST(MechanismPixels, TheBufferHoldsThePixelsOfPlainPainterDrawing) {
    TPreferencesFixture Settings;
    TQtSurfaceRig<> View{Width, Height, MMRect(0, 150, 210, 0), false};
    TGearData Data;
    Data.SetMMSurface(View.Surface.get());
    View.Surface->BeginUpdate();
    BuildChain(Data);
    View.Surface->EndUpdate();
    // Twice: the second repaint draws from the caches and on the picture before the last.
    View.Surface->Repaint(false);
    const QImage Buffered = BufferOf(*View.Surface);

    QImage Plain(Width, Height, QImage::Format_RGB32);
    {
        QPainter P(&Plain);
        TQtCanvas Canvas(P);
        View.Surface->SetPrintCanvas(&Canvas);
        View.Surface->SetPrintRect(Rect(0, 0, Width, Height));
        View.Surface->SetPrinting(true); // repaints onto the page
        View.Surface->SetPrinting(false);
        View.Surface->SetPrintCanvas(nullptr);
    }
    ASSERT_EQ(Buffered.size(), Plain.size());
    int Differing = 0;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Differing += Buffered.pixel(X, Y) != Plain.pixel(X, Y);
    EXPECT_EQ(Differing, 0);
    EXPECT_GT(Inked(Plain, Plain.pixel(Width - 1, 0)), 5000);
}

// Bearings of the frame, bars, a coupler plate and a slider on a bar, close enough for bearings,
// circles and labels to overlap, every label on.
void BuildLinkage(TGearData& Data) {
    TCheckedBuilder Build(Data);
    TJoint* A0 = Build.FrameJoint(20, 30);
    TJoint* B0 = Build.FrameJoint(32, 30);
    TJoint* A = Build.Joint(24, 46);
    TJoint* B = Build.Joint(40, 50);
    TJoint* C = Build.Joint(30, 62);
    TJoint* D = Build.Joint(70, 58);
    Build.Link({A0, A});
    Build.Link({A, B, C});
    Build.Link({B0, B});
    TLink* Bar = Build.Link({C, D});
    Build.Slider(Bar, 52, 60);
    for (int I = 0; I < Data.Joints().Count(); ++I) {
        Data.Joints().Items(I)->SetShowID(true);
        Data.Joints().Items(I)->SetShowMPol(true);
    }
    for (int I = 0; I < Data.Links().Count(); ++I)
        Data.Links().Items(I)->SetShowID(true);
}

// The items painted one by one in the pass's order, outside the pass: each link draws its
// joints over itself.
QImage EachItemByItself(TMMSurface& Surface) {
    Surface.Clear();
    for (int I = 0; I < Surface.GraphicItems().Count(); ++I)
        Surface.GraphicItems().Items(I)->Paint();
    return BufferOf(Surface);
}

// The same, but with the joints hidden until the joints' own turn: each joint drawn once, over
// everything before it. Joints drawn again by each link would blend the soft edges of glyphs
// that reach past a label's box once more for each link.
QImage JointsDrawnOnce(TGearData& Data, TMMSurface& Surface) {
    const TMMUpdateBracket Batch(&Surface); // showing and hiding would repaint
    std::vector<TJoint*> Shown;
    for (int I = 0; I < Data.Joints().Count(); ++I)
        if (TJoint* J = Data.Joints().Items(I); J->Visible()) {
            J->SetVisible(false);
            Shown.push_back(J);
        }
    Surface.Clear();
    for (int I = 0; I < Surface.GraphicItems().Count(); ++I) {
        TMMGraphicItem* Item = Surface.GraphicItems().Items(I);
        if (!Shown.empty() && Item->Order() == Shown.front()->Order())
            for (TJoint* J : std::exchange(Shown, {}))
                J->SetVisible(true);
        Item->Paint();
    }
    return BufferOf(Surface);
}

class MechanismPixelsOnDenseScreen : public ::testing::TestWithParam<qreal> {};

TEST_P(MechanismPixelsOnDenseScreen, ARepaintDrawsEachJointOverItsLinks) {
    const qreal Ratio = GetParam();
    TPreferencesFixture Settings;
    TQtSurfaceRig<> View{200, 150, MMRect(0, 80, 100, 5), false};
    MoveToScreen(View.Widget, ScreenOfRatio(Ratio), QSize(200, 150));
    TGearData Data;
    Data.SetMMSurface(View.Surface.get());
    BuildLinkage(Data);
    // Joints above the links, as the settings have them, are drawn once; joints below the links,
    // or level with them, must still be drawn over each link by the link.
    for (const int JointOrder : {80, 50, 10}) {
        SCOPED_TRACE(JointOrder);
        for (int I = 0; I < Data.Joints().Count(); ++I)
            Data.Joints().Items(I)->SetOrder(JointOrder);
        View.Surface->Repaint(false);
        const QImage Repainted = BufferOf(*View.Surface);
        ASSERT_EQ(Repainted.devicePixelRatio(), Ratio);
        const QImage Reference = JointOrder == 80 ? JointsDrawnOnce(Data, *View.Surface)
                                                  : EachItemByItself(*View.Surface);
        EXPECT_TRUE(Repainted == Reference);
        EXPECT_GT(Inked(Repainted, qRgb(255, 255, 255)), 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, MechanismPixelsOnDenseScreen, ::testing::Values(1.0, 1.25, 2.0));

} // namespace

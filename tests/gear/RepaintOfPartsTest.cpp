// A drag, a click or a drop repaints only where the parts it changed were drawn and are drawn
// now. After any sequence of edits on a random mechanism, at every device pixel ratio, the
// picture is pixel for pixel the one a whole repaint gives.
#include "files/uFileManager.h"
#include "gear/uDrive.h"
#include "gear/uGear.h"
#include "gear/uGearData.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "platform/qt/QtBitmap.h"
#include "support/DenseScreens.h"
#include "support/PreferencesFixture.h"
#include "support/QtSurfaceRig.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// Reaches from corner to corner of the picture, so that every pass paints it, and counts the
// whole passes and the passes over parts.
class TPassCounter : public TMMGraphicItem {
public:
    int Whole = 0;
    int Parts = 0;
    bool DrawsFrom(TItemSources&) const override { return true; }
    void Paint() override {
        TCanvas* C = MMSurface()->GetCanvas();
        const TCanvasWatch* Watch = C->Watch();
        if (!Watch || !Watch->Measuring)
            ++(Watch && !Watch->Areas.empty() ? Parts : Whole);
        C->SetPixel(0, 0, clWhite);
        C->SetPixel(MMSurface()->GetPixelWidth() - 1, MMSurface()->GetPixelHeight() - 1, clWhite);
    }
};

struct TRandomEdits {
    TRandomEdits(qreal Ratio, unsigned Seed) : JointsBelowLinks(Seed % 3 == 0), Random(Seed) {
        MoveToScreen(View.Widget, ScreenOfRatio(Ratio), QSize(Width, Height));
        Gear->SetMMSurface(View.Surface.get());
        Gear->Clear();
        Passes.SetOrder(1000);
        Passes.SetMMSurface(View.Surface.get());
        Build();
        View.Surface->SetMMRect(MMRect(-25, 125, 145, 5));
    }
    ~TRandomEdits() { Passes.SetMMSurface(nullptr); }

    TGearData& Data() { return Gear->GearData(); }
    int Pick(int N) { return std::uniform_int_distribution<int>(0, N - 1)(Random); }
    TColor AnyColour() { return static_cast<TColor>(Random() & 0xFFFFFF); }

    // Joints on a random walk, bars and plates between neighbours, a drive, every label on.
    void Build() {
        TMMUpdateBracket Batch(View.Surface.get());
        std::vector<TJoint*> Joints;
        double X = 10;
        double Y = 90;
        for (int I = 0; I < 24; ++I) {
            TJoint* J = Data().CreateJoint(X, Y);
            X = std::clamp(X + Pick(25) - 8, 2.0, 120.0);
            Y = std::clamp(Y + Pick(25) - 12, 20.0, 100.0);
            J->SetShowID(true);
            J->SetShowMPol(true);
            J->SetShowIdentifier(true);
            J->SetIdentifier(I % 3 ? "" : "G" + std::to_string(I));
            if (I == 0 || I == 12)
                Data().AttachJointToRack(J);
            Joints.push_back(J);
        }
        for (int I = 0; I + 1 < static_cast<int>(Joints.size()); ++I) {
            TLink* L = Data().CreateLink("Glied");
            L->SetShowID(true);
            L->SetShowIdentifier(I % 2 == 0);
            L->AddJoint(Joints[I]);
            L->AddJoint(Joints[I + 1]);
            if (I % 5 == 0 && I + 2 < static_cast<int>(Joints.size()))
                L->AddJoint(Joints[I + 2]);
        }
        if (TDrive* D = Data().AddRotaryDrive(Joints[1], true))
            D->SetVisible(true);
        // Joints below the links are drawn by each link through them as well.
        if (JointsBelowLinks)
            for (TJoint* J : Joints)
                J->SetOrder(10);
    }

    QPoint PixelOf(const TJoint& J) {
        const TPoint P = View.Surface->MMToPixel(J.Position(), true);
        return {P.X, P.Y};
    }
    void Drag(TJoint& J) {
        QPoint At = PixelOf(J);
        QTest::mousePress(&View.Widget, Qt::LeftButton, {}, At);
        for (int Steps = 1 + Pick(3); Steps > 0; --Steps) {
            At += QPoint(Pick(41) - 20, Pick(41) - 20);
            QMouseEvent Move(QEvent::MouseMove, At, View.Widget.mapToGlobal(At), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(&View.Widget, &Move);
        }
        QTest::mouseRelease(&View.Widget, Qt::LeftButton, {}, At);
    }
    void Click(QPoint At, Qt::KeyboardModifiers Keys = {}) {
        QTest::mouseClick(&View.Widget, Qt::LeftButton, Keys, At);
    }

    // One edit of the kinds a user makes, picked at random.
    void AnyEdit() {
        const TJointList& Joints = Data().Joints();
        const TLinkList& Links = Data().Links();
        if (Joints.Count() == 0)
            return;
        TJoint* J = Joints.Items(Pick(Joints.Count()));
        TCustomLink* L = Links.Count() ? Links.Items(Pick(Links.Count())) : nullptr;
        switch (Pick(11)) {
        case 0:
        case 1:
        case 2:
            Drag(*J);
            break;
        case 3:
            Click(PixelOf(*J), Pick(2) ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case 4:
            Click(QPoint(Pick(Width), Pick(Height)));
            break;
        case 5:
            Data().RenamePart(*J, Pick(2) ? "" : "Neu" + std::to_string(Pick(100)));
            break;
        case 6:
            Data().Edit([&] {
                (L ? static_cast<TGearPart*>(L) : J)->SetLineColor(AnyColour());
                J->SetFillColor(AnyColour());
                return true;
            });
            break;
        case 7:
            Data().Edit([&] {
                for (int I = 0; I < Joints.Count(); ++I)
                    Joints.Items(I)->SetShowMPol(!Joints.Items(I)->ShowMPol());
                return true;
            });
            break;
        case 8: {
            // A frame of the animation: every joint a little elsewhere.
            TMMUpdateBracket Batch(View.Surface.get());
            for (int I = 0; I < Joints.Count(); ++I)
                Joints.Items(I)->SetPosition(nullptr, Joints.Items(I)->X() + Pick(5) - 2,
                                             Joints.Items(I)->Y() + Pick(5) - 2);
            break;
        }
        case 10:
            View.Surface->ScrollX(Pick(21) - 10);
            break;
        case 9:
            if (Pick(3) == 0)
                Data().Edit([&] {
                    Data().DeleteJoint(J);
                    return true;
                });
            else
                Drag(*J);
            break;
        }
        QApplication::processEvents();
    }

    QImage Picture() { return static_cast<TQtBitmap&>(View.Surface->Buffer()).Image().copy(); }
    QImage WholeRepaint() {
        View.Surface->Clear();
        View.Surface->Repaint(false);
        return Picture();
    }

    TPreferencesFixture Settings;
    TQtSurfaceRig<> View{Width, Height, MMRect(0, 100, 100, 0), true};
    std::unique_ptr<TGear> Gear = std::make_unique<TGear>(
        nullptr, [](TGearData& D) { return std::make_unique<TFileManager>(D); });
    TPassCounter Passes;
    bool JointsBelowLinks;
    std::mt19937 Random;
};

int DifferingPixels(const QImage& A, const QImage& B) {
    if (A.size() != B.size())
        return A.width() * A.height();
    int N = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            N += A.pixel(X, Y) != B.pixel(X, Y);
    return N;
}

class RepaintOfPartsOnDenseScreen : public ::testing::TestWithParam<qreal> {};

TEST_P(RepaintOfPartsOnDenseScreen, GivesThePictureOfAWholeRepaintAfterAnyEdits) {
    for (unsigned Seed = 1; Seed <= 3; ++Seed) {
        TRandomEdits Rig(GetParam(), Seed);
        ASSERT_EQ(Rig.Picture().devicePixelRatio(), GetParam());
        for (int Step = 0; Step < 40; ++Step) {
            SCOPED_TRACE("seed " + std::to_string(Seed) + ", step " + std::to_string(Step));
            Rig.AnyEdit();
            if (Rig.Pick(3) == 0)
                Rig.AnyEdit();
            const QImage Shown = Rig.Picture();
            ASSERT_EQ(DifferingPixels(Shown, Rig.WholeRepaint()), 0);
        }
        // The drags and clicks were repaints of parts.
        EXPECT_GT(Rig.Passes.Parts, 20);
    }
}

TEST_P(RepaintOfPartsOnDenseScreen, RepaintsOnlyAroundADraggedJoint) {
    TRandomEdits Rig(GetParam(), 7);
    TJoint* J = Rig.Data().Joints().Items(5);
    QPoint At = Rig.PixelOf(*J);
    QTest::mousePress(&Rig.View.Widget, Qt::LeftButton, {}, At);
    const int Whole = Rig.Passes.Whole;
    const int Parts = Rig.Passes.Parts;
    const QImage Before = Rig.Picture();
    At += QPoint(4, 3);
    QMouseEvent Move(QEvent::MouseMove, At, Rig.View.Widget.mapToGlobal(At), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&Rig.View.Widget, &Move);
    EXPECT_EQ(Rig.Passes.Whole, Whole);
    EXPECT_EQ(Rig.Passes.Parts, Parts + 1);
    const QImage After = Rig.Picture();
    EXPECT_GT(DifferingPixels(Before, After), 0);
    EXPECT_EQ(DifferingPixels(After, Rig.WholeRepaint()), 0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RepaintOfPartsOnDenseScreen,
                         ::testing::Values(1.0, 1.25, 1.5, 2.0));

} // namespace

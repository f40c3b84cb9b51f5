// A drag, a click or a drop repaints only where the parts it changed were drawn and are drawn
// now. After any sequence of edits on a random mechanism, at every device pixel ratio, the
// picture is pixel for pixel the one a whole repaint gives.
#include "RepaintRig.h"
#include "gear/uAnimator.h"
#include "gear/uCrvPln.h"
#include "gear/uDrive.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uSlider.h"
#include "kinematics/RandomMechanism.h"
#include "support/MechanismBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

struct TRandomEdits : TRepaintRig {
    TRandomEdits(qreal Ratio, unsigned Seed)
        : TRepaintRig(Ratio, Width, Height, MMRect(-25, 125, 145, 5)),
          JointsBelowLinks(Seed % 3 == 0), Random(Seed) {
        Build();
    }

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

    using TRepaintRig::PixelOf;
    QPoint PixelOf(const TJoint& J) const { return PixelOf(J.Position()); }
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

    bool JointsBelowLinks;
    std::mt19937 Random;
};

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

// Every kind of part the program draws, from the planner's random mechanisms: joints, frame
// joints, bars, plates, blocks on turning slide links and on frame-fixed guides, second frames,
// rotary and sliding drives, coupler points with their curves, plane positions; besides them a
// slide link turning about a frame joint with a block on its pivot and one on its far joint.
// Labels on or off, joints above or below the links, colours at random.
struct TEveryKindOfPart : TRepaintRig {
    TEveryKindOfPart(qreal Ratio, unsigned Seed)
        : TRepaintRig(Ratio, Width, Height, MMRect(-125, 125, 125, -125)), Random(Seed) {
        TMMUpdateBracket Batch(View.Surface.get());
        TMechanismBuilder Build(Data());
        TRandomMechanism(Build, Data(), Seed).Draw(4 + static_cast<int>(Seed % 8));
        TJoint* Pivot = Build.FrameJoint(-110, -110);
        TLink* Slide = Build.Link({Pivot, Build.Joint(-70, -100)});
        Build.Slider(Slide, Pivot->X(), Pivot->Y());
        Build.Slider(Slide, -70, -100);
        Dress(Seed % 3 == 0);
    }

    int Pick(int N) { return std::uniform_int_distribution<int>(0, N - 1)(Random); }
    bool Chance(int OneIn) { return Pick(OneIn) == 0; }

    void Dress(bool JointsBelowLinks) {
        for (TGearPart* Part : Data().Parts()) {
            Part->SetShowID(!Chance(3));
            Part->SetShowIdentifier(Chance(2));
            if (Chance(4))
                Part->SetLineColor(static_cast<TColor>(Random() & 0xFFFFFF));
            if (Chance(4))
                Part->SetFillColor(static_cast<TColor>(Random() & 0xFFFFFF));
            if (auto* Joint = dynamic_cast<TJoint*>(Part)) {
                Joint->SetShowMPol(Chance(2));
                if (JointsBelowLinks)
                    Joint->SetOrder(10);
                if (!Joint->IsVirtual() && Chance(4))
                    Gear->GetCurve(Joint);
                if (!Joint->IsVirtual() && Joint->Links().Count() > 0 && Chance(6))
                    Gear->GetPlane(Joint, Joint->Links().First());
            } else if (auto* Link = dynamic_cast<TCustomLink*>(Part)) {
                Link->SetShowLinkCoord(Chance(3));
            }
        }
        for (TDrive* Drive : Data().Drives())
            Drive->SetVisible(!Chance(4));
    }

    // Presses on the point, moves a few times, releases; Check after each step.
    template <class TCheck> void Drag(TMMPoint From, const TCheck& Check) {
        QPoint At = PixelOf(From);
        Press(At);
        for (int Steps = 1 + Pick(4); Steps > 0; --Steps) {
            At += QPoint(Pick(31) - 15, Pick(31) - 15);
            MoveTo(At);
            Check();
        }
        Release(At);
        Check();
    }
    // A point of a link's body between its first two joints.
    TMMPoint OnBodyOf(const TCustomLink& Link) {
        const TMMPoint A = Link.Joints().Items(0)->Position();
        const TMMPoint B = Link.Joints().Items(1)->Position();
        const double T = 0.25 + Pick(50) / 100.0;
        return MMPoint(A.X + T * (B.X - A.X), A.Y + T * (B.Y - A.Y));
    }
    // Steps of the animation, then back to editing; Check after each.
    template <class TCheck> void Animate(const TCheck& Check) {
        Gear->SetAnimating(true);
        if (Gear->Animating())
            for (int Steps = 1 + Pick(5); Steps > 0; --Steps) {
                Gear->Animator().Next();
                Check();
            }
        Gear->SetAnimating(false);
        Check();
    }
    template <class TCheck> void AnyGesture(const TCheck& Check) {
        const TJointList& Joints = Data().Joints();
        const TLinkList& Links = Data().Links();
        switch (Pick(5)) {
        case 0:
        case 1:
            Drag(Joints.Items(Pick(Joints.Count()))->Position(), Check);
            break;
        case 2: {
            const TCustomLink& Link = *Links.Items(Pick(Links.Count()));
            if (Link.Joints().Count() >= 2)
                Drag(OnBodyOf(Link), Check);
            break;
        }
        case 3:
            Drag(View.Surface->PixelToMM(TPoint{Pick(Width), Pick(Height)}, true), Check);
            break;
        case 4:
            Animate(Check);
            break;
        }
    }

    std::mt19937 Random;
};

TEST_P(RepaintOfPartsOnDenseScreen, GivesThePictureOfAWholeRepaintForEveryKindOfPart) {
    int PartPasses = 0;
    for (unsigned Seed = 1; Seed <= 5; ++Seed) {
        TEveryKindOfPart Rig(GetParam(), Seed);
        ASSERT_EQ(Rig.Picture().devicePixelRatio(), GetParam());
        int Step = 0;
        const auto Check = [&] {
            SCOPED_TRACE("seed " + std::to_string(Seed) + ", step " + std::to_string(Step++));
            ASSERT_EQ(Rig.StalePixels(), 0);
        };
        for (int Gesture = 0; Gesture < 10 && !HasFatalFailure(); ++Gesture)
            Rig.AnyGesture(Check);
        ASSERT_FALSE(HasFatalFailure());
        PartPasses += Rig.Passes.Parts;
    }
    // The drags were repaints of parts, where the parts they changed left room for one.
    EXPECT_GT(PartPasses, 20);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RepaintOfPartsOnDenseScreen,
                         ::testing::Values(1.0, 1.25, 1.5, 2.0));

} // namespace

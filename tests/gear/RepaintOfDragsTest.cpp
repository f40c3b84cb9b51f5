// Drags that once left stale pixels behind the repaint of parts: a link dragged by its body, whose
// joints move with the link itself as their source, and a block on a slide link turning about
// one of its joints, which draws from the slide link but is not moved with it. After every step
// the picture is the one a whole repaint gives.
#include "RepaintRig.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uSlider.h"
#include "support/NamedMechanisms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct TDragCase {
    std::string Name;
    // Builds the mechanism; gives the world point the drag presses at.
    std::function<TMMPoint(TMechanismBuilder&)> Build;
    QPoint Step; // pixels, each move of the drag
};

// A bar turning about the frame joint A0(0,0), its far joint B(40,0) dragged, with a block at
// the given point of its line.
TMMPoint BlockOnTurningLink(TMechanismBuilder& Build, double BlockX) {
    TJoint* A0 = Build.FrameJoint(0, 0);
    TJoint* B = Build.Joint(40, 0);
    TSlider* Block = Build.Slider(Build.Link({A0, B}), BlockX, 0);
    Block->SetIdentifier("Gleitstein");
    Block->SetShowLinkCoord(true);
    return B->Position();
}

const TDragCase DragCases[] = {
    {"a coupler dragged by its body",
     [](TMechanismBuilder& Build) {
         const TCrankRocker M = BuildCrankRocker(Build);
         return MMPoint((M.A->X() + M.B->X()) / 2, (M.A->Y() + M.B->Y()) / 2);
     },
     QPoint(7, -4)},
    {"a block on the pivot of a turning slide link",
     [](TMechanismBuilder& Build) { return BlockOnTurningLink(Build, 0); }, QPoint(0, -9)},
    {"a block on the far joint of a turning slide link",
     [](TMechanismBuilder& Build) { return BlockOnTurningLink(Build, 40); }, QPoint(-2, -9)},
    {"a block between the joints of a turning slide link",
     [](TMechanismBuilder& Build) { return BlockOnTurningLink(Build, 20); }, QPoint(0, 9)},
};

class RepaintOfDragsOnDenseScreen : public ::testing::TestWithParam<qreal> {};

TEST_P(RepaintOfDragsOnDenseScreen, EveryStepGivesThePictureOfAWholeRepaint) {
    for (const TDragCase& Case : DragCases) {
        SCOPED_TRACE(Case.Name);
        TRepaintRig Rig(GetParam(), 640, 480, MMRect(-40, 80, 100, -40));
        TMMPoint PressAt;
        {
            TMMUpdateBracket Batch(Rig.View.Surface.get());
            TMechanismBuilder Build(Rig.Data());
            PressAt = Case.Build(Build);
            for (TGearPart* Part : Rig.Data().Parts()) {
                Part->SetShowID(true);
                Part->SetShowIdentifier(true);
            }
        }
        ASSERT_EQ(Rig.Picture().devicePixelRatio(), GetParam());
        const int Parts = Rig.Passes.Parts;
        QPoint At = Rig.PixelOf(PressAt);
        Rig.Press(At);
        for (int Step = 0; Step < 6; ++Step) {
            SCOPED_TRACE("step " + std::to_string(Step));
            At += Case.Step;
            Rig.MoveTo(At);
            EXPECT_EQ(Rig.StalePixels(), 0);
        }
        Rig.Release(At);
        EXPECT_EQ(Rig.StalePixels(), 0);
        // The steps were repaints of parts.
        EXPECT_GE(Rig.Passes.Parts, Parts + 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RepaintOfDragsOnDenseScreen, ::testing::Values(1.0, 1.25, 2.0));

} // namespace

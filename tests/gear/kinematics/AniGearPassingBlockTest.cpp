// A block that passes its slide link's joint with a point of its own off the line, and a joint
// on two blocks attached in either order, through the planner against the independent solve.
#include "AniGearRig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace AniGearRig;

constexpr int Intervals = 80;

// From 0 to Last in even steps over the intervals.
void SetRamp(TDrive* Drive, double Last) {
    Drive->SetIntervals(Intervals);
    for (int I = 0; I <= Intervals; ++I)
        Drive->SetValue(I, Last * I / Intervals);
}

std::string Name(std::initializer_list<std::pair<const char*, bool>> Flags) {
    std::string Text;
    for (const auto& [Flag, Set] : Flags)
        Text += std::string(Set ? "" : "not ") + Flag + "; ";
    return Text;
}

struct TPassingRig : TAniGearRig {
    // A cylinder from A(10,0) to its far end Hub(70,0), drawn from the hub when HubFirst, its
    // reference at the hub when ReferenceAtHub. A is a frame joint, or the end of a crank from
    // A0(0,0) turned by a tenth of a radian. The block's pin stands 1 mm from A, its point C
    // 15 mm aside hangs on a rocker from B0(41,15); the drive pushes the pin towards A and 4.1 mm
    // past it, standing on A in no row, where the independent solve has no answer.
    void CylinderPastItsPivot(bool MovingA, bool HubFirst, bool ReferenceAtHub) {
        A = MovingA ? Joint(10, 0) : FrameJoint(10, 0);
        Hub = Joint(70, 0);
        Guide = HubFirst ? Link({Hub, A}) : Link({A, Hub});
        Guide->SetReferenceJoint(ReferenceAtHub ? Hub : A);
        Block = Slider(Guide, 11, 0);
        BlockPin = Pin(Block);
        C = Joint(11, 15);
        Block->AddJoint(C);
        Rocker = Link({B0 = FrameJoint(41, 15), C});
        Drive = D().AddSlidingDrive(Block, true);
        SetRamp(Drive, ReferenceAtHub ? 5100 : -5100);
        if (!MovingA)
            return;
        A0 = FrameJoint(0, 0);
        Crank = Link({A0, A});
        SetRamp(D().AddRotaryDrive(A0, true), 0.1);
    }
    // The pin P(20,-10) pushed along a fixed slot from (-20,-10) to (60,-10), drawn from its
    // right end when SlotFromRight, and running in an arm about B0(0,20) to its far end
    // Hub(30,-25), drawn from there when FarEndFirst; the arm's block carries a point of its own
    // at (20,-4). The arm's block is attached to the pin first when ArmBlockFirst; the arm is
    // turned by a rotary drive instead of the slot's block pushed when ArmTurned.
    void PinInASlotAndAnArm(bool ArmBlockFirst, bool FarEndFirst, bool SlotFromRight,
                            bool ArmTurned) {
        TJoint* Left = FrameJoint(-20, -10);
        TJoint* Right = FrameJoint(60, -10);
        TLink* Slot = SlotFromRight ? Link({Right, Left}) : Link({Left, Right});
        BlockPin = Joint(20, -10);
        B0 = FrameJoint(0, 20);
        Hub = Joint(30, -25);
        Guide = FarEndFirst ? Link({Hub, B0}) : Link({B0, Hub});
        TJoint* Point = Joint(20, -4);
        TSlider* InArm = ArmBlockFirst ? SliderAt(BlockPin, Guide) : nullptr;
        Block = SliderAt(BlockPin, Slot);
        if (!InArm)
            InArm = SliderAt(BlockPin, Guide);
        InArm->AddJoint(Point);
        if (ArmTurned) {
            Drive = D().AddRotaryDrive(B0, true);
            SetRamp(Drive, 0.3);
        } else {
            Drive = D().AddSlidingDrive(Block, true);
            SetRamp(Drive, SlotFromRight ? 15000 : -15000);
        }
    }
    // A cylinder about A(10,0) to Hub(70,0), its reference at the hub, whose block's pin is
    // drawn on A and hangs on a bar from B0(10,30); the drive pushes the pin along. Drawn on A,
    // the pin gives the cylinder no direction to keep.
    void CylinderWithItsPinOnItsPivot() {
        A = FrameJoint(10, 0);
        Hub = Joint(70, 0);
        Guide = Link({Hub, A});
        Block = Slider(Guide, 10, 0);
        BlockPin = Pin(Block);
        Rocker = Link({B0 = FrameJoint(10, 30), BlockPin});
        Drive = D().AddSlidingDrive(Block, true);
        SetValues(Drive, {0, 3000, -3000, 6000});
    }
    // The plan by step kind and the number of the joint each step places.
    std::vector<std::pair<std::string, int>> PlanByNumber() const {
        std::vector<std::pair<std::string, int>> Steps;
        for (const auto& [Kind, Joint] : Plan())
            Steps.emplace_back(Kind, Joint->ID());
        return Steps;
    }
};

TEST(AniGearPassingBlockTest, SlideLinkFollowsTheBlockPastItsJoint) {
    for (bool MovingA : {false, true})
        for (bool HubFirst : {false, true})
            for (bool ReferenceAtHub : {true, false}) {
                SCOPED_TRACE(Name({{"moving A", MovingA},
                                   {"hub first", HubFirst},
                                   {"reference at the hub", ReferenceAtHub}}));
                TPassingRig Rig;
                Rig.CylinderPastItsPivot(MovingA, HubFirst, ReferenceAtHub);
                TAniGearRig::TRowCount Count;
                ASSERT_TRUE(Rig.RowsMoveAsDrawn(&Count));
                // Measured from A the block cannot pass A; measured from the hub every row
                // solves, the 64 past A among them.
                EXPECT_EQ(Count.Compared, ReferenceAtHub ? Intervals : 16);
                EXPECT_EQ(Count.Valid, Count.Compared);
            }
}

// The plan turns the cylinder with the ray from A through the pin, which in the drawing has no
// direction: the pin leaves the cylinder's line in every row but the drawn one.
TEST(AniGearPassingBlockTest, RowThatBreaksAPartsShapeIsNotValid) {
    TPassingRig Rig;
    Rig.CylinderWithItsPinOnItsPivot();
    ASSERT_TRUE(Rig.RowsMoveAsDrawn());
    for (int Position = 0; Position < Rig.D().PositionCount(); ++Position)
        EXPECT_EQ(Rig.Gear.Calculate(Position), Position == 0) << "position " << Position;
}

TEST(AniGearPassingBlockTest, JointOnTwoBlocksPlansInEitherOrderOfAttaching) {
    for (bool FarEndFirst : {false, true})
        for (bool SlotFromRight : {false, true}) {
            SCOPED_TRACE(Name({{"arm drawn from its far end", FarEndFirst},
                               {"slot drawn from the right", SlotFromRight}}));
            std::vector<std::pair<std::string, int>> Plans[2];
            for (bool ArmBlockFirst : {false, true}) {
                SCOPED_TRACE(Name({{"arm's block first", ArmBlockFirst}}));
                TPassingRig Rig;
                Rig.PinInASlotAndAnArm(ArmBlockFirst, FarEndFirst, SlotFromRight, false);
                TAniGearRig::TRowCount Count;
                ASSERT_TRUE(Rig.RowsMoveAsDrawn(&Count));
                EXPECT_EQ(Count.Compared, Intervals);
                Plans[ArmBlockFirst] = Rig.PlanByNumber();
            }
            EXPECT_EQ(Plans[0], Plans[1]);
        }
}

TEST(AniGearPassingBlockTest, PinInTwoTurningSlotsStaysUnplannedInEitherOrder) {
    for (bool ArmBlockFirst : {false, true}) {
        SCOPED_TRACE(Name({{"arm's block first", ArmBlockFirst}}));
        TPassingRig Rig;
        Rig.PinInASlotAndAnArm(ArmBlockFirst, false, false, true);
        EXPECT_FALSE(Rig.Gear.BuildFrom());
    }
}

} // namespace

// A slotted arm about O whose pin also runs in a guide fixed to the frame along a line through O:
// the guide holds the arm on its line, so the arm keeps its drawn direction while the pin passes
// O, and keeps it where the pin stands on O, also where it was drawn there. Every row against
// the independent solve continued from the drawing, in every order of attaching the parts.
#include "AniGearRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace AniGearRig;

// One drawing of the arrangement; lengths in mm along and across the guide, which runs at
// GuideDegrees through O(0,0).
struct TArmCase {
    const char* Name;
    double GuideDegrees;
    double PinDrawnAt; // the pin's place along the guide from O
    double ArmLength;  // the arm's far end H lies along the guide from O
    // Pulled by a crank and coupler drawn at these degrees, else the guide's block pushed.
    std::optional<double> CrankDegrees;
    // Pushed: the pin's places along the guide, row by row; the crank turns once in 24 rows.
    std::vector<double> Rows;
    bool Larger; // a dyad hangs on H and the arm carries a point of its own
};

// Pushed from the drawn place to To in Intervals even steps.
std::vector<double> Ramp(double From, double To, int Intervals) {
    std::vector<double> Places;
    for (int I = 0; I <= Intervals; ++I)
        Places.push_back(From + (To - From) * I / Intervals);
    return Places;
}
// From the drawn place out to From + Reach, then to From - Reach, in 1 mm steps.
std::vector<double> BothWays(double From, int Reach) {
    std::vector<double> Places;
    for (int I = 0; I <= Reach; ++I)
        Places.push_back(From + I);
    for (int I = 1; I <= Reach; ++I)
        Places.push_back(From - I);
    return Places;
}

// The crank turns about (25, 15) from O, 10 mm long, its coupler 25.5 mm: the pin swings between
// 5.6 mm behind O and 20 mm ahead of it, crossing O twice a turn. Drawn at Degrees, the pin
// stands here; drawn straight down, on O.
constexpr double CrankRadius = 10, CouplerSquared = 650;
TMMPoint CrankEnd(double Degrees) {
    return {25 + CrankRadius * std::cos(Degrees * Pi / 180),
            15 + CrankRadius * std::sin(Degrees * Pi / 180)};
}
double CrankedPin(double Degrees) {
    const TMMPoint A = CrankEnd(Degrees);
    return A.X - std::sqrt(CouplerSquared - A.Y * A.Y);
}

const std::vector<TArmCase>& Cases() {
    static const std::vector<TArmCase> All = {
        {"pushed through O at a row", 0, 8, 25, {}, Ramp(8, -8, 20), false},
        {"pushed through O between rows", 0, 8, 25, {}, Ramp(8, -8, 15), false},
        {"pulled through O by a crank", 0, CrankedPin(0), 25, 0.0, {}, false},
        {"pushed through O inside a larger mechanism", 0, 8, 25, {}, Ramp(8, -8, 20), true},
        {"pulled through O inside a larger mechanism", 0, CrankedPin(0), 25, 0.0, {}, true},
        {"drawn on O, arm of 20 mm", 30, 0, 20, {}, BothWays(0, 15), false},
        {"drawn on O, arm of 45 mm", 30, 0, 45, {}, BothWays(0, 15), false},
        {"drawn on O, arm of 80 mm", 30, 0, 80, {}, BothWays(0, 15), false},
        {"drawn on O, pulled by a crank", 30, CrankedPin(-90), 20, -90.0, {}, false},
        {"drawn on O inside a larger mechanism", 30, 0, 45, {}, BothWays(0, 15), true},
    };
    return All;
}

// The orders in which the same mechanism can be attached.
struct TOrder {
    bool ArmBlockFirst, ArmFromH, GuideFromItsFarEnd;
    std::string Name() const {
        return std::string(ArmBlockFirst ? "arm's block first" : "guide's block first") +
               (ArmFromH ? ", arm drawn from H" : ", arm drawn from O") +
               (GuideFromItsFarEnd ? ", guide drawn from its far end" : "");
    }
};

std::vector<TOrder> Orders() {
    std::vector<TOrder> All;
    for (bool ArmBlockFirst : {true, false})
        for (bool ArmFromH : {false, true})
            for (bool FarEnd : {false, true})
                All.push_back({ArmBlockFirst, ArmFromH, FarEnd});
    return All;
}

struct TArmRig : TAniGearRig {
    // The guide's direction and its normal.
    double GX = 1, GY = 0;
    TJoint* O = nullptr;
    TLink* Arm = nullptr;
    TSlider* InArm = nullptr;

    // A point given along and across the guide from O.
    TMMPoint At(double Along, double Across) const {
        return {Along * GX - Across * GY, Along * GY + Across * GX};
    }
    TJoint* JointAt(double Along, double Across) {
        const TMMPoint P = At(Along, Across);
        return Joint(P.X, P.Y);
    }
    TJoint* FrameJointAt(double Along, double Across) {
        const TMMPoint P = At(Along, Across);
        return FrameJoint(P.X, P.Y);
    }

    void Draw(const TArmCase& Case, const TOrder& Order) {
        GX = std::cos(Case.GuideDegrees * Pi / 180);
        GY = std::sin(Case.GuideDegrees * Pi / 180);
        O = FrameJointAt(0, 0);
        TJoint* GuideStart = FrameJointAt(-50, 0);
        TJoint* GuideEnd = FrameJointAt(50, 0);
        BlockPin = JointAt(Case.PinDrawnAt, 0);
        Hub = JointAt(Case.ArmLength, 0);
        Guide =
            Order.GuideFromItsFarEnd ? Link({GuideEnd, GuideStart}) : Link({GuideStart, GuideEnd});
        Arm = Order.ArmFromH ? Link({Hub, O}) : Link({O, Hub});
        if (Order.ArmBlockFirst)
            InArm = SliderAt(BlockPin, Arm);
        Block = SliderAt(BlockPin, Guide);
        if (!Order.ArmBlockFirst)
            InArm = SliderAt(BlockPin, Arm);
        if (Case.Larger) {
            Arm->AddJoint(JointAt(Case.ArmLength / 2, 6));
            TJoint* K = JointAt(Case.ArmLength + 10, 25);
            Link({Hub, K});
            Link({K, FrameJointAt(Case.ArmLength + 40, 30)});
        }
        if (Case.CrankDegrees)
            PullByACrank(*Case.CrankDegrees);
        else
            PushAlongTheGuide(Case.Rows, Order.GuideFromItsFarEnd);
    }
    void PullByACrank(double Degrees) {
        A0 = FrameJointAt(25, 15);
        const TMMPoint End = CrankEnd(Degrees);
        A = JointAt(End.X, End.Y);
        Crank = Link({A0, A});
        Coupler = Link({A, BlockPin});
        Drive = D().AddRotaryDrive(A0, true);
        TurnOnce(24);
    }
    // A value lengthens the pin's distance from the guide's first joint.
    void PushAlongTheGuide(const std::vector<double>& Places, bool FromFarEnd) {
        Drive = D().AddSlidingDrive(Block, true);
        Drive->SetIntervals(static_cast<int>(Places.size()) - 1);
        const double Sense = FromFarEnd ? -1 : 1;
        for (std::size_t I = 0; I < Places.size(); ++I)
            Drive->SetValue(static_cast<int>(I), Sense * (Places[I] - Places[0]) * 1000);
    }
};

// Every row valid and joint by joint the independent solve's, continued from the drawing.
::testing::AssertionResult EveryRowIsTheContinuation(TAniGearRig& Rig) {
    Rig.RememberDrawing();
    const TIndependentSolve Solve(Rig.D());
    if (!Rig.Gear.BuildFrom())
        return ::testing::AssertionFailure() << "not planned";
    for (int Position = 0; Position < Rig.D().PositionCount(); ++Position) {
        const std::optional<TIndependentSolve::TPlaces> Want = Solve.At(Position);
        if (!Want)
            return ::testing::AssertionFailure() << "no continuation in position " << Position;
        if (!Rig.Gear.Calculate(Position))
            return ::testing::AssertionFailure() << "position " << Position << " not valid";
        for (const auto& [Joint, P] : *Want)
            if (std::abs(Joint->X() - P.X) > Tol || std::abs(Joint->Y() - P.Y) > Tol)
                return ::testing::AssertionFailure()
                       << "joint " << Joint->ID() << " at " << Joint->X() << ", " << Joint->Y()
                       << " instead of " << P.X << ", " << P.Y << " in position " << Position;
    }
    return ::testing::AssertionSuccess();
}

TEST(AniGearSlottedArmTest, ArmKeepsItsDrawnDirectionWhileThePinPassesItsPivot) {
    for (const TArmCase& Case : Cases()) {
        SCOPED_TRACE(Case.Name);
        std::vector<std::pair<std::string, int>> FirstPlan;
        for (const TOrder& Order : Orders()) {
            SCOPED_TRACE(Order.Name());
            TArmRig Rig;
            Rig.Draw(Case, Order);
            EXPECT_TRUE(EveryRowIsTheContinuation(Rig));
            std::vector<std::pair<std::string, int>> Plan;
            for (const auto& [Kind, Joint] : Rig.Plan())
                Plan.emplace_back(Kind, Joint->ID());
            if (FirstPlan.empty())
                FirstPlan = Plan;
            EXPECT_EQ(Plan, FirstPlan);
        }
    }
}

// Where the pin stands on O the arm is held by the guide alone: it lies along the guide as drawn,
// not straight up.
TEST(AniGearSlottedArmTest, ArmLiesAlongTheGuideWhereThePinStandsOnItsPivot) {
    TArmRig Rig;
    Rig.Draw(Cases()[0], Orders()[0]);
    ASSERT_TRUE(Rig.Gear.BuildFrom());
    ASSERT_TRUE(Rig.Gear.Calculate(10));
    EXPECT_NEAR(Rig.BlockPin->X(), 0, Tol);
    EXPECT_NEAR(Rig.Hub->X(), 25, Tol);
    EXPECT_NEAR(Rig.Hub->Y(), 0, Tol);
}

} // namespace

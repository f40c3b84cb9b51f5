// The kinematic planner on mechanisms drawn by coordinates: the mobility count, which step places
// which joint and in what order, and the positions the plan computes.
#include "AniGearRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace AniGearRig;

// A fresh rig comes with each test, so builders such as CrankRocker() and SliderCrank() always
// start from an empty model and set the fixture's joints, links and Drive.
struct TAniGearTest : ::testing::Test, TAniGearRig {};

// One drive against a mobility of 1 is what BuildFrom accepts. The plan turns A about its frame
// pivot first, then places B where the links from A and from B0 meet. An empty OpenJoints list
// means every moving joint got a step.
TEST_F(TAniGearTest, CrankRockerIsPlannedCrankFirstThenTheDyad) {
    CrankRocker();
    EXPECT_EQ(Gear.Mobility(), 1);
    ASSERT_TRUE(Gear.BuildFrom());
    EXPECT_TRUE(Gear.OpenJoints().Empty());
    EXPECT_EQ(Plan(), (TPlan{By<TAniDataRackDriveConJoint>(A), By<TAniDataJointByTwoOthers>(B)}));
}

// The steps store their joints untold; the position as a whole is a change of the model.
TEST_F(TAniGearTest, SolvedPositionIsAChangeOfTheModel) {
    CrankRocker();
    TurnOnce(4);
    ASSERT_TRUE(Gear.BuildFrom());
    // The revision is read after planning, so only the change made by Calculate is compared.
    const auto Before = D().Revision().Value();
    ASSERT_TRUE(Gear.Calculate(1));
    EXPECT_NE(D().Revision().Value(), Before);
}

TEST_F(TAniGearTest, SecondDriveFailsTheCountAndDropsTheOldPlan) {
    // The second rotary drive at B0 gives two drives against a mobility of 1. BuildFrom then
    // refuses and leaves no solvers at all, unlike the triad below, where a partial plan stays.
    CrankRocker();
    ASSERT_TRUE(Gear.BuildFrom());
    ASSERT_NE(D().AddRotaryDrive(B0, true), nullptr);
    EXPECT_FALSE(Gear.BuildFrom());
    EXPECT_TRUE(Gear.Solvers().empty());
    EXPECT_TRUE(Gear.OpenJoints().Empty());
    EXPECT_TRUE(Gear.Calculate(0)); // the empty plan solves every position
}

// Joints that carry many links: each link turns against the frame or the first link at a joint.
TEST_F(TAniGearTest, MobilityCountsCrowdedJointsLinkByLink) {
    // Worked count: 4 moving links and 4 + 3 pairs give 3·4 − 2·7 = −2, so no plan can be built.
    // The mesh gives 3·3 − 2·11 = −13.
    ASSERT_TRUE(BuildCrankFan(*this, 4));
    EXPECT_EQ(Gear.Mobility(), 3 * 4 - 2 * (4 + 3));
    EXPECT_FALSE(Gear.BuildFrom());
    TAniGearRig Mesh;
    ASSERT_TRUE(BuildLinkMesh(Mesh, 3, 5));
    EXPECT_EQ(Mesh.Gear.Mobility(), 3 * 3 - 2 * (3 + 4 * 2));
    // A link on two frame joints is fixed: its joints count no pair against it.
    Mesh.D().AttachJointToRack(Mesh.D().Joints().Items(1));
    EXPECT_EQ(Mesh.Gear.Mobility(), 0);
}

TEST_F(TAniGearTest, DriveBetweenTwoMovingLinksPlacesNothing) {
    // The drive sits at A, between crank and coupler, so no rule can turn the crank about A0. The
    // count still gives 1, but A and B stay open in that order.
    A0 = FrameJoint(0, 0);
    A = Joint(0, 10);
    Crank = Link({A0, A});
    B0 = FrameJoint(45, 0);
    B = Joint(24, 28);
    Link({A, B});
    Link({B0, B});
    ASSERT_NE(D().AddRotaryDrive(A, true), nullptr); // crank against coupler
    EXPECT_EQ(Gear.Mobility(), 1);
    EXPECT_FALSE(Gear.BuildFrom());
    EXPECT_TRUE(Gear.Solvers().empty());
    ASSERT_EQ(Gear.OpenJoints().Count(), 2);
    EXPECT_EQ(Gear.OpenJoints().Items(0), A);
    EXPECT_EQ(Gear.OpenJoints().Items(1), B);
}

TEST_F(TAniGearTest, RotaryDriveWithoutJointTurnsNothing) {
    // With its joint cleared, the drive turns nothing, and both moving joints of the crank-rocker
    // stay open.
    CrankRocker();
    Drive->SetJoint(nullptr);
    EXPECT_FALSE(Gear.BuildFrom());
    EXPECT_TRUE(Gear.Solvers().empty());
    EXPECT_EQ(Gear.OpenJoints().Count(), 2);
}

TEST_F(TAniGearTest, RotaryDriveNamingTheBlockDoesNotSlideIt) {
    // SliderCrank(true) names the block in a sliding drive. Switching the type to rotary leaves a
    // drive that no rule can use.
    SliderCrank(true);
    Drive->SetDriveType(dtRotary); // as a damaged file may hold it
    EXPECT_FALSE(Gear.BuildFrom());
    EXPECT_TRUE(Gear.Solvers().empty());
}

TEST_F(TAniGearTest, TriadCannotBePlacedAndStaysOpen) {
    // A crank driving one corner of a plate whose other corners hang on two frame rockers.
    A0 = FrameJoint(0, 0);
    A = Joint(0, 10);
    Crank = Link({A0, A});
    TJoint* P1 = Joint(20, 30);
    TJoint* P2 = Joint(40, 30);
    TJoint* P3 = Joint(30, 45);
    Link({P1, P2, P3});
    Link({FrameJoint(20, 0), P1});
    Link({FrameJoint(50, 0), P2});
    Link({A, P3});
    D().AddRotaryDrive(A0, true);
    // The drawing is remembered before planning, so AtDrawnPlaces can show that BuildFrom moved no
    // joint.
    RememberDrawing();

    EXPECT_EQ(Gear.Mobility(), 1);
    EXPECT_FALSE(Gear.BuildFrom());
    EXPECT_EQ(Plan(), (TPlan{By<TAniDataRackDriveConJoint>(A)}));
    ASSERT_EQ(Gear.OpenJoints().Count(), 3);
    EXPECT_EQ(Gear.OpenJoints().Items(0), P1);
    EXPECT_TRUE(AtDrawnPlaces()); // planning moves nothing
}

TEST_F(TAniGearTest, JointOnAFixedPlateCountsAsAFramePivot) {
    // B0 sits on a plate fixed to the frame, so a crossjoint step places it first, from the
    // plate's known joints. Only then does the crank-rocker plan follow.
    PlateFixedCrankRocker();
    EXPECT_EQ(Gear.Mobility(), 1);
    ASSERT_TRUE(Gear.BuildFrom());
    EXPECT_EQ(Plan(), (TPlan{By<TAniDataCrossjoint>(B0), By<TAniDataRackDriveConJoint>(A),
                             By<TAniDataJointByTwoOthers>(B)}));
}

TEST_F(TAniGearTest, JointMovingUpAfterARuleFiredWaitsForTheNextPass) {
    // Open joints B0, A, B, Z. A moves up when B0 is placed by a known base and then only meets
    // the rules after that one, so Z, also on the crank, is turned before A.
    PlateFixedCrankRocker();
    // Z is on the crank beside A, so it gets a crank-turning step of its own.
    TJoint* Z = Joint(5, 5);
    Crank->AddJoint(Z);
    ASSERT_TRUE(Gear.BuildFrom());
    EXPECT_EQ(Plan(), (TPlan{By<TAniDataCrossjoint>(B0), By<TAniDataRackDriveConJoint>(Z),
                             By<TAniDataRackDriveConJoint>(A), By<TAniDataJointByTwoOthers>(B)}));
}

TEST_F(TAniGearTest, SixBarPlacesTheKneeInTheSecondPass) {
    // The knee hangs on C and E, which are placed only after B. So it becomes the last step, found
    // in a later pass.
    SixBar();
    ASSERT_TRUE(Gear.BuildFrom());
    EXPECT_EQ(Plan(), (TPlan{By<TAniDataRackDriveConJoint>(A), By<TAniDataJointByTwoOthers>(B),
                             By<TAniDataCrossjoint>(C), By<TAniDataCrossjoint>(E),
                             By<TAniDataJointByTwoOthers>(Knee)}));
}

TEST_F(TAniGearTest, SixBarSolvesEveryDegreeAndKeepsItsShape) {
    SixBar();
    RememberDrawing();
    // 359 intervals give 360 values, indices 0 to 359, one per degree, each stored in radians.
    Drive->SetIntervals(359);
    for (int I = 0; I < 360; ++I)
        Drive->SetValue(I, I * Pi / 180);
    ASSERT_TRUE(Gear.BuildFrom());
    for (int I = 0; I < 360; ++I) {
        SCOPED_TRACE(I);
        ASSERT_TRUE(Gear.Calculate(I));
        EXPECT_TRUE(KeepsItsShape());
    }
    ASSERT_TRUE(Gear.Calculate(0));
    EXPECT_TRUE(AtDrawnPlaces());
    ASSERT_TRUE(Gear.Calculate(180));
    // Half a turn puts the knee on exact fractions, for example 179/17 for x.
    EXPECT_NEAR(Knee->X(), 179.0 / 17, Tol);
    EXPECT_NEAR(Knee->Y(), 852.0 / 17, Tol);
    ASSERT_TRUE(Gear.Calculate(90));
    EXPECT_NEAR(Knee->X(), 18.09242261314517, Tol);
    EXPECT_NEAR(Knee->Y(), 58.34902436167388, Tol);
}

TEST_F(TAniGearTest, SliderCrankOnAFixedGuidePlacesThePinOnTheGuide) {
    // The pin is placed on the fixed guide. The second solver also carries the block's virtual
    // joint, which it moves with the pin.
    SliderCrank(false);
    EXPECT_EQ(Gear.Mobility(), 1);
    ASSERT_TRUE(Gear.BuildFrom());
    EXPECT_EQ(Plan(), (TPlan{By<TAniDataRackDriveConJoint>(A), By<TAniDataSliderJoint>(BlockPin)}));
    EXPECT_EQ(Gear.Solvers()[1]->VirtualJoints(), TVirtualJoints{Virtual(Block)});
}

TEST_F(TAniGearTest, SlidingDrivePlacesThePinBeforeTheCrank) {
    // The sliding drive places the pin first, from its own value. A is then found where the crank
    // circle about A0 meets the coupler circle about the pin.
    SliderCrank(true);
    ASSERT_TRUE(Gear.BuildFrom());
    EXPECT_EQ(Plan(),
              (TPlan{By<TAniDataSliderDriveJoint>(BlockPin), By<TAniDataJointByTwoOthers>(A)}));
}

TEST_F(TAniGearTest, FailingPositionStopsAtTheStepThatCannotPlaceItsJoint) {
    SliderCrank(true);
    TJoint* Tip = Joint(-5, 5); // on the crank, placed after its end
    Crank->AddJoint(Tip);
    // The values are in µm along the guide. The pin, drawn at x = 24, goes to 30 and then to 24 +
    // 13 = 37, where the crank end cannot be reached.
    SetValues(Drive, {0, 6000, 13000});
    ASSERT_TRUE(Gear.BuildFrom());
    ASSERT_EQ(Gear.Solvers().size(), 3u);
    // Position 1 is solved first, so the kept places of A and Tip are position 1's and not the
    // drawing's.
    ASSERT_TRUE(Gear.Calculate(1));
    const TMMPoint CrankEnd = A->Position(), TipAt = Tip->Position();

    EXPECT_FALSE(Gear.Calculate(2));
    EXPECT_NEAR(BlockPin->X(), 37, Tol); // placed before the crank failed
    EXPECT_NEAR(Virtual(Block)->X(), 37, Tol);
    EXPECT_EQ(A->Position(), CrankEnd);
    EXPECT_EQ(Tip->Position(), TipAt); // never reached
}

TEST_F(TAniGearTest, SearchesFollowLinksInOrder) {
    // The neighbour searches take a joint to skip and a link to skip. Skipping A0 or the coupler
    // leaves no answer, while skipping the crank still finds A0, because frame joints are checked
    // first.
    SliderCrank(false);
    ASSERT_TRUE(Gear.BuildFrom());
    EXPECT_EQ(Gear.GetVirtualJoints(*BlockPin), TVirtualJoints{Virtual(Block)});
    EXPECT_TRUE(Gear.GetVirtualJoints(*A).empty());
    EXPECT_EQ(Gear.GetSlidersOnLink(*Guide), std::vector<TSlider*>{Block});
    EXPECT_TRUE(Gear.GetSlidersOnLink(*Crank).empty());
    EXPECT_EQ(Gear.FindLinkWithJoints(A, BlockPin), Coupler);
    EXPECT_EQ(Gear.FindLinkWithJoints(nullptr, BlockPin), nullptr);
    EXPECT_EQ(Gear.FindFrameNeighbour(*A, nullptr), A0);
    EXPECT_EQ(Gear.FindFrameNeighbour(*A, A0), nullptr);
    EXPECT_EQ(Gear.FindSolvedNeighbour(*BlockPin, nullptr, nullptr), A);
    EXPECT_EQ(Gear.FindSolvedNeighbour(*BlockPin, nullptr, Coupler), nullptr);
    EXPECT_EQ(Gear.FindKnownNeighbour(*A, nullptr, Crank), A0); // frame first, link or not
    EXPECT_EQ(Gear.FindKnownNeighbour(*A, A0, nullptr), BlockPin);
}

TEST_F(TAniGearTest, VirtualJointOffThePinIsNotPassedOn) {
    SliderCrank(false);
    // The pin stands at x = 24. Moving the block's virtual joint to 25 takes it off the pin, so
    // the pin no longer reports it.
    Virtual(Block)->SetX(25);
    EXPECT_TRUE(Gear.GetVirtualJoints(*BlockPin).empty());
}

// One mechanism per row: the drive's values and where the probe joint goes at each, none where
// the mechanism cannot be assembled.
struct TMotionRow {
    const char* Name;
    // Builds the mechanism into the rig and returns the joint whose place is checked.
    TJoint* (*Build)(TAniGearRig& R);
    std::vector<double> Values;
    // One entry per value. nullopt means Calculate must fail in that position.
    std::vector<std::optional<TMMPoint>> Expected;
};

// gtest prints a failing parameter through this, by its name, instead of its raw bytes.
void PrintTo(const TMotionRow& Row, std::ostream* Os) {
    *Os << Row.Name;
}

struct TAniGearMotionTest : ::testing::TestWithParam<TMotionRow>, TAniGearRig {};

TEST_P(TAniGearMotionTest, DrawnAtZeroShapeKeptProbeWhereExpected) {
    const TMotionRow& Row = GetParam();
    TJoint* Probe = Row.Build(*this);
    RememberDrawing();
    // The values take indices 0 to size − 1, the same layout SixBar uses above.
    Drive->SetIntervals(static_cast<int>(Row.Values.size()) - 1);
    for (std::size_t I = 0; I < Row.Values.size(); ++I)
        Drive->SetValue(static_cast<int>(I), Row.Values[I]);
    ASSERT_TRUE(Gear.BuildFrom());
    ASSERT_TRUE(Gear.Calculate(0));
    EXPECT_TRUE(AtDrawnPlaces());
    for (std::size_t I = 0; I < Row.Values.size(); ++I) {
        SCOPED_TRACE(I);
        const std::optional<TMMPoint>& Want = Row.Expected[I];
        // Success must match exactly whether a place is expected, so an unreachable position is
        // checked as well as a reachable one.
        ASSERT_EQ(Gear.Calculate(static_cast<int>(I)), Want.has_value());
        if (!Want)
            continue;
        EXPECT_NEAR(Probe->X(), Want->X, Tol);
        EXPECT_NEAR(Probe->Y(), Want->Y, Tol);
        EXPECT_TRUE(KeepsItsShape());
    }
}

// B of the crank-rocker, on the rocker circle about (45, 0) of radius 35.
TMMPoint RockerEnd(double X) {
    // Upper root of (X − 45)² + Y² = 35². For X = 24: 1225 − 441 = 784, so Y = 28, B's drawn
    // place.
    return {X, std::sqrt(35 * 35 - (45 - X) * (45 - X))};
}

const std::vector<double> QuarterTurns = {0, Pi / 2, Pi, 3 * Pi / 2};
// Check at half a turn: (240/17 − 45)² + (280/17)² = (525² + 280²)/289 = 1225 = 35².
const std::vector<std::optional<TMMPoint>> CrankRockerB = {TMMPoint{24, 28}, RockerEnd(160.0 / 11),
                                                           TMMPoint{240.0 / 17, 280.0 / 17},
                                                           RockerEnd(160.0 / 7)};

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, TAniGearMotionTest,
    ::testing::
        Values(
            TMotionRow{"CrankRocker",
                       [](TAniGearRig& R) {
                           R.CrankRocker();
                           return R.B;
                       },
                       QuarterTurns, CrankRockerB},
            TMotionRow{"RockerPivotOnFixedPlate",
                       [](TAniGearRig& R) {
                           R.PlateFixedCrankRocker();
                           return R.B;
                       },
                       QuarterTurns, CrankRockerB},
            TMotionRow{"SliderCrank",
                       [](TAniGearRig& R) {
                           R.SliderCrank(false);
                           return R.BlockPin;
                       },
                       QuarterTurns,
                       {TMMPoint{24, 0}, TMMPoint{16, 0}, TMMPoint{24, 0}, TMMPoint{36, 0}}},
            TMotionRow{"SlidingDriveMovesPin",
                       [](TAniGearRig& R) {
                           R.SliderCrank(true);
                           return R.BlockPin;
                       },
                       {0, 6000, -3000},
                       {TMMPoint{24, 0}, TMMPoint{30, 0}, TMMPoint{21, 0}}},
            TMotionRow{"SlidingDriveCrankEnd",
                       [](TAniGearRig& R) {
                           R.SliderCrank(true);
                           return R.A;
                       },
                       {0, 6000, 13000, -9000},
                       {TMMPoint{0, 10}, TMMPoint{5.4, std::sqrt(100 - 5.4 * 5.4)}, std::nullopt,
                        std::nullopt}},
            TMotionRow{"QuickReturnLever",
                       [](TAniGearRig& R) {
                           R.QuickReturn();
                           return R.C;
                       },
                       {0, Pi / 2, Pi},
                       {TMMPoint{20, 30}, TMMPoint{0, std::sqrt(4000.0) - 30}, TMMPoint{-20, 30}}},
            TMotionRow{"HydraulicCylinderPin",
                       [](TAniGearRig& R) {
                           R.HydraulicCylinder();
                           return R.BlockPin;
                       },
                       {0, -10000, 25000},
                       {TMMPoint{40, 30}, TMMPoint{28.75, std::sqrt(773.4375)}, std::nullopt}},
            TMotionRow{"HydraulicCylinderHub",
                       [](TAniGearRig& R) {
                           R.HydraulicCylinder();
                           return R.Hub;
                       },
                       {0, -10000},
                       {TMMPoint{24, 18}, TMMPoint{21.5625, 0.75 * std::sqrt(773.4375)}}},
            TMotionRow{
                "Parallelogram",
                [](TAniGearRig& R) {
                    R.Parallelogram();
                    return R.B;
                },
                {0, Pi / 4, -Pi / 3},
                {TMMPoint{30, 10},
                 TMMPoint{30 + 10 * std::cos(3 * Pi / 4), 10 * std::sin(3 * Pi / 4)},
                 TMMPoint{30 + 10 * std::cos(Pi / 6), 10 * std::sin(Pi / 6)}}}),
    [](const ::testing::TestParamInfo<TMotionRow>& Info) { return Info.param.Name; });

} // namespace

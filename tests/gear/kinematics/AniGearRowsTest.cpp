// The planner's rows against the independent solve on random mechanisms with blocks: every row
// the plan solves must put every joint where the rigid bodies, the pins and the blocks on their
// slide lines put it, whatever order the joints and blocks were drawn in.
#include "AniGearRig.h"
#include "RandomMechanism.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace AniGearRig;

// Small values of both signs, so that most positions stay within reach of the drawing.
void SetSmallValues(TGearData& Data) {
    for (TDrive* Drive : Data.Drives())
        if (Drive->DriveType() == dtSliding)
            TAniGearRig::SetValues(Drive, {0, 3000, -3000, 9000, -9000, 16000});
        else
            TAniGearRig::SetValues(Drive, {0, 0.15, -0.15, 0.5, -0.5, 0.9});
}

TEST(AniGearRowsTest, RowsAgreeWithTheIndependentSolveOnRandomMechanisms) {
    int Compared = 0, OnTwoBlocks = 0;
    for (unsigned Seed = 1; Seed <= 400; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        TAniGearRig Rig;
        TRandomMechanism(Rig, Seed).Draw(2 + static_cast<int>(Seed % 9));
        SetSmallValues(Rig.D());
        if (!TAniGear(Rig.D()).BuildFrom())
            continue;
        TAniGearRig::TRowCount Count;
        ASSERT_TRUE(Rig.RowsMoveAsDrawn(&Count, 1e-8));
        if (Count.Compared == 0)
            continue;
        ++Compared;
        for (const auto& Step : Rig.Gear.Solvers())
            OnTwoBlocks += Step->VirtualJoints().size() > 1 ? 1 : 0;
    }
    // The sample reaches many planned mechanisms that the independent solve can follow, joints
    // on two blocks among them.
    EXPECT_GT(Compared, 100);
    EXPECT_GT(OnTwoBlocks, 5);
}

// The ranges a user sets: a full turn both ways, and strokes of tens of millimetres.
void SetUserValues(TGearData& Data) {
    for (TDrive* Drive : Data.Drives())
        if (Drive->DriveType() == dtSliding)
            TAniGearRig::SetValues(Drive,
                                   {0, 5000, -5000, 12000, -12000, 25000, -25000, 40000, -40000});
        else
            TAniGearRig::SetValues(Drive, {0, Pi / 3, -Pi / 3, 2 * Pi / 3, -2 * Pi / 3, Pi, -Pi,
                                           4 * Pi / 3, 5 * Pi / 3, 2 * Pi});
}

// Seeds From to To over the ranges a user sets: the disagreeing ones, and how many compared rows.
struct TUserRangeRun {
    std::string Disagreeing;
    int Compared = 0;
};
TUserRangeRun CompareOverTheRangesAUserSets(unsigned From, unsigned To) {
    TUserRangeRun Run;
    for (unsigned Seed = From; Seed <= To; ++Seed) {
        TAniGearRig Rig;
        TRandomMechanism(Rig, Seed).Draw(2 + static_cast<int>(Seed % 9));
        SetUserValues(Rig.D());
        if (!TAniGear(Rig.D()).BuildFrom())
            continue;
        TAniGearRig::TRowCount Count;
        if (::testing::AssertionResult Agree = Rig.RowsMoveAsDrawn(&Count, 1e-8); !Agree)
            Run.Disagreeing += "seed " + std::to_string(Seed) + ": " + Agree.message() + "\n";
        Run.Compared += Count.Compared > 0 ? 1 : 0;
    }
    return Run;
}

// In three parts, each short enough for a run under the sanitisers; the last holds seed 401,
// whose path passes close to a dyad's dead centre.
TEST(AniGearRowsTest, RowsAgreeWithTheIndependentSolveOverTheRangesAUserSetsFirstPart) {
    const TUserRangeRun Run = CompareOverTheRangesAUserSets(1, 140);
    EXPECT_EQ(Run.Disagreeing, "");
    EXPECT_GT(Run.Compared, 30);
}
TEST(AniGearRowsTest, RowsAgreeWithTheIndependentSolveOverTheRangesAUserSetsSecondPart) {
    const TUserRangeRun Run = CompareOverTheRangesAUserSets(141, 280);
    EXPECT_EQ(Run.Disagreeing, "");
    EXPECT_GT(Run.Compared, 30);
}
TEST(AniGearRowsTest, RowsAgreeWithTheIndependentSolveOverTheRangesAUserSetsThirdPart) {
    const TUserRangeRun Run = CompareOverTheRangesAUserSets(281, 420);
    EXPECT_EQ(Run.Disagreeing, "");
    EXPECT_GT(Run.Compared, 30);
}

} // namespace

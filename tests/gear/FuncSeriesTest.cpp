// The transfer-function series: the quantities offered, their values over the cached positions,
// line breaks, colours, labels, the fitted view, and the gear position under a plot x.
#include "gear/kinematics/uGearCalc.h"
#include "gear/uFuncSeries.h"
#include "gear/uGearCache.h"
#include "platform/Random.h"
#include "support/MechanismRigs.h"
#include "surface/MMCoord.h"
#include "surface/MMDiagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// Members are declared after the helpers but built in declaration order, so Series gets a cache, a
// diagram and axis labels that already exist; the constructor body then wires the diagram to its
// own surface.
struct FuncSeriesTest : ::testing::Test, TModelRig {
    FuncSeriesTest() {
        // The plot keeps independent scales, as the diagram frame's surface does.
        FuncView.Surface->SetSquare(false);
        // ExpectView checks the fitted view of this surface.
        Diagram.SetMMSurface(FuncView.Surface.get());
    }

    // Crank A0(0,0)-A(0,10) and a coupler to a block on the frame guide y = 15, which it reaches
    // only while the crank stays within about 37 degrees of upright.
    TSlider* SliderOnHighGuide() {
        // The drive values used with this rig, 0.2 to 0.4 radians (about 11 to 23 degrees), stay
        // inside that range; 1.0 radian, about 57 degrees, lies past it.
        A0 = FrameJoint(0, 0);
        A = Joint(0, 10);
        Crank = Link({A0, A});
        TSlider* Block = Slider(Link({FrameJoint(-50, 15), FrameJoint(50, 15)}), 5, 15);
        Coupler = Link({A, Pin(Block)});
        Drive = D().AddRotaryDrive(A0, true);
        return Block;
    }
    void SetValues(const std::vector<double>& Values) {
        // One position for each value, and each value is an absolute drive value in radians.
        Drive->SetIntervals(static_cast<int>(Values.size()));
        for (std::size_t I = 0; I < Values.size(); ++I)
            Drive->SetValue(static_cast<int>(I), Values[I]);
    }
    void Fill() {
        Calculator.Prepare();
        ASSERT_TRUE(Calculator.CanCalculate());
        ASSERT_TRUE(Cache.Calculate());
        // The axis lists are read from the filled cache, so they are filled after Calculate.
        Series.FillXAxisList();
        Series.FillYAxisList();
    }
    static std::vector<std::string> Texts(const std::vector<TFuncItem>& Items) {
        std::vector<std::string> T;
        for (const TFuncItem& I : Items)
            T.push_back(I.Text);
        return T;
    }
    // Looks up a y entry by its shown text and reports a missing text as a failure.
    int YIndex(const std::string& Text) const {
        for (std::size_t I = 0; I < Series.YItems().size(); ++I)
            if (Series.YItems()[I].Text == Text)
                return static_cast<int>(I);
        ADD_FAILURE() << "no y entry " << Text;
        return -1;
    }
    int XIndex(const std::string& Text) const {
        for (std::size_t I = 0; I < Series.XItems().size(); ++I)
            if (Series.XItems()[I].Text == Text)
                return static_cast<int>(I);
        ADD_FAILURE() << "no x entry " << Text;
        return -1;
    }
    // Builds over x entry X with the named y entries checked.
    void Build(const std::string& X, const std::vector<std::string>& Y) {
        // One flag for each y entry, all unchecked except the named ones; BuildSeries pairs the
        // flags with the entries by index.
        std::vector<bool> Checked(Series.YItems().size());
        for (const std::string& T : Y)
            Checked[static_cast<std::size_t>(YIndex(T))] = true;
        Series.BuildSeries(XIndex(X), Checked);
    }
    const TMMDataSerie& Serie(int I) const { return *Diagram.Series().Items(I); }
    std::string Angle(const TCustomLink* L) const {
        // The text of a link's angle entry, which ends in /1 for every link angle in these tests.
        return "[Winkel] Phi " + std::to_string(L->ID()) + "/1";
    }
    void ExpectView(double XMin, double XMax, double YMin, double YMax) const {
        const TMMSurface& S = *FuncView.Surface;
        EXPECT_NEAR(S.XMin(), XMin, 1e-9);
        EXPECT_NEAR(S.XMax(), XMax, 1e-9);
        EXPECT_NEAR(S.YMin(), YMin, 1e-9);
        EXPECT_NEAR(S.YMax(), YMax, 1e-9);
    }

    TGearCalculator Calculator{D()};
    TGearCache Cache{D(), Calculator};
    TSurfaceRig FuncView{400, 300};
    TMMDiagram Diagram;
    TMMCoord Coord;
    TFuncSeries Series{D(), Cache, Diagram, Coord};
};

TEST_F(FuncSeriesTest, ListsTheFrameLessLinksThenTheDrivesLargerNumberFirst) {
    TJoint* G1 = FrameJoint(0, 0);
    TJoint* G2 = FrameJoint(40, 0);
    TLink* Low = Link({G1, Joint(0, 10)});
    TLink* Middle = Link({Joint(5, 5), Joint(5, 10)});
    // A slider on no guide: its entry reads /- for the missing slide link.
    TSlider* Loose = Slider(nullptr, 20, 20);
    TLink* High = Link({Joint(30, 30), Joint(30, 40)});
    TLink* Fixed = Link({G1, G2});
    // Makes Fixed, whose two joints are on the frame, the frame link with ID 1.
    D().UpdateFrameLink();
    ASSERT_EQ(Fixed->ID(), 1);
    ASSERT_LT(Low->ID(), High->ID());
    // Two rotary drives over the same links with Link0 and Link1 swapped; both read High/Low, the
    // larger ID first.
    for (auto [Link0, Link1] : {std::pair<TLink*, TLink*>{Low, High}, {High, Low}}) {
        TDrive* Turning = D().CreateDriveOffSurface();
        Turning->SetLink0(Link0);
        Turning->SetLink1(Link1);
    }
    TDrive* Sliding = D().CreateDriveOffSurface();
    Sliding->SetDriveType(dtSliding);
    Sliding->SetLink0(Loose);
    Sliding->SetLink1(Low);
    // Nothing solves, but every row exists.
    ASSERT_TRUE(Cache.Calculate());
    Series.FillXAxisList();
    Series.FillYAxisList();

    auto N = [](const TCustomLink* L) { return std::to_string(L->ID()); };
    // GST, then the links off the frame by rising ID, then the frame link, then the drives.
    const std::vector<std::string> Expected = {"GST",
                                               Angle(Low),
                                               Angle(Middle),
                                               "[Strecke] s " + N(Loose) + "/-",
                                               Angle(High),
                                               "[Winkel] Phi 1/1",
                                               "[Antrieb] Phi " + N(High) + "/" + N(Low),
                                               "[Antrieb] Phi " + N(High) + "/" + N(Low),
                                               "[Antrieb] s " + N(Loose) + "/" + N(Low)};
    EXPECT_EQ(Texts(Series.XItems()), Expected);
    EXPECT_EQ(Texts(Series.YItems()), Expected);
    EXPECT_EQ(Series.YItems()[5].Link, Fixed);
    // Entry 6 is the first drive made, so the drives keep their creation order.
    EXPECT_EQ(Series.YItems()[6].Drive, D().Drives().Items(0));
}

TEST_F(FuncSeriesTest, WithoutCalculatedDataOnlyTheXListHoldsGstAndNothingIsBuilt) {
    CrankRocker();
    TurnOnce(36);
    EXPECT_FALSE(Series.HasCalculatedData());
    Series.FillXAxisList();
    Series.FillYAxisList();
    // Without data only the x list gets GST; the y list stays empty.
    EXPECT_EQ(Texts(Series.XItems()), std::vector<std::string>{"GST"});
    EXPECT_TRUE(Series.YItems().empty());
    A->SetX(3);
    // A flag for an entry that does not exist: nothing is built and no position is applied.
    Series.BuildSeries(0, {true});
    EXPECT_EQ(Diagram.Series().Count(), 0);
    EXPECT_EQ(A->X(), 3) << "no gear position applied";
}

TEST_F(FuncSeriesTest, GstOverGstRunsFromOneToNWithOnePercentMargins) {
    CrankRocker();
    TurnOnce(36);
    Fill();
    Build("GST", {"GST"});
    ASSERT_EQ(Diagram.Series().Count(), 1);
    const TMMDataSerie& S = Serie(0);
    ASSERT_EQ(S.Count(), 36);
    for (int I = 0; I < 36; ++I) {
        EXPECT_EQ(S.GetElement(I).X(), I + 1);
        EXPECT_EQ(S.GetElement(I).Y(), I + 1);
        EXPECT_TRUE(S.GetElement(I).Valid());
    }
    EXPECT_EQ(S.Name(), "GST");
    EXPECT_TRUE(S.Visible());
    EXPECT_EQ(S.Width(), 1);
    EXPECT_EQ(Coord.XLabel(), "GST");
    EXPECT_EQ(Coord.YLabel(), "GST");
    // The span 36 - 1 = 35 gets 1 percent, 0.35, on each side.
    ExpectView(1 - 0.35, 36 + 0.35, 1 - 0.35, 36 + 0.35);
}

TEST_F(FuncSeriesTest, ASinglePositionCountsItsZeroSpansAsTwo) {
    CrankRocker();
    TurnOnce(1);
    Fill();
    Build("GST", {"GST"});
    // A zero span counts as 2, so the margin is 0.02 on each side of 1.
    ExpectView(0.98, 1.02, 0.98, 1.02);
}

TEST_F(FuncSeriesTest, NoYEntryLeavesAnEmptyDiagramInTheDefaultView) {
    CrankRocker();
    TurnOnce(36);
    Fill();
    // Set beforehand to show that building without y entries clears the label.
    Coord.SetYLabel("alt");
    Build("GST", {});
    EXPECT_EQ(Diagram.Series().Count(), 0);
    EXPECT_EQ(Coord.XLabel(), "GST");
    EXPECT_EQ(Coord.YLabel(), "");
    // The view falls back to x 1 to 360 and y 0 to 360.
    ExpectView(1, 360, 0, 360);
}

TEST_F(FuncSeriesTest, ACrankWrappingOnceBreaksItsLineWithOneGapThatTheFitLeavesOut) {
    // Starting at 30, the angle reaches 30 + 10 times 32 = 350 in row 32, and row 33 completes the
    // turn and reads near 0.
    CrankRockerAt(30);
    TurnOnce(36);
    Fill();
    Build("GST", {Angle(Crank)});
    const TMMDataSerie& S = Serie(0);
    // The 36 rows plus one gap element where the angle wraps.
    ASSERT_EQ(S.Count(), 37);
    EXPECT_NEAR(S.GetElement(0).Y(), 30, 1e-6);
    int Gaps = 0;
    for (int I = 0; I < S.Count(); ++I) {
        const TMMDataElement& E = S.GetElement(I);
        if (E.Valid())
            continue;
        ++Gaps;
        // The gap sits at (0,0) and is marked invalid, so the line does not join the two sides.
        EXPECT_EQ(E.X(), 0);
        EXPECT_EQ(E.Y(), 0);
        EXPECT_GT(S.GetElement(I - 1).Y(), 340);
        EXPECT_LT(S.GetElement(I + 1).Y(), 20);
    }
    EXPECT_EQ(Gaps, 1);
    EXPECT_EQ(Coord.YLabel(), "Grad");
    EXPECT_NEAR(FuncView.Surface->XMin(), 1 - 0.35, 1e-9) << "the gap at x 0 is no data";
}

TEST_F(FuncSeriesTest, AnUnsolvedSliderPositionBreaksTheLine) {
    TSlider* Block = SliderOnHighGuide();
    // Row 2, at 1.0 radian, puts the guide out of reach.
    SetValues({0, 0.3, 1.0, 0.3});
    Fill();
    ASSERT_FALSE(Cache.IsValidPosition(2));
    const std::string Distance = "[Strecke] s " + std::to_string(Block->ID()) + "/" +
                                 std::to_string(Block->SlideLink()->ID());
    Build("GST", {Distance});
    const TMMDataSerie& S = Serie(0);
    // An unsolved row keeps its own element, while a wrap adds one.
    ASSERT_EQ(S.Count(), 4);
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(S.GetElement(I).Valid(), I != 2) << I;
    // In the start position the distance is 55; row 2 holds 0 but is marked invalid.
    EXPECT_NEAR(S.GetElement(0).Y(), 55, 1e-6);
    EXPECT_EQ(S.GetElement(2).Y(), 0);
    // The fit spans the solved distances, not the zero of the unsolved row.
    EXPECT_GT(FuncView.Surface->YMin(), 40);
}

TEST_F(FuncSeriesTest, AnUnsolvedRowOfALinkAngleXIsNoPointAndNoPairForTheCursor) {
    SliderOnHighGuide();
    SetValues({0, 0.2, 1.0, 0.4});
    Fill();
    // The crank angle starts at 90 degrees, with A straight above A0.
    Build(Angle(Crank), {"GST"});
    const TMMDataSerie& S = Serie(0);
    ASSERT_EQ(S.Count(), 4);
    EXPECT_EQ(S.GetElement(2).X(), 0);
    EXPECT_FALSE(S.GetElement(2).Valid()) << "no stroke to x = 0";
    EXPECT_TRUE(S.GetElement(3).Valid());
    EXPECT_EQ(Coord.XLabel(), "Grad");
    // The solved x values start at 90 degrees and rise, and the fit leaves out the 0 of row 2.
    EXPECT_GT(FuncView.Surface->XMin(), 80);
    // An x of 95 lies between row 0 at 90 and row 1 at about 101.5, so the cursor gives row 0; 50
    // lies below every solved x.
    EXPECT_EQ(Series.PositionAt(95), 0);
    EXPECT_EQ(Series.PositionAt(50), std::nullopt);
}

TEST_F(FuncSeriesTest, TheLabelNamesEachKindBuiltInItsOrder) {
    TSlider* Block = SliderOnHighGuide();
    SetValues({0, 0.2});
    Fill();
    Build("GST", {Angle(Crank),
                  "[Strecke] s " + std::to_string(Block->ID()) + "/" +
                      std::to_string(Block->SlideLink()->ID()),
                  "GST"});
    EXPECT_EQ(Diagram.Series().Count(), 3);
    // Each kind appears once in the label, in the order GST, mm, Grad; the flags passed to
    // BuildSeries carry no order of their own.
    EXPECT_EQ(Coord.YLabel(), "GST, mm, Grad");
}

TEST_F(FuncSeriesTest, EachSerieDrawsRedGreenBlueFromTheRandomGenerator) {
    CrankRocker();
    TurnOnce(4);
    Fill();
    // Six draws, three for each serie, in the order the series are built.
    std::vector<int> Script = {0, 7, 3, 1, 1, 1};
    std::vector<int> Asked;
    // Takes the place of the random generator while in scope and records each bound it is asked
    // for.
    TScopedRandomSource Scripted([&](int N) {
        Asked.push_back(N);
        int R = Script.front();
        Script.erase(Script.begin());
        return R;
    });
    Build("GST", {"GST", Angle(Crank)});
    // Every draw is asked for with bound 8.
    EXPECT_EQ(Asked, std::vector<int>(6, 8));
    // Each channel is 64 plus 16 times its draw: draws 0, 7 and 3 give red 64, green 176 and blue
    // 112, with red in the low byte.
    EXPECT_EQ(Serie(0).Color(), TColor(64 | 176 << 8 | 112 << 16));
    // Draws 1, 1 and 1 give 80 in each channel.
    EXPECT_EQ(Serie(1).Color(), TColor(80 | 80 << 8 | 80 << 16));
    EXPECT_EQ(Serie(1).Name(), Angle(Crank));
}

TEST_F(FuncSeriesTest, ARotaryDriveStartsAtItsAngleInPositionZero) {
    CrankRocker();
    // The drive turns back 10 degrees at each row.
    SetValues({0, -10 * Pi / 180, -20 * Pi / 180});
    Fill();
    Build("GST", {"[Antrieb] Phi 2/1"});
    // The drive's angle in row 0 is Link1's angle minus Link0's, here a quarter turn one way or
    // the other.
    const double Start = (Drive->Link1()->Angle() - Drive->Link0()->Angle()) * 180 / Pi;
    EXPECT_NEAR(std::abs(Start), 90, 1e-9);
    for (int I = 0; I < 3; ++I)
        EXPECT_NEAR(Serie(0).GetElement(I).Y(), Start - 10 * I, 1e-9);
}

TEST_F(FuncSeriesTest, AnEntryThatLeftTheModelEndsTheBuildAndLaterEntriesHaveNoSerie) {
    CrankRocker();
    TurnOnce(4);
    Fill();
    // Made after Fill, so the lists are filled again to show it.
    TDrive* Second = D().CreateDriveOffSurface();
    Second->SetLink0(Rocker);
    Second->SetLink1(D().Rack());
    Series.FillXAxisList();
    Series.FillYAxisList();
    ASSERT_EQ(Texts(Series.YItems()).back(), "[Antrieb] Phi 4/1");
    // The lists still hold the removed drive's entry.
    D().RemoveDrive(Drive);
    // GST, three links, the lost drive, the second drive.
    const std::vector<bool> All(6, true);
    Series.BuildSeries(0, All);
    // Entries 0 to 3 get series; the build ends at the lost drive, so the second drive after it
    // gets none.
    EXPECT_EQ(Diagram.Series().Count(), 4);
    EXPECT_EQ(Series.GetItemSerie(0), Diagram.Series().Items(0));
    EXPECT_EQ(Series.GetItemSerie(3), Diagram.Series().Items(3));
    // -1, outside the list, has no serie either.
    for (int Without : {4, 5, 6, -1})
        EXPECT_EQ(Series.GetItemSerie(Without), nullptr) << Without;
    // The label names only the kinds built before the build ended.
    EXPECT_EQ(Coord.YLabel(), "GST, Grad");

    // The lost object as x: nothing built, labels and view stay.
    const TMMRect View = FuncView.Surface->ViewRect();
    Series.BuildSeries(4, All);
    // The earlier series are gone all the same.
    EXPECT_EQ(Diagram.Series().Count(), 0);
    EXPECT_EQ(Coord.YLabel(), "GST, Grad");
    EXPECT_EQ(FuncView.Surface->ViewRect(), View);
    EXPECT_EQ(Series.GetItemSerie(0), nullptr);
}

TEST_F(FuncSeriesTest, BuildingPutsTheMechanismIntoPositionZero) {
    CrankRocker();
    TurnOnce(4);
    Fill();
    // Shows another row first, so that only the build can have brought back row 0.
    Cache.ApplyPosition(2);
    // Even with no entries checked.
    Series.BuildSeries(0, {});
    EXPECT_EQ(A->Position(),
              Cache.Row(0).Joints()[static_cast<std::size_t>(D().Joints().IndexOf(A))]);
}

TEST_F(FuncSeriesTest, ClearingEmptiesBothListsAndTheDiagram) {
    CrankRocker();
    TurnOnce(4);
    Fill();
    Build("GST", {"GST"});
    Series.ClearDiagram();
    EXPECT_TRUE(Series.XItems().empty());
    EXPECT_TRUE(Series.YItems().empty());
    EXPECT_EQ(Diagram.Series().Count(), 0);
    EXPECT_EQ(Series.GetItemSerie(0), nullptr);
    EXPECT_EQ(Series.PositionAt(2), std::nullopt);
}

struct TCursorCase {
    double X;
    // Empty when no position lies under X.
    std::optional<int> Position;
};

TEST_F(FuncSeriesTest, TheCursorTakesTheSmallerXOfTheEnclosingPair) {
    CrankRocker();
    TurnOnce(36);
    Fill();
    // Before any build there is no pair to search.
    EXPECT_EQ(Series.PositionAt(5), std::nullopt) << "no series yet";
    Build("GST", {"GST"});
    for (TCursorCase C :
         std::vector<TCursorCase>{{5.4, 4}, {5.6, 4}, {1, 0}, {36, 34}, {36.01, {}}, {0.99, {}}}) {
        SCOPED_TRACE(C.X);
        EXPECT_EQ(Series.PositionAt(C.X), C.Position);
    }
}

TEST_F(FuncSeriesTest, AFallingXIsFoundByTheBackwardScan) {
    CrankRocker();
    std::vector<double> Falling;
    for (int I = 0; I < 10; ++I)
        Falling.push_back(-I * 10 * Pi / 180);
    SetValues(Falling);
    Fill();
    Build("[Antrieb] Phi 2/1", {"GST"});
    const double X0 = Serie(0).GetElement(0).X();
    // X0 - 15 lies between rows 1 and 2, and the smaller x is row 2's.
    EXPECT_EQ(Series.PositionAt(X0 - 15), 2);
    // X0 - 90 is exactly row 9, the smaller end of the last pair.
    EXPECT_EQ(Series.PositionAt(X0 - 90), 9);
    EXPECT_EQ(Series.PositionAt(X0 + 1), std::nullopt);
}

TEST_F(FuncSeriesTest, AWrappingXBreaksTheLineAndFormsNoPairAcrossTheJump) {
    // Starting at 35 keeps every row off the wrap point.
    CrankRockerAt(35);
    TurnOnce(36);
    Fill();
    Build(Angle(Crank), {"GST"});
    // x runs 35, 45, ..., 355 in positions 0 to 32, then 5, 15, 25.
    ASSERT_EQ(Serie(0).Count(), 37) << "one gap where x wraps";
    for (TCursorCase C :
         std::vector<TCursorCase>{{200, 16}, {10, 33}, {30, {}}, {358, {}}, {0, {}}}) {
        SCOPED_TRACE(C.X);
        EXPECT_EQ(Series.PositionAt(C.X), C.Position);
    }
}

} // namespace

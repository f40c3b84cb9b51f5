// Coupler curves and plane positions drawn from the position cache of a crank-rocker: pieces
// between unsolvable positions, growth with the animation, segment directions, the lists that
// own the items, and the settings new items take.
#include "gear/kinematics/uGearCalc.h"
#include "gear/uAnimator.h"
#include "gear/uCrvPln.h"
#include "gear/uCrvPlnPrefs.h"
#include "gear/uGearCache.h"
#include "support/MechanismRigs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
// The drive turns in 36 equal steps of 10 degrees, so cached row K holds the crank turned by 10
// times K degrees, and rows 2 to 16 are the 20 to 160 degrees that the lowered B cannot reach.
constexpr int Positions = 36;
// Set on the curves made by NewCurve and on one plane, so the checks can see that the item's own
// line colour reaches the pen.
constexpr TColor CurveColor = 0x00AA00;

// Members are built in declaration order, so the calculator exists before the cache that takes it,
// and the cache exists before the animator; the two lists own every item added through NewCurve
// and NewPlane.
struct TCrvPlnTest : ::testing::Test, TModelRig {
    TGearCalculator Calculator{D()};
    TGearCache Cache{D(), Calculator};
    TAnimator Animator{D(), Cache};
    TCurveList Curves{D()};
    TPlaneList Planes{D()};

    // The crank-rocker turned in steps of 10 degrees. Lowered to (24,12), B leaves coupler and
    // rocker too short for the crank turned by 20 to 160 degrees.
    void CrankRocker(double BY = 28) {
        TModelRig::CrankRocker();
        // B moves before the drive is set up; with the default 28 the growth test draws all 36
        // rows as one line.
        B->SetY(BY);
        TurnOnce(Positions);
    }
    void Fill() {
        // Prepare must run before CanCalculate and Calculate; a failed assertion here returns only
        // from Fill, so the calling test goes on and fails on its own checks.
        Calculator.Prepare();
        ASSERT_TRUE(Calculator.CanCalculate());
        ASSERT_TRUE(Cache.Calculate());
    }
    TCurve* NewCurve(TJoint* J) {
        // The list takes ownership and hands back a pointer that stays valid until the list
        // removes or clears the item; setting the surface registers the curve there, as the
        // surface counts below show.
        auto Curve = std::make_unique<TCurve>(D(), Cache, Animator);
        Curve->SetJoint(J);
        Curve->SetLineColor(CurveColor);
        Curve->SetMMSurface(&Surface());
        return Curves.Add(std::move(Curve));
    }
    TPlane* NewPlane(TJoint* J, TCustomLink* L) {
        auto Plane = std::make_unique<TPlane>(D(), Cache, Animator);
        Plane->SetJoint(J);
        Plane->SetLink(L);
        Plane->SetMMSurface(&Surface());
        return Planes.Add(std::move(Plane));
    }
    // What the item draws on its own.
    std::vector<TCanvasCall> Drawn(TMMGraphicItem* Item) {
        // Clearing first keeps earlier painting out, so the returned calls are this item's alone.
        View.Canvas().ClearCalls();
        Item->Paint();
        return View.Canvas().Calls;
    }
    // The points of the one line the curve draws; none when it draws nothing.
    std::vector<TPoint> Path(TCurve* Curve) {
        const std::vector<TCanvasCall> Calls = Drawn(Curve);
        // A curve in two pieces fails here, and only its first piece would be compared.
        EXPECT_LE(Calls.size(), 1u);
        return Calls.empty() ? std::vector<TPoint>{} : Calls[0].Points;
    }
    // The pixels of the joint in the cached rows From..To.
    std::vector<TPoint> CachedPath(const TJoint* J, int From, int To) const {
        // Cached rows hold the joints in the model's joint order, so the joint's index there picks
        // its entry in each row.
        const int Index = Data->Joints().IndexOf(J);
        std::vector<TPoint> Path;
        for (int K = From; K <= To; ++K)
            Path.push_back(Px(Cache.Row(K).Joints()[Index].X, Cache.Row(K).Joints()[Index].Y));
        return Path;
    }
    static void DrawAllDirectly(bool On) {
        // With this setting on, the curve draws every cached row at once, whatever position the
        // animator has reached, as the growth test shows.
        PreferenceStore().SetValue("Animator", "DirectlyDrawAll", On);
    }
};

TEST_F(TCrvPlnTest, CurveBreaksAtUnsolvablePositionsIntoTwoPieces) {
    // 12 is the lowered B of the rig comment.
    CrankRocker(12);
    Fill();
    // Rows 0, 1 and 17 to 35 solve, that is 0, 10 and 170 to 350 degrees.
    for (int K = 0; K < Positions; ++K)
        EXPECT_EQ(Cache.IsValidPosition(K), K < 2 || K > 16) << K;
    TCurve* Curve = NewCurve(B);

    const std::vector<TCanvasCall> Calls = Drawn(Curve);
    // Rows 35 and 0 both solve, yet they stay in separate pieces: a piece follows row order and
    // does not wrap from the last row to the first.
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].Op, "Polyline");
    EXPECT_EQ(Calls[0].Points, CachedPath(B, 0, 1));
    EXPECT_EQ(Calls[1].Points, CachedPath(B, 17, Positions - 1));
    EXPECT_EQ(Calls[1].Pen.Color, CurveColor);
    // No thickness was set on this curve, and its pen is 1 pixel wide.
    EXPECT_EQ(Calls[1].Pen.Width, 1);
}

TEST_F(TCrvPlnTest, LoneSolvablePositionDrawsNothing) {
    CrankRocker(12);
    // 0 and 180 degrees assemble, 90 degrees does not.
    Drive->SetIntervals(4);
    // Absolute crank turns in radians: rows 0 and 2 solve, 1 and 3 do not, so each solvable row
    // stands between unsolvable ones.
    const double Values[] = {0, Pi / 2, Pi, Pi / 2};
    for (int K = 0; K < 4; ++K)
        Drive->SetValue(K, Values[K]);
    Fill();
    ASSERT_TRUE(Cache.IsValidPosition(2));
    ASSERT_FALSE(Cache.IsValidPosition(3));
    // A piece needs two points to make a line, so isolated rows draw no polyline at all.
    EXPECT_TRUE(Drawn(NewCurve(B)).empty());
}

TEST_F(TCrvPlnTest, CurveGrowsWithTheAnimationUntilAFullRun) {
    CrankRocker();
    Fill();
    TCurve* Curve = NewCurve(B);
    // Off, the curve shows only the rows the current run has passed.
    DrawAllDirectly(false);
    Animator.Play();
    EXPECT_TRUE(Path(Curve).empty()); // position 0 alone is no line
    for (int K = 0; K < 3; ++K)
        Animator.Next();
    // Three steps from position 0 cover rows 0 to 3, four points.
    EXPECT_EQ(Path(Curve), CachedPath(B, 0, 3));
    DrawAllDirectly(true);
    EXPECT_EQ(Path(Curve), CachedPath(B, 0, Positions - 1));

    DrawAllDirectly(false);
    // 33 more steps make 36 in all, which wraps to position 0 and completes the run.
    for (int K = 3; K < Positions; ++K)
        Animator.Next();
    ASSERT_EQ(Animator.ActualGearPosition(), 0);
    ASSERT_TRUE(Animator.FullRunFinished());
    // With the run finished, the whole path stays although the position is back at 0.
    EXPECT_EQ(Path(Curve), CachedPath(B, 0, Positions - 1));
    Animator.Play(); // a new run grows the curve again
    EXPECT_TRUE(Path(Curve).empty());
}

TEST_F(TCrvPlnTest, ItemsDrawNothingWithoutAFilledCacheOrWhenHidden) {
    CrankRocker();
    TCurve* Curve = NewCurve(B);
    TPlane* Plane = NewPlane(A, Crank);
    // Before Fill the cache holds no rows, so neither item has anything to draw.
    EXPECT_TRUE(Drawn(Curve).empty());
    EXPECT_TRUE(Drawn(Plane).empty());
    Fill();
    Curve->SetVisible(false);
    Plane->SetVisible(false);
    EXPECT_TRUE(Drawn(Curve).empty());
    EXPECT_TRUE(Drawn(Plane).empty());
}

TEST_F(TCrvPlnTest, NeverReadsMoreRowsOrIndexesThanTheCacheHolds) {
    CrankRocker();
    Fill();
    TCurve* Curve = NewCurve(B);
    // The model has more positions and a joint and link more than the cache was filled with.
    Drive->SetIntervals(4 * Positions);
    // Both are added after Fill, so their indexes lie past what each cached row holds.
    TJoint* Late = Joint(80, 80);
    TLink* LateLink = Link({B, Late});
    // The curve still stops at the 36 filled rows, not at the 144 intervals the drive now has.
    EXPECT_EQ(Path(Curve).size(), std::size_t{Positions});
    EXPECT_TRUE(Drawn(NewCurve(Late)).empty());
    EXPECT_TRUE(Drawn(NewPlane(B, LateLink)).empty());
    EXPECT_TRUE(Drawn(NewPlane(Late, Rocker)).empty());
}

TEST_F(TCrvPlnTest, PlaneSegmentsStartAtBetaAndTurnWithTheLink) {
    CrankRocker();
    Drive->SetIntervals(2);
    // Row 0 keeps the crank at its starting angle; row 1 turns it by 30 degrees.
    Drive->SetValue(1, Pi / 6); // the crank turned by 30 degrees
    Fill();
    TPlane* Plane = NewPlane(A, Crank);
    Plane->SetLineColor(CurveColor);
    Plane->SetLineThickness(3);
    // A plane that ApplyToPlane has not touched has Beta 45 degrees and length 20, the same as the
    // defaults checked further down.
    ASSERT_DOUBLE_EQ(Plane->Beta(), Pi / 4);
    ASSERT_DOUBLE_EQ(Plane->Length(), 20);

    const std::vector<TCanvasCall> Calls = Drawn(Plane);
    ASSERT_EQ(Calls.size(), 2u);
    // Each segment starts at Beta and turns with the crank: 45 in row 0, and 45 + 30 = 75 in row
    // 1.
    const double Degrees[] = {45, 75};
    for (int K = 0; K < 2; ++K) {
        SCOPED_TRACE(K);
        const TMMPoint P = Cache.Row(K).Joints()[Data->Joints().IndexOf(A)];
        const double Angle = Degrees[K] * Pi / 180;
        EXPECT_EQ(Calls[K].Op, "Line");
        // A Line from the joint's cached point to the point 20 away at that angle.
        EXPECT_EQ(Calls[K].Points,
                  (std::vector<TPoint>{
                      Px(P.X, P.Y), Px(P.X + 20 * std::cos(Angle), P.Y + 20 * std::sin(Angle))}));
        EXPECT_EQ(Calls[K].Pen.Color, CurveColor);
        EXPECT_EQ(Calls[K].Pen.Width, 3);
    }
}

TEST_F(TCrvPlnTest, PlaneSkipsUnsolvablePositions) {
    CrankRocker(12);
    Fill();
    // Rows 0 and 1 plus rows 17 to 35 solve: 2 + 19 = 21 segments, one Line for each solvable row.
    EXPECT_EQ(Drawn(NewPlane(B, Coupler)).size(), std::size_t{2 + Positions - 17});
}

TEST_F(TCrvPlnTest, CurveOrphansGoAndDrawNothingBefore) {
    CrankRocker();
    TCurve* OfA = NewCurve(A);
    TCurve* OfB = NewCurve(B);
    // The curve on B lets go of it at once, before RemoveOrphans ever runs.
    D().DeleteJoint(B);
    EXPECT_EQ(OfB->Joint(), nullptr); // let go of when the joint was freed
    Fill();
    EXPECT_TRUE(Drawn(OfB).empty());
    EXPECT_FALSE(Drawn(OfA).empty());

    // Only the item without a joint goes; the other stays in the list and on the surface.
    Curves.RemoveOrphans();
    ASSERT_EQ(Curves.Count(), 1);
    EXPECT_EQ(Curves.GetItem(0), OfA);
    EXPECT_TRUE(Curves.HasCurve(A));
    EXPECT_GE(Surface().GraphicItems().IndexOf(OfA), 0);
}

TEST_F(TCrvPlnTest, PlaneOrphansGoWithTheirLinkOrJoint) {
    CrankRocker();
    TPlane* OnCrank = NewPlane(A, Crank);
    NewPlane(B, Coupler);
    TPlane* OnRocker = NewPlane(B, Rocker);
    NewPlane(Joint(70, 70), Rocker); // a joint on no link: the sweep of loose joints takes it
    // With the coupler gone, B remains on the rocker, so only the plane on the coupler and the
    // plane on the swept loose joint become orphans.
    D().DeleteLink(Coupler, true);
    D().RemoveLooseJoints();
    ASSERT_TRUE(D().Joints().Contains(B));

    // The remaining planes keep their relative order.
    Planes.RemoveOrphans();
    ASSERT_EQ(Planes.Count(), 2);
    EXPECT_EQ(Planes.GetItem(0), OnCrank);
    EXPECT_EQ(Planes.GetItem(1), OnRocker);
    // Find matches the joint and the link together.
    EXPECT_EQ(Planes.Find(B, Rocker), OnRocker);
    EXPECT_EQ(Planes.Find(B, Coupler), nullptr);
}

TEST_F(TCrvPlnTest, ListsFindAndRemoveTheFirstItemOfAJoint) {
    CrankRocker();
    TPlane* First = NewPlane(B, Coupler);
    TPlane* Second = NewPlane(B, Rocker);
    NewCurve(B);
    // Counted with all three items on the surface.
    const int Registered = Surface().GraphicItems().Count();
    // Of the two planes on B, the one added first is found.
    EXPECT_EQ(Planes.FindByJoint(B), First);
    EXPECT_FALSE(Planes.HasPlane(A));
    EXPECT_EQ(Curves.FindByJoint(A), nullptr);

    // Removes only that first plane on B.
    Planes.RemovePlane(B);
    ASSERT_EQ(Planes.Count(), 1);
    EXPECT_EQ(Planes.GetItem(0), Second);
    Planes.RemovePlane(A); // none: nothing happens
    EXPECT_EQ(Planes.Count(), 1);
    Curves.RemoveCurve(B);
    EXPECT_FALSE(Curves.HasCurve(B));
    // The removed plane and the removed curve have both left the surface.
    EXPECT_EQ(Surface().GraphicItems().Count(), Registered - 2); // freed items leave the surface
    Planes.Clear();
    EXPECT_EQ(Planes.Count(), 0);
}

TEST_F(TCrvPlnTest, NewItemsTakeTheDefaultSettings) {
    CrankRocker();
    Fill();
    TPlane Plane(D(), Cache, Animator);
    TCurve Curve(D(), Cache, Animator);
    // These copy the current settings into the items; nothing else sets them before the checks.
    ApplyToPlane(Plane);
    ApplyToCurve(Curve);
    // Order 71 against the plane's 70 decides the paint order checked below.
    EXPECT_EQ(Curve.Order(), 71);
    EXPECT_EQ(Curve.LineColor(), clRed);
    EXPECT_EQ(Curve.LineThickness(), 1);
    EXPECT_EQ(Plane.Order(), 70);
    EXPECT_DOUBLE_EQ(Plane.Length(), 20);
    EXPECT_EQ(Plane.LineThickness(), 1);
    EXPECT_EQ(Plane.LineColor(), clBlue);
    EXPECT_DOUBLE_EQ(Plane.Beta(), Pi / 4);

    // Registered in the opposite order, the curve still paints over the plane positions.
    Curve.SetJoint(B);
    Plane.SetJoint(B);
    Plane.SetLink(Rocker);
    Curve.SetMMSurface(&Surface());
    Plane.SetMMSurface(&Surface());
    View.Canvas().ClearCalls();
    Surface().Repaint(false);
    const std::vector<TCanvasCall> Calls = View.Canvas().Calls;
    // -1 means not found; the last blue Line stands for the plane's final segment and the red
    // Polyline for the curve.
    int LastPlaneLine = -1, CurveLine = -1;
    for (int I = 0; I < static_cast<int>(Calls.size()); ++I) {
        if (Calls[I].Op == "Line" && Calls[I].Pen.Color == clBlue)
            LastPlaneLine = I;
        if (Calls[I].Op == "Polyline" && Calls[I].Pen.Color == clRed)
            CurveLine = I;
    }
    ASSERT_GE(LastPlaneLine, 0);
    EXPECT_GT(CurveLine, LastPlaneLine);
}

TEST_F(TCrvPlnTest, ChangedSettingsReachOnlyItemsAppliedAfterwards) {
    CrankRocker();
    TPlane Before(D(), Cache, Animator);
    ApplyToPlane(Before);
    TCustomXMLPreferences& P = PreferenceStore();
    // Order values sit in the Order section under the item kind's name; the other settings sit in
    // a section named after the kind.
    P.SetValue("Order", "Curves", 5);
    P.SetValue("Curves", "LineColor", 0x123456);
    P.SetValue("Curves", "LineThickness", 4);
    P.SetValue("Order", "Planes", 6);
    P.SetValue("Planes", "Length", 12.5);
    P.SetValue("Planes", "LineThickness", 3);
    P.SetValue("Planes", "LineColor", 0x654321);
    P.SetValue("Planes", "Beta", 1.25);

    TCurve Curve(D(), Cache, Animator);
    TPlane Plane(D(), Cache, Animator);
    ApplyToCurve(Curve);
    ApplyToPlane(Plane);
    EXPECT_EQ(Curve.Order(), 5);
    EXPECT_EQ(Curve.LineColor(), 0x123456u);
    EXPECT_EQ(Curve.LineThickness(), 4);
    EXPECT_EQ(Plane.Order(), 6);
    EXPECT_DOUBLE_EQ(Plane.Length(), 12.5);
    EXPECT_EQ(Plane.LineThickness(), 3);
    EXPECT_EQ(Plane.LineColor(), 0x654321u);
    EXPECT_DOUBLE_EQ(Plane.Beta(), 1.25);
    // Applied before the change, this plane keeps the default Beta: the settings are read when
    // they are applied, and later changes do not reach it.
    EXPECT_DOUBLE_EQ(Before.Beta(), Pi / 4);
}

} // namespace

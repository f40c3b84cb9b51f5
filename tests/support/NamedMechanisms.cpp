/*
 * Builds the named test mechanisms from joints placed by coordinates, links listing the joints
 * they hold, and rotary drives, all made through a TMechanismBuilder. When the builder cannot make
 * a drive, builders that return a struct leave Drive null, and those that return bool report
 * false. TurnOnce fills a drive's values for one turn. The chain and unit builders reach it
 * through a helper that skips a missing drive. The serpentine layouts derive row and column from
 * the running index, so neighbouring joints stay close on the page.
 */
#include "support/NamedMechanisms.h"

#include <cmath>
#include <numbers>
#include <vector>

TCrankRocker BuildCrankRocker(TMechanismBuilder& Build, TJoint* B0,
                              std::optional<double> CrankDegrees) {
    TCrankRocker M;
    M.A0 = Build.FrameJoint(0, 0);
    if (CrankDegrees) {
        // Degrees are turned into radians so the crank stays 10 long at any angle; 90 gives very
        // nearly (0, 10), the upright default.
        const double Angle = *CrankDegrees * std::numbers::pi / 180;
        M.A = Build.Joint(10 * std::cos(Angle), 10 * std::sin(Angle));
    } else {
        M.A = Build.Joint(0, 10);
    }
    M.Crank = Build.Link({M.A0, M.A});
    // A given B0 is used as it is, so the rocker can hang on a joint that belongs to another link.
    M.B0 = B0 ? B0 : Build.FrameJoint(45, 0);
    M.B = Build.Joint(24, 28);
    M.Coupler = Build.Link({M.A, M.B});
    M.Rocker = Build.Link({M.B0, M.B});
    M.Drive = Build.RotaryDrive(M.A0);
    return M;
}

TSixBar BuildSixBar(TMechanismBuilder& Build, TJoint* B0) {
    TSixBar M;
    M.Knee = Build.Joint(35, 60);
    // Assigning through the base reference copies only the crank-rocker members, so Knee, made
    // before them, stays in place.
    static_cast<TCrankRocker&>(M) = BuildCrankRocker(Build, B0);
    M.C = Build.Joint(10, 45);
    // C joins the existing coupler, making it the plate A-B-C. E joins the rocker the same way.
    M.Coupler->AddJoint(M.C);
    M.E = Build.Joint(55, 30);
    M.Rocker->AddJoint(M.E);
    Build.Link({M.C, M.Knee});
    Build.Link({M.Knee, M.E});
    return M;
}

TWindowFourBar BuildWindowFourBar(TMechanismBuilder& Build) {
    TWindowFourBar M;
    M.A = Build.FrameJoint(0, 0);
    M.D = Build.FrameJoint(60, 0);
    M.B = Build.Joint(0, 20);
    M.C = Build.Joint(60, 40);
    M.Crank = Build.Link({M.A, M.B});
    M.Coupler = Build.Link({M.B, M.C});
    M.Rocker = Build.Link({M.D, M.C});
    M.Drive = Build.RotaryDrive(M.A);
    // Sets values 0 to 36 at pi/18 apart: 0, 10 degrees and so on, with value 36 the full turn of
    // 2 pi.
    if (M.Drive)
        for (int I = 0; I <= 36; ++I)
            M.Drive->SetValue(I, I * std::numbers::pi / 18);
    return M;
}

// With Positions 4 and BackToStart, entries 0 to 4 get 0, pi/2, pi, 3pi/2 and 2pi. Without it,
// only entries 0 to 3 are set.
void TurnOnce(TDrive& Drive, int Positions, bool BackToStart) {
    Drive.SetIntervals(Positions);
    const int Last = BackToStart ? Positions : Positions - 1;
    for (int I = 0; I <= Last; ++I)
        Drive.SetValue(I, I * 2 * std::numbers::pi / Positions);
}

namespace {

// Turns a drive once round when it could be made; false when it could not.
bool TurnOnceIfMade(TDrive* Drive, int Positions) {
    if (Drive)
        TurnOnce(*Drive, Positions, true);
    return Drive != nullptr;
}

} // namespace

bool BuildDrivenUnits(TMechanismBuilder& Build, int Units, int Positions) {
    bool Whole = true;
    for (int U = 0; U < Units; ++U) {
        const double X = 100.0 * U;
        TJoint* A0 = Build.FrameJoint(X, 0);
        TJoint* A = Build.Joint(X + 0.5, 10.25);
        TJoint* B = Build.Joint(X + 40.125, 30.5);
        TJoint* C = Build.Joint(X + 20.75, 45.375);
        TJoint* B0 = Build.FrameJoint(X + 50, 0);
        Build.Link({A0, A});
        Build.Link({A, B, C});
        Build.Link({B0, B});
        Build.Link({C, B0});
        // The drive is made and turned before Whole is tested, so a failed unit does not stop the
        // later units' drives from being made and turned.
        Whole = TurnOnceIfMade(Build.RotaryDrive(A0), Positions) && Whole;
    }
    return Whole;
}

namespace {

void ShowLabels(TJoint* J, bool Labels) {
    J->SetShowID(Labels);
    J->SetShowMPol(Labels);
}

} // namespace

void BuildSnakeChain(TMechanismBuilder& Build, bool Labels) {
    constexpr int Joints = 500;
    constexpr int Columns = 25;
    TJoint* Previous = nullptr;
    for (int I = 0; I < Joints; ++I) {
        const int Row = I / Columns;
        // Even rows run left to right and odd ones right to left. With 25 columns, joint 25 gets
        // column 24 in row 1, straight below joint 24. The 20 rows run from y 1040 down to 61.5.
        const int Column = Row % 2 == 0 ? I % Columns : Columns - 1 - I % Columns;
        const double X = 40 + Column * 74.5, Y = 1040 - Row * 51.5;
        // Only the first and the last joint, 0 and 499, are frame joints.
        TJoint* J = I == 0 || I == Joints - 1 ? Build.FrameJoint(X, Y) : Build.Joint(X, Y);
        ShowLabels(J, Labels);
        if (Previous)
            Build.Link({Previous, J})->SetShowID(Labels);
        Previous = J;
    }
}

bool BuildGroupChain(TMechanismBuilder& Build, int Joints) {
    // Each group adds two joints to the crank's two, so Joints 10 gives 4 groups and an odd count
    // rounds down. Index 0 of Frame stays unused.
    const int Groups = (Joints - 2) / 2;
    std::vector<TJoint*> Moving(Groups + 1), Frame(Groups + 1);
    for (int G = Groups; G >= 1; --G) {
        Moving[G] = Build.Joint(10.0 * G, 20);
        Frame[G] = Build.FrameJoint(10.0 * G + 3, 0);
    }
    Moving[0] = Build.Joint(0, 20);
    TJoint* A0 = Build.FrameJoint(0, 0);
    Build.Link({A0, Moving[0]});
    for (int G = 1; G <= Groups; ++G) {
        Build.Link({Moving[G - 1], Moving[G]});
        Build.Link({Frame[G], Moving[G]});
    }
    return TurnOnceIfMade(Build.RotaryDrive(A0), 360);
}

bool BuildLoopChain(TMechanismBuilder& Build) {
    constexpr int Loops = 250;
    constexpr double Frame = 7, Crank = 21, Coupler = 28, Y = 540;
    TJoint* Pivot = Build.FrameJoint(80, Y);
    TJoint* End = Build.Joint(80, Y + Crank);
    ShowLabels(Pivot, true);
    ShowLabels(End, true);
    Build.Link({Pivot, End})->SetShowID(true);
    for (int K = 1; K <= Loops; ++K) {
        const double PX = 80 + Frame * K;
        // The crossing of the circles about the driving end and the new pivot, above the line
        // between them.
        const double DX = PX - End->X(), DY = Y - End->Y();
        const double D = std::hypot(DX, DY);
        // Along is the distance from End to the foot of the common chord, and Up is half the
        // chord. In the first loop End is (80, 561) and the pivot (87, 540), so D is about 22.14,
        // Along 18.82 and Up 20.74. Next lands near (66.3, 536.6), 28 from End and 21 from the
        // pivot.
        const double Along = (Coupler * Coupler - Crank * Crank + D * D) / (2 * D);
        const double Up = std::sqrt(Coupler * Coupler - Along * Along);
        TJoint* Next = Build.Joint(End->X() + (Along * DX + Up * DY) / D,
                                   End->Y() + (Along * DY - Up * DX) / D);
        TJoint* Point = Build.Joint((End->X() + Next->X()) / 2, (End->Y() + Next->Y()) / 2 + 15);
        TJoint* NewPivot = Build.FrameJoint(PX, Y);
        for (TJoint* J : {Next, Point, NewPivot})
            ShowLabels(J, true);
        Build.Link({End, Next, Point})->SetShowID(true);
        Build.Link({NewPivot, Next})->SetShowID(true);
        // The rocker's moving end becomes the driving end of the next loop.
        End = Next;
    }
    return TurnOnceIfMade(Build.RotaryDrive(Pivot), 359);
}

TParallelogramLadder BuildParallelogramLadder(TMechanismBuilder& Build, int Parallelograms,
                                              bool Labels) {
    constexpr int Columns = 100;
    constexpr double Crank = 6;
    TParallelogramLadder M;
    // Parallelograms + 1 rungs give as many cranks and one coupler fewer; for example, 3
    // parallelograms make 4 frame joints, 4 cranks and 3 couplers.
    for (int I = 0; I <= Parallelograms; ++I) {
        const int Row = I / Columns;
        const int Column = Row % 2 == 0 ? I % Columns : Columns - 1 - I % Columns;
        // The end rung stands apart, so that a drop of its joint meets no other.
        const double Apart = I == Parallelograms ? 120 : 0;
        const double X = 40 + Column * 18.25, Y = 1040 - Row * 20.25 - Apart;
        TJoint* F = Build.FrameJoint(X, Y);
        TJoint* J = Build.Joint(X + Crank, Y - Crank);
        for (TJoint* Each : {F, J})
            ShowLabels(Each, Labels);
        M.Cranks.push_back(Build.Link({F, J}));
        M.Cranks.back()->SetShowID(Labels);
        // A coupler joins each moving joint to the one before it, from the second rung on.
        if (!M.Moving.empty()) {
            M.Couplers.push_back(Build.Link({M.Moving.back(), J}));
            M.Couplers.back()->SetShowID(Labels);
        }
        M.Frame.push_back(F);
        M.Moving.push_back(J);
    }
    M.Drive = Build.RotaryDrive(M.Frame.front());
    // The result is dropped; a missing drive shows as a null Drive.
    TurnOnceIfMade(M.Drive, 360);
    return M;
}

bool BuildCrankFan(TMechanismBuilder& Build, int Cranks) {
    TJoint* A0 = Build.FrameJoint(0, 0);
    TJoint* A = Build.Joint(10, 0);
    // Each of the Cranks links joins the same two joints.
    for (int I = 0; I < Cranks; ++I)
        Build.Link({A0, A});
    return Build.RotaryDrive(A0) != nullptr;
}

bool BuildLinkMesh(TMechanismBuilder& Build, int Links, int Joints) {
    std::vector<TJoint*> Points;
    for (int I = 0; I < Joints; ++I) {
        const double Angle = 2 * std::numbers::pi * I / Joints;
        // The first joint is the frame joint at angle 0, so all joints lie on the circle.
        Points.push_back(I == 0 ? Build.FrameJoint(100, 0)
                                : Build.Joint(100 * std::cos(Angle), 100 * std::sin(Angle)));
    }
    for (int L = 0; L < Links; ++L) {
        TLink* Link = Build.Link({Points[0], Points[1]});
        for (int I = 2; I < Joints; ++I)
            Link->AddJoint(Points[static_cast<std::size_t>(I)]);
    }
    return Build.RotaryDrive(Points[0]) != nullptr;
}

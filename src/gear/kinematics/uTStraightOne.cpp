/*
 * Builds lines from fixed or moving point sources; FixedPoint captures its point by value, so a
 * line made from plain points never moves. Parallel sets up a frame on the current P1 and P2, then
 * maps local x 0 and local x equal to the line's length, both at local y Offset, back to world
 * points.
 */
#include "gear/kinematics/uTStraightOne.h"

#include "gear/kinematics/uTCoordSystem.h"

#include <cassert>
#include <cmath>
#include <utility>

TPointSource FixedPoint(TMMPoint P) {
    return [P] { return P; };
}

TStraightOne::TStraightOne(TMMPoint P1, TMMPoint P2) : FP1(FixedPoint(P1)), FP2(FixedPoint(P2)) {}

TStraightOne::TStraightOne(TPointSource P1, TPointSource P2)
    : FP1(std::move(P1)), FP2(std::move(P2)) {
    assert(FP1 && FP2);
}

TStraightOne TStraightOne::Parallel(long double Offset) const {
    const TMMPoint A = P1();
    const TMMPoint B = P2();
    // When P1 and P2 coincide the length is 0, so both new points land on the same spot, Offset
    // away along the frame's local y.
    const TCoordSystem Frame(A, B);
    const double DX = B.X - A.X;
    const double DY = B.Y - A.Y;
    const long double Length = std::sqrt(DX * DX + DY * DY);
    const TMMPoint First{static_cast<double>(Frame.ToGlobalX(0, Offset)),
                         static_cast<double>(Frame.ToGlobalY(0, Offset))};
    const TMMPoint Second{static_cast<double>(Frame.ToGlobalX(Length, Offset)),
                          static_cast<double>(Frame.ToGlobalY(Length, Offset))};
    return TStraightOne(First, Second);
}

/*
 * Converts points between world coordinates and a frame whose origin is P1 and whose x axis points
 * at P2. The constructor stores the cosine and sine of that direction once, and the four
 * conversions are two inverse pairs built from them.
 */
#include "gear/kinematics/uTCoordSystem.h"

#include "gear/kinematics/uTCircle.h"

#include <cmath>

TCoordSystem::TCoordSystem(TMMPoint P1, TMMPoint P2) : FOrigin(P1) {
    const long double A = TCircle::Angle(static_cast<long double>(P2.Y) - P1.Y,
                                         static_cast<long double>(P2.X) - P1.X);
    FCosA = std::cos(A);
    FSinA = std::sin(A);
}

long double TCoordSystem::ToLocalX(long double X, long double Y) const {
    return (X - FOrigin.X) * FCosA + (Y - FOrigin.Y) * FSinA;
}

long double TCoordSystem::ToLocalY(long double X, long double Y) const {
    // Example: with the origin at (0, 0) and P2 straight above it (cos 0, sin 1), world point (0,
    // 1) maps to local (1, 0).
    return (Y - FOrigin.Y) * FCosA - (X - FOrigin.X) * FSinA;
}

long double TCoordSystem::ToGlobalX(long double LocalX, long double LocalY) const {
    return LocalX * FCosA - LocalY * FSinA + FOrigin.X;
}

long double TCoordSystem::ToGlobalY(long double LocalX, long double LocalY) const {
    return LocalX * FSinA + LocalY * FCosA + FOrigin.Y;
}

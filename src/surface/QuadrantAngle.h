// The quadrant arctangent on its own, without the drawing primitives beside it in UtilLib.h, for
// the kinematics, which draw nothing.
#pragma once

#include <cmath>
#include <numbers>

// Direction of the vector (X, Y) in [0, 2 pi), in the precision of T; y comes first. The zero
// vector gives pi / 2. A quadrant arctangent rather than atan2: the solvers were tuned on its last
// bits. Comparisons with zero are exact.
template <class T> T QuadrantAngle(T Y, T X) {
    constexpr T Pi = std::numbers::pi_v<T>;
    if (X == 0)
        return Y >= 0 ? Pi / 2 : 3 * Pi / 2;
    if (Y == 0)
        return X > 0 ? T(0) : Pi;
    const T Tan = std::atan(std::fabs(Y / X));
    if (X > 0)
        return Y > 0 ? Tan : 2 * Pi - Tan;
    return Y > 0 ? Pi - Tan : Pi + Tan;
}

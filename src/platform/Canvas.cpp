/*
 * Records where a watched canvas's drawing calls reach and decides whether each call draws.
 */
#include "platform/Canvas.h"

#include <algorithm>

namespace {
// Strict comparisons: boxes that only share an edge do not meet.
bool Meet(const TRect& A, const TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
} // namespace

bool TCanvasWatch::Take(const TRect& Box) {
    // An empty or inverted box neither widens Reach nor is tested against Areas; it draws unless
    // the watch is measuring.
    if (Box.Right <= Box.Left || Box.Bottom <= Box.Top)
        return !Measuring;
    if (!Reached)
        Reach = Box;
    else
        Reach = Rect(std::min(Reach.Left, Box.Left), std::min(Reach.Top, Box.Top),
                     std::max(Reach.Right, Box.Right), std::max(Reach.Bottom, Box.Bottom));
    Reached = true;
    if (Measuring)
        return false;
    return Areas.empty() ||
           std::any_of(Areas.begin(), Areas.end(), [&](const TRect& A) { return Meet(A, Box); });
}

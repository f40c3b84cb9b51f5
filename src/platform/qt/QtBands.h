// Drawing spread over threads: the picture's device rows cut into bands, each written by a
// thread of its own, so that no two threads write the same pixel and every pixel gets its
// writes in the order they were asked for.
#pragma once

#include <functional>

namespace QtBands {

// How many bands a picture's drawing is cut into: one a processor this process may run on, at
// most eight.
int Count();
// Calls Do(0) to Do(Count - 1) at once, each on a thread of its own (the caller's among them),
// and returns when all have returned. Do must not throw.
void Run(int Count, const std::function<void(int)>& Do);

} // namespace QtBands

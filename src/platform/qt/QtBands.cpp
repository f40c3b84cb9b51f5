#include "platform/qt/QtBands.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace QtBands {

namespace {

constexpr int MaxBands = 8;

// A pool of its own: threads of the global one may be busy with anything, and a band that waits
// for them holds up the picture. Never freed, its threads wait for the next picture.
QThreadPool& Pool() {
    static QThreadPool* P = [] {
        auto* Made = new QThreadPool;
        Made->setMaxThreadCount(MaxBands - 1);
        Made->setExpiryTimeout(-1);
        return Made;
    }();
    return *P;
}

} // namespace

int Count() {
    static const int Processors = std::clamp(QThread::idealThreadCount(), 1, MaxBands);
    return Processors;
}

void Run(int Count, const std::function<void(int)>& Do) {
    std::mutex Lock;
    std::condition_variable AllDone;
    int Left = Count - 1;
    for (int Band = 1; Band < Count; ++Band)
        Pool().start([&, Band] {
            Do(Band);
            // Told while locked: the caller cannot go on, and take all this with it, before the
            // lock is free.
            const std::lock_guard<std::mutex> Held(Lock);
            if (--Left == 0)
                AllDone.notify_one();
        });
    Do(0);
    std::unique_lock<std::mutex> Held(Lock);
    AllDone.wait(Held, [&Left] { return Left == 0; });
}

} // namespace QtBands

#include "platform/qt/QtPendingDrawing.h"

#include <utility>

namespace {

// A copy that overwrites every pixel it may touch: an opaque label, or a shape's opaque runs.
// Shapes with partly transparent pixels blend, which depends on what lies beneath.
bool Overwrites(const TQtPendingDrawing::TStep& S) {
    return !S.Call && (!S.Shape || S.Shape->Runs);
}

} // namespace

void TQtPendingDrawing::Replay(QSize Picture, const std::function<void(const TStep&)>& Do) {
    // A replay within a replay finds nothing to do, and leaves the runs shown alone.
    if (FSteps.empty())
        return;
    // Taken out first: a step may end up here again, which then finds nothing to do.
    std::vector<TStep> Steps;
    Steps.swap(FSteps);
    std::vector<char> Skip;
    Skip.swap(FSkip);
    Skip.assign(Steps.size(), 0);
    FindShown(Picture, Steps, Skip);
    for (std::size_t I = 0; I < Steps.size(); ++I)
        if (!Skip[I])
            Do(Steps[I]);
    Steps.clear();
    if (FSteps.empty()) {
        FSteps.swap(Steps);
        FSkip.swap(Skip);
    }
}

void TQtPendingDrawing::FindShown(QSize Picture, std::vector<TStep>& Steps,
                                  std::vector<char>& Skip) {
    // Copies that cover the picture less than twice over are cheaper to write whole than to
    // sort out.
    long long Copied = 0;
    for (const TStep& S : Steps)
        if (Overwrites(S))
            Copied += static_cast<long long>(S.Box.width()) * S.Box.height();
    if (Copied < MinOverdraw * static_cast<long long>(Picture.width()) * Picture.height())
        return;
    FCoverage.Start(Picture);
    FShown.clear();
    FShownOf.assign(Steps.size(), {0, 0});
    for (std::size_t I = Steps.size(); I-- > 0;) {
        const TStep& S = Steps[I];
        if (!Overwrites(S))
            continue;
        const std::size_t First = FShown.size();
        const QPoint Origin = S.Box.topLeft();
        int Pixels = 0;
        int Shown = 0;
        if (S.Shape) {
            for (const QtPixelWrites::TRun& R : *S.Shape->Runs) {
                Pixels += R.Length;
                Shown +=
                    FCoverage.Take(Origin, Origin.y() + R.Y, Origin.x() + R.X, R.Length, FShown);
            }
        } else {
            Pixels = S.Box.width() * S.Box.height();
            Shown = FCoverage.TakeBox(S.Box, FShown);
        }
        if (Shown == 0)
            Skip[I] = 1; // covered, or outside the picture
        if (Shown == 0 || Shown == Pixels)
            FShown.resize(First);
        else
            FShownOf[I] = {First, FShown.size() - First};
    }
    // Only now that the runs have their room for good.
    for (std::size_t I = 0; I < Steps.size(); ++I)
        if (FShownOf[I].second > 0)
            Steps[I].Shown = std::span(FShown).subspan(FShownOf[I].first, FShownOf[I].second);
}

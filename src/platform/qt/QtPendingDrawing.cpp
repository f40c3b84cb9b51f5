#include "platform/qt/QtPendingDrawing.h"

#include "platform/qt/QtBands.h"

#include <algorithm>
#include <utility>

namespace {

// A copy that overwrites every pixel it may touch: an opaque label, or a shape's opaque runs.
// Shapes with partly transparent pixels blend, which depends on what lies beneath.
bool Overwrites(const TQtPendingDrawing::TStep& S) {
    return !S.Call && !S.FillColour && (!S.Shape || S.Shape->Runs);
}

// Whether a band may write the step: a fill, or a copy of pixels within the picture.
bool Banded(const TQtPendingDrawing::TStep& S, const QRect& Picture) {
    return S.FillColour || (Overwrites(S) && Picture.contains(S.Box));
}

} // namespace

TQtPendingDrawing::TStep TQtPendingDrawing::Drawing(std::function<void()> Call) {
    TStep Step;
    Step.Call = std::move(Call);
    return Step;
}

TQtPendingDrawing::TStep TQtPendingDrawing::Copy(std::shared_ptr<const TQtLabelPixels> Label,
                                                 QRect Box, QRect Ink) {
    TStep Step;
    Step.Label = std::move(Label);
    Step.Box = Box;
    Step.Ink = Ink;
    return Step;
}

TQtPendingDrawing::TStep
TQtPendingDrawing::Copy(std::shared_ptr<const TQtEllipseCache::TShape> Shape, QRect Box,
                        QRect Ink) {
    TStep Step;
    Step.Shape = std::move(Shape);
    Step.Box = Box;
    Step.Ink = Ink;
    return Step;
}

void TQtPendingDrawing::AddFills(QRgb Colour, const QRect& Ink) {
    TStep Step;
    Step.Ink = Ink;
    Step.FillColour = Colour;
    Step.Fills = {FFillsTaken, FFills.size() - FFillsTaken};
    FFillsTaken = FFills.size();
    Add(std::move(Step));
}

std::span<const QRect> TQtPendingDrawing::FillsOf(const TStep& Step) const {
    return std::span(FFills).subspan(Step.Fills.first, Step.Fills.second);
}

std::span<const QtPixelWrites::TRun> TQtPendingDrawing::TShown::Shown(std::size_t Step) const {
    if (Of.empty() || Of[Step].second == 0)
        return {};
    return std::span(Runs).subspan(Of[Step].first, Of[Step].second);
}

void TQtPendingDrawing::Replay(QSize Picture, const TDo& Do) {
    // A replay within a replay finds nothing to do, and leaves the runs shown alone.
    if (FSteps.empty())
        return;
    // Taken out first: a step may end up here again, which then finds nothing to do.
    std::vector<TStep> Steps;
    Steps.swap(FSteps);
    std::vector<TShown> Shown;
    Shown.swap(FShown);
    Shown.resize(1);
    TShown& All = Shown.front();
    All.Skip.assign(Steps.size(), 0);
    All.Of.clear();
    if (Crowded(Picture, Steps)) {
        FindShown(Picture, 0, Picture.height() - 1, Steps, All);
        for (std::size_t I = 0; I < Steps.size(); ++I)
            Steps[I].Shown = All.Shown(I);
    }
    for (std::size_t I = 0; I < Steps.size(); ++I)
        if (!All.Skip[I])
            Do(Steps[I]);
    GiveBack(Steps, Shown);
}

void TQtPendingDrawing::Replay(QSize Picture, const TDo& Do, const QtPixelWrites::TBand& Whole,
                               const std::function<void(const QRect&)>& Inked) {
    const int Count = QtBands::Count();
    if (Count < 2 || Picture.height() < 2 * Count || Written(FSteps) < MinBandedPixels) {
        Replay(Picture, Do);
        return;
    }
    const QRect Area(QPoint(0, 0), Picture);
    std::vector<char> InBands(FSteps.size());
    std::size_t Alone = 0;
    for (std::size_t I = 0; I < FSteps.size(); ++I) {
        InBands[I] = Banded(FSteps[I], Area);
        Alone += !InBands[I];
    }
    // Each step done alone makes all bands wait: with many, one thread does better.
    if (Alone > MaxAloneSteps) {
        Replay(Picture, Do);
        return;
    }
    std::vector<TStep> Steps;
    Steps.swap(FSteps);
    std::vector<TShown> Shown;
    Shown.swap(FShown);
    Shown.resize(static_cast<std::size_t>(Count));
    const bool Sorted = Crowded(Picture, Steps);
    const auto BandOf = [&](int Band) {
        QtPixelWrites::TBand B = Whole;
        B.Top = Picture.height() * Band / Count;
        B.Bottom = Picture.height() * (Band + 1) / Count - 1;
        return B;
    };
    // The steps a band may write run on together; each other step waits for all before it.
    // Each band finds what shows of the copies in its rows before it writes the first.
    bool Found = false;
    for (std::size_t First = 0; First < Steps.size();) {
        if (!InBands[First]) {
            Do(Steps[First++]);
            continue;
        }
        std::size_t End = First;
        for (; End < Steps.size() && InBands[End]; ++End)
            Inked(Steps[End].Ink);
        QtBands::Run(Count, [&](int Band) {
            const QtPixelWrites::TBand Rows = BandOf(Band);
            TShown& Own = Shown[static_cast<std::size_t>(Band)];
            if (!Found) {
                Own.Skip.assign(Steps.size(), 0);
                Own.Of.clear();
                if (Sorted)
                    FindShown(Picture, Rows.Top, Rows.Bottom, Steps, Own);
            }
            for (std::size_t I = First; I < End; ++I)
                if (!Own.Skip[I])
                    Write(Rows, Steps[I], Own.Shown(I));
        });
        Found = true;
        First = End;
    }
    GiveBack(Steps, Shown);
}

void TQtPendingDrawing::GiveBack(std::vector<TStep>& Steps, std::vector<TShown>& Shown) {
    Steps.clear();
    FFills.clear();
    FFillsTaken = 0;
    // Unless a step queued more meanwhile, the next replay reuses their room.
    if (FSteps.empty()) {
        FSteps.swap(Steps);
        FShown.swap(Shown);
    }
}

void TQtPendingDrawing::Write(const QtPixelWrites::TBand& Band, const TStep& Step,
                              std::span<const QtPixelWrites::TRun> Shown) const {
    const QPoint At = Step.Box.topLeft();
    if (Step.FillColour) {
        for (const QRect& Area : FillsOf(Step))
            QtPixelWrites::Fill(Band, Area, *Step.FillColour);
    } else if (Step.Shape) {
        QtPixelWrites::CopyRuns(Band, At, Step.Shape->Image,
                                Shown.empty() ? *Step.Shape->Runs : Shown);
    } else if (Shown.empty()) {
        Step.Label->CopyAll(Band, At);
    } else {
        Step.Label->CopyRuns(Band, At, Shown);
    }
}

long long TQtPendingDrawing::Written(const std::vector<TStep>& Steps) const {
    long long Pixels = 0;
    for (const TStep& S : Steps)
        if (S.FillColour)
            for (const QRect& Area : FillsOf(S))
                Pixels += static_cast<long long>(Area.width()) * Area.height();
        else if (!S.Call)
            Pixels += static_cast<long long>(S.Box.width()) * S.Box.height();
    return Pixels;
}

bool TQtPendingDrawing::Crowded(QSize Picture, const std::vector<TStep>& Steps) {
    // Copies that cover the picture less than twice over are cheaper to write whole than to
    // sort out.
    long long Copied = 0;
    for (const TStep& S : Steps)
        if (Overwrites(S))
            Copied += static_cast<long long>(S.Box.width()) * S.Box.height();
    return Copied >= MinOverdraw * static_cast<long long>(Picture.width()) * Picture.height();
}

void TQtPendingDrawing::FindShown(QSize Picture, int Top, int Bottom,
                                  const std::vector<TStep>& Steps, TShown& Into) {
    Into.Coverage.Start(Picture, Top, Bottom);
    Into.Runs.clear();
    Into.Of.assign(Steps.size(), {0, 0});
    for (std::size_t I = Steps.size(); I-- > 0;) {
        const TStep& S = Steps[I];
        if (!Overwrites(S))
            continue;
        const std::size_t First = Into.Runs.size();
        const QPoint Origin = S.Box.topLeft();
        int Pixels = 0;
        int Shown = 0;
        if (S.Shape) {
            for (const QtPixelWrites::TRun& R : *S.Shape->Runs) {
                Pixels += R.Length;
                Shown += Into.Coverage.Take(Origin, Origin.y() + R.Y, Origin.x() + R.X, R.Length,
                                            Into.Runs);
            }
        } else {
            Pixels = S.Box.width() * S.Box.height();
            Shown = Into.Coverage.TakeBox(S.Box, Into.Runs);
        }
        if (Shown == 0)
            Into.Skip[I] = 1; // covered, or outside the rows
        if (Shown == 0 || Shown == Pixels)
            Into.Runs.resize(First);
        else
            Into.Of[I] = {First, Into.Runs.size() - First};
    }
}

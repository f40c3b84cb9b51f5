// The repaint of parts: only where the items that changed were drawn and are drawn now, with
// every item that reaches there painted again in paint order on the bitmap's scratch picture.
#include "surface/MMSurface.h"

#include "surface/ScopedValue.h"

#include <algorithm>

namespace {

// Beyond these a whole repaint costs no more, or not much more.
constexpr int MaxChangedItems = 256;
// Each changed item adds at most two areas, its old box and its new one, so this also bounds the
// list that the buffer fills and that every item is tested against.
constexpr int MaxAreas = 1024;
// A quarter of the picture: at 800 by 600 pixels the areas may cover 120000 pixels, so 400 by 300
// passes and one pixel more does not.
constexpr double MaxChangedShare = 0.25;

// Edges are exclusive, so boxes that only touch, as with A.Right 10 and B.Left 10, do not meet.
bool Meet(const TRect& A, const TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool MeetsAny(const TRect& Box, const std::vector<TRect>& Areas) {
    return std::any_of(Areas.begin(), Areas.end(), [&](const TRect& A) { return Meet(A, Box); });
}

// One pixel more all round: at a finer device the pixels beside a box share its edge's device
// pixels.
TRect Grown(const TRect& R) {
    return Rect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
}

} // namespace

// Answers false whenever the recorded pass cannot serve, and the caller then repaints the whole.
bool TMMSurface::PaintChanged() {
    TCanvas* C = GetCanvas();
    if (!FPassKnown || FPrinting || !C || !C->Watchable())
        return false;
    FGraphicItems.SortByOrder();
    const int N = FGraphicItems.Count();
    // The recorded boxes and start states are kept by index, so the sorted list must hold the same
    // items in the same places.
    if (N != static_cast<int>(FPassItems.size()))
        return false;
    std::vector<char> Changed(static_cast<std::size_t>(N), 0);
    for (int I = 0; I < N; ++I) {
        TMMGraphicItem* Item = FGraphicItems.Items(I);
        if (Item != FPassItems[static_cast<std::size_t>(I)])
            return false;
        // An item that draws from others counts as changed every time, since its picture may move
        // with theirs.
        Changed[static_cast<std::size_t>(I)] = Item->FollowsOthers();
    }
    // An item whose recorded index does not point back at it was not drawn in the recorded pass.
    for (const TMMGraphicItem* Item : FChanged) {
        const int I = Item->FPassIndex;
        if (I < 0 || I >= N || FPassItems[static_cast<std::size_t>(I)] != Item)
            return false;
        Changed[static_cast<std::size_t>(I)] = 1;
    }
    if (!FBuffer->BeginAreas())
        return false;
    // Restored on each failing way out, so the whole repaint that follows begins from the canvas
    // as it was.
    const TCanvasState Entry = C->State();
    TScopedValue<std::optional<int>> Pass(FPassOrder, std::nullopt);
    try {
        std::vector<TMeasured> Measured;
        std::vector<TRect> Areas;
        if (!MeasureChanged(*C, Changed, Measured, Areas)) {
            C->Restore(Entry);
            FBuffer->EndAreas(nullptr);
            return false;
        }
        PaintAreas(*C, Changed, Measured, Areas);
        FBuffer->EndAreas(&Areas);
    } catch (...) {
        C->Restore(Entry);
        FBuffer->EndAreas(nullptr);
        // The records may be half updated here, so they are dropped until a new whole pass records
        // them again.
        FPassKnown = false;
        MarkWhole();
        throw;
    }
    // MarkWhole clears the notes taken; FWhole is then reset so the next batch may again repaint
    // parts.
    MarkWhole();
    FWhole = false;
    Raise(OnPaint, this);
    return true;
}

bool TMMSurface::MeasureChanged(TCanvas& C, std::vector<char>& Changed,
                                std::vector<TMeasured>& Measured, std::vector<TRect>& Areas) {
    const int N = FGraphicItems.Count();
    // A whole pass begins after the clear, with its brush.
    TCanvasState Begin = C.State();
    Begin.Brush = TBrush{FBackGroundColor, TBrushStyle::bsSolid};
    // If the first item would begin in another state than it did, it may draw differently, so it
    // counts as changed.
    if (N > 0 && !(Begin == FPassPaints[0].Start))
        Changed[0] = 1;
    const TRect Picture = Rect(0, 0, GetPixelWidth(), GetPixelHeight());
    long long Share = 0;
    // Clips a box to the picture; a box wholly outside it adds nothing.
    const auto Take = [&](const TRect& Box) {
        const TRect In =
            Rect(std::max(Box.Left, Picture.Left), std::max(Box.Top, Picture.Top),
                 std::min(Box.Right, Picture.Right), std::min(Box.Bottom, Picture.Bottom));
        if (In.Right <= In.Left || In.Bottom <= In.Top)
            return;
        Areas.push_back(In);
        Share += static_cast<long long>(In.Width()) * In.Height();
    };
    for (int I = 0; I < N; ++I) {
        const auto Index = static_cast<std::size_t>(I);
        if (!Changed[Index])
            continue;
        // The 257th changed item ends the attempt.
        if (Measured.size() >= MaxChangedItems)
            return false;
        TMeasured M{I, {}, {}};
        // After a changed item, the next begins where that one now ends; after an unchanged one,
        // its recorded start still holds.
        M.Paint.Start = I == 0               ? Begin
                        : Changed[Index - 1] ? BegunItem(Measured.back().End)
                                             : FPassPaints[Index].Start;
        // The old box is taken as well as the new one, so what the item drew before is painted
        // over.
        if (FPassPaints[Index].Reached)
            Take(FPassPaints[Index].Box);
        C.Restore(M.Paint.Start);
        TCanvasWatch Watch;
        Watch.Measuring = true;
        {
            const TCanvasWatching On(C, Watch);
            FPassOrder = FGraphicItems.Items(I)->Order();
            FGraphicItems.Items(I)->Paint();
        }
        M.Paint.Box = Watch.Reach;
        M.Paint.Reached = Watch.Reached;
        if (Watch.Reached)
            Take(Watch.Reach);
        M.End = C.State();
        // What the next item begins with changed: it may draw differently.
        if (I + 1 < N && !(BegunItem(M.End) == FPassPaints[Index + 1].Start))
            Changed[Index + 1] = 1;
        Measured.push_back(std::move(M));
    }
    // Overlapping areas count once each, so Share can exceed the pixels really covered.
    return static_cast<int>(Areas.size()) <= MaxAreas &&
           static_cast<double>(Share) <=
               MaxChangedShare * static_cast<double>(Picture.Width()) * Picture.Height();
}

void TMMSurface::PaintAreas(TCanvas& C, const std::vector<char>& Changed,
                            const std::vector<TMeasured>& Measured,
                            const std::vector<TRect>& Areas) {
    const int N = FGraphicItems.Count();
    FBuffer->FillAreas(Areas, FBackGroundColor);
    TCanvasWatch Watch;
    // Items are tested against the grown areas, so an item drawing just beside an area is painted
    // again too.
    for (const TRect& A : Areas)
        Watch.Areas.push_back(Grown(A));
    std::size_t Next = 0;
    for (int I = 0; I < N; ++I) {
        const auto Index = static_cast<std::size_t>(I);
        // Measured holds one entry per changed index in rising order, so Next walks it in step
        // with I.
        const TItemPaint& Paint = Changed[Index] ? Measured[Next++].Paint : FPassPaints[Index];
        if (!Paint.Reached || !MeetsAny(Paint.Box, Watch.Areas))
            continue;
        // Each item begins from its pass start, so it draws as it would in a whole pass.
        C.Restore(Paint.Start);
        Watch.Reached = false;
        const TCanvasWatching On(C, Watch);
        FPassOrder = FGraphicItems.Items(I)->Order();
        FGraphicItems.Items(I)->Paint();
    }
    for (const TMeasured& M : Measured)
        FPassPaints[static_cast<std::size_t>(M.Index)] = M.Paint;
    // Only a changed last item can change the state in which the pass ends.
    if (N > 0 && Changed[static_cast<std::size_t>(N - 1)])
        FPassEnd = Measured.back().End;
    // Leaves the canvas in the state a whole pass would leave it in.
    C.Restore(FPassEnd);
}

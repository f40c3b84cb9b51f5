/*
 * Keeps what a whole pass recorded for each item and, on a repaint of parts, decides which items
 * to paint again. It measures those items by painting them under a watch that only measures, fills
 * the areas they covered with the background, and paints every item whose box meets those areas.
 * Calls run BeginPass, then Record for each item, then EndPass; Note comes between pictures, and
 * Paint after. Every refusal returns false before anything is drawn.
 */
#include "surface/MMPartRepaint.h"

#include "surface/MMSurface.h"
#include "surface/ScopedValue.h"

#include <algorithm>

namespace {

// Beyond these a whole repaint costs no more, or not much more.
constexpr int MaxChangedItems = 256;
constexpr int MaxAreas = 1024;
// Measure gives up past MaxChangedItems items, past MaxAreas areas, or when the areas add up to
// more than this share of the picture, overlaps counted twice: 800x600 allows 120000 pixels. Note
// stops at MaxNotes.
constexpr double MaxChangedShare = 0.25;
constexpr std::size_t MaxNotes = 4096;

// Half-open rectangles: boxes that only touch, such as A.Right == B.Left, do not meet.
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

TCanvasState TMMPartRepaint::BegunItem(TCanvasState State) {
    // Start states are compared with the pen at the origin, so a pen left elsewhere marks nothing
    // changed.
    State.PenPos = TPoint{};
    return State;
}

void TMMPartRepaint::TSources::Clear() {
    // The leading 0 lets item I's sources run from Starts[I] to Starts[I + 1].
    Starts.assign(1, 0);
    Items.clear();
    Indices.clear();
}

void TMMPartRepaint::BeginPass(int Count) {
    // Until EndPass, Paint refuses.
    FPassKnown = false;
    FPassItems.assign(static_cast<std::size_t>(Count), nullptr);
    FPassPaints.resize(static_cast<std::size_t>(Count));
}

TMMPartRepaint::TItemPaint& TMMPartRepaint::Record(int Index, TMMGraphicItem& Item) {
    // The item keeps its own index, so PassIndex finds it without a search.
    Item.FPassIndex = Index;
    FPassItems[static_cast<std::size_t>(Index)] = &Item;
    return FPassPaints[static_cast<std::size_t>(Index)];
}

void TMMPartRepaint::EndPass(const TCanvasState& End) {
    FPassEnd = End;
    // Without Changed, this only fills FPassSources for the next comparison.
    ReadSources(FPassSources, {}, nullptr);
    FPassKnown = true;
}

bool TMMPartRepaint::Note(const TMMGraphicItem& Item) {
    // Once full, the note is not kept.
    if (FNoted.size() >= MaxNotes)
        return false;
    FNoted.push_back(&Item);
    return true;
}

bool TMMPartRepaint::SamePassItems() const {
    const TMMGraphicItemList& Items = FSurface.FGraphicItems;
    // Any item added, removed or reordered since the pass means a whole repaint.
    if (Items.Count() != static_cast<int>(FPassItems.size()))
        return false;
    for (int I = 0; I < Items.Count(); ++I)
        if (Items.Items(I) != FPassItems[static_cast<std::size_t>(I)])
            return false;
    return true;
}

void TMMPartRepaint::ReadSources(TSources& Into, const std::vector<char>& Noted,
                                 std::vector<char>* Changed) {
    const int N = static_cast<int>(FPassItems.size());
    const TSources& Was = FPassSources;
    Into.Clear();
    TItemSources Read;
    // A link reads the joints it draws over itself, which depends on the paint order.
    TScopedValue<std::optional<int>> Pass(FSurface.FPassOrder, std::nullopt);
    for (int I = 0; I < N; ++I) {
        const auto Index = static_cast<std::size_t>(I);
        const TMMGraphicItem& Item = *FPassItems[Index];
        // Each item is asked with its own order as the pass order, as when it was painted.
        FSurface.FPassOrder = Item.Order();
        Read.Clear();
        bool Known = Item.DrawsFrom(Read);
        // Same starts true only when the number of sources matches the last pass; then the sources
        // are compared one by one.
        bool Same = Changed && Was.Starts[Index + 1] - Was.Starts[Index] ==
                                   static_cast<int>(Read.Items().size());
        bool ReadsNoted = false;
        // K walks this item's entries from the last pass.
        std::size_t K = Changed ? static_cast<std::size_t>(Was.Starts[Index]) : 0;
        for (const TMMGraphicItem* Source : Read.Items()) {
            // The same item as in the pass before has the same index: most are not looked up.
            Same = Same && Was.Items[K] == Source;
            const int S = Same ? Was.Indices[K++] : PassIndex(*Source);
            // What a part off the pass does is told nowhere.
            Known = Known && S >= 0;
            // A source that was told changed makes this item change too.
            ReadsNoted = ReadsNoted || (Changed && S >= 0 && Noted[static_cast<std::size_t>(S)]);
            Into.Items.push_back(Source);
            Into.Indices.push_back(S);
        }
        Into.Starts.push_back(static_cast<int>(Into.Indices.size()));
        if (Changed && (Noted[Index] || !Known || ReadsNoted || !Same))
            (*Changed)[Index] = 1;
    }
}

int TMMPartRepaint::PassIndex(const TMMGraphicItem& Item) const {
    // FPassIndex may be left over from an earlier pass, so the slot must hold this very item.
    const int I = Item.FPassIndex;
    const bool Painted = I >= 0 && I < static_cast<int>(FPassItems.size()) &&
                         FPassItems[static_cast<std::size_t>(I)] == &Item;
    return Painted ? I : -1;
}

bool TMMPartRepaint::Paint() {
    TMMSurface& S = FSurface;
    TCanvas* C = S.GetCanvas();
    // There must be a recorded pass, no printing, and a canvas that can be watched.
    if (!FPassKnown || S.Printing() || !C || !C->Watchable())
        return false;
    // Sorting first makes the comparison run in paint order.
    S.FGraphicItems.SortByOrder();
    if (!SamePassItems())
        return false;
    const int N = S.FGraphicItems.Count();
    std::vector<char> Noted(static_cast<std::size_t>(N), 0);
    for (const TMMGraphicItem* Item : FNoted) {
        const int I = PassIndex(*Item);
        // A noted item the last pass did not paint cannot be placed, so only a whole repaint will
        // do.
        if (I < 0)
            return false;
        Noted[static_cast<std::size_t>(I)] = 1;
    }
    std::vector<char> Changed(static_cast<std::size_t>(N), 0);
    // The sources read now replace the recorded ones only on success.
    ReadSources(FNowSources, Noted, &Changed);
    if (!S.FBuffer->BeginAreas())
        return false;
    const TCanvasState Entry = C->State();
    TScopedValue<std::optional<int>> Pass(S.FPassOrder, std::nullopt);
    try {
        std::vector<TMeasured> Measured;
        std::vector<TRect> Areas;
        if (!Measure(*C, Changed, Measured, Areas)) {
            // The canvas is put back and no areas are handed over, so nothing has been drawn.
            C->Restore(Entry);
            S.FBuffer->EndAreas(nullptr);
            return false;
        }
        PaintAreas(*C, Changed, Measured, Areas);
        S.FBuffer->EndAreas(&Areas);
    } catch (...) {
        C->Restore(Entry);
        S.FBuffer->EndAreas(nullptr);
        // A paint broken off midway leaves the records unfit for the picture.
        FPassKnown = false;
        throw;
    }
    // Swapping keeps both buffers' capacity for later repaints.
    std::swap(FPassSources, FNowSources);
    return true;
}

bool TMMPartRepaint::Measure(TCanvas& C, std::vector<char>& Changed,
                             std::vector<TMeasured>& Measured, std::vector<TRect>& Areas) {
    TMMSurface& S = FSurface;
    const int N = S.FGraphicItems.Count();
    // A whole pass begins after the clear, with its brush.
    TCanvasState Begin = C.State();
    Begin.Brush = TBrush{S.BackGroundColor(), TBrushStyle::bsSolid};
    // A different first start, such as a new background colour, repaints the first item.
    if (N > 0 && !(Begin == FPassPaints[0].Start))
        Changed[0] = 1;
    const TRect Picture = Rect(0, 0, S.GetPixelWidth(), S.GetPixelHeight());
    // Kept in 64 bits, the summed areas cannot overflow.
    long long Share = 0;
    const auto Take = [&](const TRect& Box) {
        // Clipped to the picture; a box wholly outside it adds nothing.
        const TRect In =
            Rect(std::max(Box.Left, Picture.Left), std::max(Box.Top, Picture.Top),
                 std::min(Box.Right, Picture.Right), std::min(Box.Bottom, Picture.Bottom));
        if (In.Right <= In.Left || In.Bottom <= In.Top)
            return;
        Areas.push_back(In);
        // A 10x20 box adds 200.
        Share += static_cast<long long>(In.Width()) * In.Height();
    };
    for (int I = 0; I < N; ++I) {
        const auto Index = static_cast<std::size_t>(I);
        if (!Changed[Index])
            continue;
        if (Measured.size() >= MaxChangedItems)
            return false;
        TMeasured M{I, {}, {}};
        // The first item begins with Begin. After a changed item, an item begins with that item's
        // measured end. After an unchanged item, it begins with its recorded start, because the
        // previous item ended as before.
        M.Paint.Start = I == 0               ? Begin
                        : Changed[Index - 1] ? BegunItem(Measured.back().End)
                                             : FPassPaints[Index].Start;
        // The old box covers where the item was drawn; the watch below gives where it is drawn
        // now.
        if (FPassPaints[Index].Reached)
            Take(FPassPaints[Index].Box);
        C.Restore(M.Paint.Start);
        TCanvasWatch Watch;
        Watch.Measuring = true;
        {
            const TCanvasWatching On(C, Watch);
            S.FPassOrder = S.FGraphicItems.Items(I)->Order();
            S.FGraphicItems.Items(I)->Paint();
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
    return static_cast<int>(Areas.size()) <= MaxAreas &&
           static_cast<double>(Share) <=
               MaxChangedShare * static_cast<double>(Picture.Width()) * Picture.Height();
}

void TMMPartRepaint::PaintAreas(TCanvas& C, const std::vector<char>& Changed,
                                const std::vector<TMeasured>& Measured,
                                const std::vector<TRect>& Areas) {
    TMMSurface& S = FSurface;
    const int N = S.FGraphicItems.Count();
    // Background first, so that items repaint onto clean areas.
    S.FBuffer->FillAreas(Areas, S.BackGroundColor());
    TCanvasWatch Watch;
    for (const TRect& A : Areas)
        Watch.Areas.push_back(Grown(A));
    std::size_t Next = 0;
    for (int I = 0; I < N; ++I) {
        const auto Index = static_cast<std::size_t>(I);
        // Measured holds the changed items in ascending index, so Next stays in step with I.
        const TItemPaint& Paint = Changed[Index] ? Measured[Next++].Paint : FPassPaints[Index];
        if (!Paint.Reached || !MeetsAny(Paint.Box, Watch.Areas))
            continue;
        C.Restore(Paint.Start);
        // Reached is reset for each item.
        Watch.Reached = false;
        const TCanvasWatching On(C, Watch);
        S.FPassOrder = S.FGraphicItems.Items(I)->Order();
        S.FGraphicItems.Items(I)->Paint();
    }
    // The new records are stored only after the painting.
    for (const TMeasured& M : Measured)
        FPassPaints[static_cast<std::size_t>(M.Index)] = M.Paint;
    // The end state changes only when the last item was measured.
    if (N > 0 && Changed[static_cast<std::size_t>(N - 1)])
        FPassEnd = Measured.back().End;
    // Leaves the canvas as a whole pass would leave it.
    C.Restore(FPassEnd);
}

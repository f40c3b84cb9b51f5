// The repaint of parts of a surface's picture. A whole pass leaves, per item, the box of all it
// drew, the drawing state it began with and the items it draws from. A repaint of parts then
// finds the items to paint again in one place: those told changed, those that draw from one told
// changed or from other items than before, and those that cannot tell what they draw from; it
// repaints only where they were drawn and are drawn now.
#pragma once

#include "platform/Canvas.h"

#include <vector>

class TMMGraphicItem;
class TMMSurface;

class TMMPartRepaint {
public:
    explicit TMMPartRepaint(TMMSurface& Surface) : FSurface(Surface) {}

    // What the last pass knows of one item: the box of all it drew, in pixels around every
    // device pixel it may have changed, and the canvas's state when it began.
    struct TItemPaint {
        TRect Box;
        bool Reached = false;
        TCanvasState Start;
    };

    // The state an item begins with after another ended with State: every item draws from the
    // pen position it moves to, so where one left the pen plays no part.
    static TCanvasState BegunItem(TCanvasState State);

    // A whole pass over Count items begins; each painted item is recorded in turn, and the pass
    // ends with the canvas's state after the last item.
    void BeginPass(int Count);
    TItemPaint& Record(int Index, TMMGraphicItem& Item);
    void EndPass(const TCanvasState& End);
    // The records no longer hold for the picture.
    void Forget() { FPassKnown = false; }

    // Item was told changed since the last picture; false when the notes are too many to be
    // worth keeping.
    bool Note(const TMMGraphicItem& Item);
    void ClearNotes() { FNoted.clear(); }

    // Repaints where the items to paint again were and are; false: only a whole repaint will do,
    // and nothing was drawn.
    bool Paint();

private:
    struct TMeasured {
        int Index;
        TItemPaint Paint;
        TCanvasState End;
    };
    // Where the items one reads are kept: from Starts[I] to Starts[I + 1] in Items, the items
    // item I draws from, and in Indices their pass indices (-1 for one the pass did not paint).
    struct TSources {
        std::vector<int> Starts;
        std::vector<const TMMGraphicItem*> Items;
        std::vector<int> Indices;
        void Clear();
    };

    // The items the surface holds are those of the last pass, in its order.
    bool SamePassItems() const;
    // Where the last pass painted the item; -1 when it did not.
    int PassIndex(const TMMGraphicItem& Item) const;
    // Reads what every item draws from into Into; Changed (when given) marks the items to paint
    // again, from Noted.
    void ReadSources(TSources& Into, const std::vector<char>& Noted, std::vector<char>* Changed);
    // The changed items, in paint order, painted without drawing; Areas gets where they were
    // and are. False when they are too many.
    bool Measure(TCanvas& C, std::vector<char>& Changed, std::vector<TMeasured>& Measured,
                 std::vector<TRect>& Areas);
    void PaintAreas(TCanvas& C, const std::vector<char>& Changed,
                    const std::vector<TMeasured>& Measured, const std::vector<TRect>& Areas);

    TMMSurface& FSurface;
    std::vector<const TMMGraphicItem*> FNoted; // told changed since the last picture
    std::vector<TMMGraphicItem*> FPassItems;   // the items of the last pass, in its order
    std::vector<TItemPaint> FPassPaints;
    TSources FPassSources;
    TSources FNowSources;  // kept between repaints to spare allocations
    TCanvasState FPassEnd; // the canvas's state after the last item
    bool FPassKnown = false;
};

/*
 * Ties a drawable item to at most one surface at a time. Moving it unregisters it from the old
 * surface and registers it with the new one, pointing OnChange at the new surface's OnWillRepaint
 * so that Changed reaches that surface. A view link made by FollowViewChanges moves along with the
 * item. The list holds registered items without owning them and keeps them stably sorted by Order.
 */
#include "surface/MMGraphicItem.h"

#include "surface/MMSurface.h"

#include <algorithm>
#include <utility>

TMMGraphicItem::TMMGraphicItem(TComponent* AOwner) : TComponent(AOwner) {}

TMMGraphicItem::~TMMGraphicItem() {
    // The qualified call runs the base's unregistering, since a descendant's override is already
    // gone in this destructor.
    if (FMMSurface)
        TMMGraphicItem::SetMMSurface(nullptr);
}

void TMMGraphicItem::SetMMSurface(TMMSurface* S) {
    // The view link leaves first, so it is never registered with a surface the item has already
    // left.
    if (FViewLink)
        FViewLink->Follow(nullptr);
    if (FMMSurface) {
        TMMSurface* Old = FMMSurface;
        Old->UnRegisterGraphicItem(this);
        // From here on, Changed no longer reaches the old surface.
        OnChange = nullptr;
    }
    FMMSurface = S;
    if (S) {
        S->RegisterGraphicItem(this);
        // Captures the surface, not the item: Changed then calls S->OnWillRepaint with the item as
        // Sender.
        OnChange = [S](TObject* Sender) { S->OnWillRepaint(Sender); };
        // Asks the new surface for a repaint that takes the item in.
        Changed();
        // The view link follows only once the item is registered with S.
        if (FViewLink)
            FViewLink->Follow(S);
    }
}

void TMMGraphicItem::FollowViewChanges(TNotifyEvent OnViewChanged) {
    if (!FViewLink)
        FViewLink = std::make_unique<TNotifyChangeLink>();
    FViewLink->OnChange = std::move(OnViewChanged);
    // Without a surface this registers with none; a later SetMMSurface makes the link follow.
    FViewLink->Follow(FMMSurface);
}

void TMMGraphicItem::SetOrder(int Value) {
    FOrder = Value;
    Changed();
}

void TMMGraphicItem::SetVisible(bool Value) {
    FVisible = Value;
    Changed();
}

void TMMGraphicItem::Changed() {
    Raise(OnChange, this);
}

void TMMGraphicItem::NoteChanged() const {
    if (FMMSurface)
        FMMSurface->NoteChanged(*this);
}

bool TMMGraphicItem::DrawsFrom(TItemSources&) const {
    return false;
}

void TMMGraphicItem::SourceChanged() {
    // With no surface, or outside a reported update, it asks for a repaint like any other change.
    if (!FMMSurface || !FMMSurface->InReportedUpdate())
        Changed();
}

void TMMGraphicItem::GetBounds(TMMRect&) {}

void TMMGraphicItem::Paint() {}

bool TMMGraphicItemList::Remove(TMMGraphicItem* Item) {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    if (It == FItems.end())
        return false;
    FItems.erase(It);
    return true;
}

void TMMGraphicItemList::Delete(int Index) {
    // Index must lie within 0..Count()-1; unlike Items, it is not checked.
    FItems.erase(FItems.begin() + Index);
}

int TMMGraphicItemList::IndexOf(const TMMGraphicItem* Item) const {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TMMGraphicItemList::SortByOrder() {
    auto ByOrder = [](const TMMGraphicItem* A, const TMMGraphicItem* B) {
        return A->Order() < B->Order();
    };
    // Every repaint asks, and the list is nearly always in order: the stable sort would still
    // allocate its buffer and merge. Equal orders keep their sequence.
    if (!std::is_sorted(FItems.begin(), FItems.end(), ByOrder))
        std::stable_sort(FItems.begin(), FItems.end(), ByOrder);
}

TNotifyChangeLink::~TNotifyChangeLink() {
    if (FSender)
        FSender->UnRegisterChanges(this);
}

void TNotifyChangeLink::Change() {
    Raise(OnChange, FSender);
}

void TNotifyChangeLink::Follow(TMMSurface* S) {
    if (FSender)
        FSender->UnRegisterChanges(this);
    if (S)
        S->RegisterChanges(this);
}

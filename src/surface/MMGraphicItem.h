// What a drawing surface holds: drawable items painted in ascending Order, the list that sorts
// them, and the change links through which followers hear of every change of the view.
#pragma once

#include "platform/Component.h"
#include "platform/Events.h"
#include "platform/Watched.h"
#include "surface/MMTypes.h"

#include <memory>
#include <vector>

class TMMGraphicItem;
class TMMSurface;
class TNotifyChangeLink;

// The items whose state an item's drawing reads besides its own (a link's joints, say).
class TItemSources {
public:
    void Add(const TMMGraphicItem* Item) {
        if (Item)
            FItems.push_back(Item);
    }
    void Clear() { FItems.clear(); }
    const std::vector<const TMMGraphicItem*>& Items() const { return FItems; }

private:
    std::vector<const TMMGraphicItem*> FItems;
};

class TMMGraphicItem : public TComponent {
public:
    explicit TMMGraphicItem(TComponent* AOwner = nullptr);
    // Descendants that follow view changes or override SetMMSurface call SetMMSurface(nullptr)
    // in their own destructor, to leave the surface while whole.
    ~TMMGraphicItem() override;

    TMMSurface* MMSurface() const { return FMMSurface; }
    // Moves the item from its surface to S (either may be nullptr).
    virtual void SetMMSurface(TMMSurface* S);

    int Order() const { return FOrder; }
    void SetOrder(int Value);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);

    // Tells the surface that the item looks different now.
    void Changed();
    // Tells the surface that the item may look different, without asking for a repaint: the
    // next repaint takes it in.
    void NoteChanged() const;
    // Asks for a repaint after a change of an item this one draws from, which that item told
    // itself: within a reported batch the repaint finds this one from what it draws from.
    void SourceChanged();
    // Adds the items whose state the drawing reads besides the item's own, which the item tells
    // of itself: a change of any of them repaints it with a repaint of parts. False: it reads
    // what tells no surface (a cache, an animation), and a repaint of parts repaints it every
    // time.
    virtual bool DrawsFrom(TItemSources& Sources) const;

    // The item's world extent.
    virtual void GetBounds(TMMRect& R);
    // Draws the item with MMSurface()->GetCanvas(); draws nothing unless Visible.
    virtual void Paint();

    TNotifyEvent OnChange; // set by the surface while the item is registered

protected:
    // From now on OnViewChanged hears of every change of the view of the item's surface.
    void FollowViewChanges(TNotifyEvent OnViewChanged);

private:
    friend class TMMSurface;
    friend class TMMPartRepaint;
    std::unique_ptr<TNotifyChangeLink> FViewLink;
    int FPassIndex = -1; // where the surface's last pass painted it
    // A surface lets go of its items before it goes; this is the last resort.
    TWatched<TMMSurface> FMMSurface{[this] { OnChange = nullptr; }};
    int FOrder = 0;
    bool FVisible = false;
};

// The registered items of a surface; it does not own them.
class TMMGraphicItemList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TMMGraphicItem* Items(int Index) const { return FItems.at(Index); }
    void Add(TMMGraphicItem* Item) { FItems.push_back(Item); }
    // Removes the first occurrence; false when absent.
    bool Remove(TMMGraphicItem* Item);
    void Delete(int Index);
    int IndexOf(const TMMGraphicItem* Item) const;
    // Stable: items of equal Order keep their registration order.
    void SortByOrder();

private:
    std::vector<TMMGraphicItem*> FItems;
};

// A follower's ear on the view of one surface. The follower owns it.
class TNotifyChangeLink {
public:
    TNotifyChangeLink() = default;
    TNotifyChangeLink(const TNotifyChangeLink&) = delete;
    TNotifyChangeLink& operator=(const TNotifyChangeLink&) = delete;
    // Leaves the surface it is registered with.
    virtual ~TNotifyChangeLink();

    TMMSurface* Sender() const { return FSender; }
    void SetSender(TMMSurface* S) { FSender = S; }
    // Raises OnChange with the surface as Sender.
    virtual void Change();
    // Leaves its surface and registers with S (nullptr: none).
    void Follow(TMMSurface* S);

    TNotifyEvent OnChange;

private:
    TMMSurface* FSender = nullptr;
};

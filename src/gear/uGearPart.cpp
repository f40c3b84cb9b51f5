/*
 * Implements the common base of joints and links and the registry that owns them. A part draws a
 * random UID when it is built. Register replaces that UID if it is already taken and then counts
 * it, and SetUID keeps the count in step while the part is registered. The registry keeps FList
 * for iteration and FOwned for ownership in the same order, so each removal erases the same
 * position from both. Drives are owned apart from the parts and have no UID.
 */
#include "gear/uGearPart.h"

#include "gear/uDrive.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "platform/Random.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <iterator>
#include <memory>
#include <typeinfo>

namespace {

// The dynamic class name of a part, as the code spells it.
std::string ClassNameOf(const TGearPart& Part) {
    const char* Mangled = typeid(Part).name();
    int Status = 0;
    std::unique_ptr<char, decltype(&std::free)> Name(
        abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status), &std::free);
    // If demangling fails, the mangled name is returned. The unique_ptr frees the buffer that
    // __cxa_demangle allocates.
    return Status == 0 && Name ? std::string(Name.get()) : std::string(Mangled);
}

// The return type follows Items, so a TJointList search yields TJoint*. The first match in list
// order wins, and nullptr means no match.
template <class List> auto FindFirst(const List& L, auto Matches) -> decltype(L.Items(0)) {
    for (auto* Item : L)
        if (Matches(*Item))
            return Item;
    return nullptr;
}

} // namespace

TGearPart::TGearPart(TComponent* AOwner) : TMMGraphicItem(AOwner), FUID(Random(GearPartUIDRange)) {
    SetVisibleQuietly(true);
}

void TGearPart::SetUID(int Value) {
    // The old UID is uncounted before the new one is counted. For example, SetUID(5) on a part
    // with UID 5 takes the count from 1 to 0, erasing the key, and back to 1.
    if (FRegistry) {
        FRegistry->UncountUID(FUID);
        FRegistry->CountUID(Value);
    }
    Stored(FUID, Value);
}

void TGearPart::SetID(int Value) {
    if (Value == FID)
        return;
    // The listing learns the old and new number before FID changes.
    if (FListing)
        FListing->Renumbered(FID, Value);
    FID = Value;
    Changed();
}

void TGearPart::SetSelected(bool Value) {
    Stored(FSelected, Value);
    Changed();
}

void TGearPart::SetVisible(bool Value) {
    Touched();
    TMMGraphicItem::SetVisible(Value);
}

void TGearPart::SetLineThickness(int Value) {
    FLineThickness = Value;
    Changed();
}

std::string TGearPart::GetDisplayText() const {
    return ClassNameOf(*this) + " ID=" + std::to_string(FID) + " Identifier=" + FIdentifier;
}

std::string TGearPart::PaddedInt(int Value, int Width) {
    std::string S = std::to_string(Value);
    // For example, PaddedInt(7, 2) gives " 7", while 123 with width 2 stays "123".
    if (static_cast<int>(S.size()) < Width)
        S.insert(0, static_cast<std::size_t>(Width) - S.size(), ' ');
    return S;
}

void TGearPart::SetVisibleQuietly(bool Value) {
    // The listener is moved out and then restored, so it survives the call.
    TNotifyEvent Listener = std::move(OnChange);
    OnChange = nullptr;
    SetVisible(Value);
    OnChange = std::move(Listener);
}

TCanvas* TGearPart::PaintCanvas() const {
    if (!Visible() || !MMSurface())
        return nullptr;
    return MMSurface()->GetCanvas();
}

void TGearPart::UseLabelBackground(TCanvas& Canvas) {
    Canvas.Brush().Color = clWhite;
    Canvas.Brush().Style = TBrushStyle::bsSolid;
    Canvas.SetTextTransparent(false);
}

// --- TGearPartlist

TGearPartlist::TGearPartlist() = default;

TGearPartlist::~TGearPartlist() {
    Clear();
}

TDrive* TGearPartlist::AdoptDrive(std::unique_ptr<TDrive> Drive) {
    assert(Drive && !OwnsDrive(Drive.get()));
    FDrives.push_back(std::move(Drive));
    return FDrives.back().get();
}

bool TGearPartlist::OwnsDrive(const TDrive* Drive) const {
    return std::any_of(FDrives.begin(), FDrives.end(),
                       [Drive](const auto& Owned) { return Owned.get() == Drive; });
}

std::unique_ptr<TGearPart> TGearPartlist::Remove(const TGearPart* Part) {
    // From the last: parts handed on to another registry leave last first.
    const auto Owned = std::find_if(FOwned.rbegin(), FOwned.rend(),
                                    [Part](const auto& P) { return P.get() == Part; });
    if (Owned == FOwned.rend())
        return nullptr;
    // A reverse iterator's base points one past its element, hence prev. The index is also valid
    // in FList because both lists share one order.
    const auto It = std::prev(Owned.base());
    FList.Delete(static_cast<int>(It - FOwned.begin()));
    std::unique_ptr<TGearPart> Result = std::move(*It);
    FOwned.erase(It);
    UncountUID(Result->UID());
    // Cleared so that SetUID on the returned part no longer changes this registry's counts.
    Result->FRegistry = nullptr;
    return Result;
}

void TGearPartlist::Free(const std::unordered_set<const TGearPart*>& Parts) {
    auto Leaves = [&Parts](const TGearPart* Part) { return Parts.count(Part) != 0; };
    // Staying parts keep their order at the front and leaving ones go to the back. FList drops the
    // same parts, so the two lists stay aligned.
    const auto Staying = std::stable_partition(
        FOwned.begin(), FOwned.end(), [&Leaves](const auto& Part) { return !Leaves(Part.get()); });
    const std::vector<std::unique_ptr<TGearPart>> Leaving(std::make_move_iterator(Staying),
                                                          std::make_move_iterator(FOwned.end()));
    FOwned.erase(Staying, FOwned.end());
    FList.RemoveIf(Leaves);
    // Leaving is destroyed at scope end, so the parts are freed only after their UIDs are
    // uncounted.
    for (const auto& Part : Leaving) {
        UncountUID(Part->UID());
        Part->FRegistry = nullptr;
    }
}

std::unique_ptr<TDrive> TGearPartlist::Remove(const TDrive* Drive) {
    const auto Owned = std::find_if(FDrives.rbegin(), FDrives.rend(),
                                    [Drive](const auto& D) { return D.get() == Drive; });
    if (Owned == FDrives.rend())
        return nullptr;
    const auto It = std::prev(Owned.base());
    std::unique_ptr<TDrive> Result = std::move(*It);
    FDrives.erase(It);
    return Result;
}

void TGearPartlist::Clear() {
    while (!FDrives.empty()) {
        std::unique_ptr<TDrive> Last = std::move(FDrives.back());
        FDrives.pop_back();
    }
    for (TGearPart* Part : FList) {
        if (auto* Joint = dynamic_cast<TJoint*>(Part))
            Joint->Links().Clear();
        else if (auto* Link = AsLink(Part))
            Link->Joints().Clear();
    }
    // All counts are dropped at once instead of being uncounted part by part.
    FUIDs.clear();
    while (!FOwned.empty()) {
        std::unique_ptr<TGearPart> Last = std::move(FOwned.back());
        FOwned.pop_back();
        // Both lists lose their last entry together, so they stay aligned throughout.
        FList.Delete(FList.Count() - 1);
        Last->FRegistry = nullptr;
    }
}

void TGearPartlist::CountUID(int AUID) {
    ++FUIDs[AUID];
}

void TGearPartlist::UncountUID(int AUID) {
    const auto It = FUIDs.find(AUID);
    assert(It != FUIDs.end());
    // A count that reaches zero erases the key, so ContainsUID reports false again.
    if (--It->second == 0)
        FUIDs.erase(It);
}

int TGearPartlist::NewUID() const {
    // Random draws first; a nearly full range would make them loop for ever, so after enough
    // misses the smallest free value is taken.
    constexpr int MaxDraws = 1000;
    for (int I = 0; I < MaxDraws; ++I) {
        int U = Random(GearPartUIDRange);
        if (!ContainsUID(U))
            return U;
    }
    // The fallback takes the smallest UID no registered part has. For example, UIDs 0, 1 and 3
    // give 2.
    std::vector<bool> Taken(GearPartUIDRange, false);
    for (const TGearPart* P : *this)
        if (P->UID() >= 0 && P->UID() < GearPartUIDRange)
            Taken[static_cast<std::size_t>(P->UID())] = true;
    for (int U = 0; U < GearPartUIDRange; ++U)
        if (!Taken[static_cast<std::size_t>(U)])
            return U;
    assert(!"the part registry holds a part for every UID");
    return -1;
}

void TGearPartlist::Register(std::unique_ptr<TGearPart> Part) {
    assert(Part && !Contains(Part.get()));
    if (ContainsUID(Part->UID()))
        Part->SetUID(NewUID());
    CountUID(Part->UID());
    Part->FRegistry = this;
    FList.Add(Part.get());
    FOwned.push_back(std::move(Part));
}

// --- TJointList, TLinkList

TJoint* TJointList::FindByID(int AID) const {
    return FindFirst(*this, [AID](const TJoint& J) { return J.ID() == AID; });
}

TJoint* TJointList::FindByUID(int AUID) const {
    return FindFirst(*this, [AUID](const TJoint& J) { return J.UID() == AUID; });
}

TCustomLink* TLinkList::FindByID(int AID) const {
    return FindFirst(*this, [AID](const TCustomLink& L) { return L.ID() == AID; });
}

TCustomLink* TLinkList::FindByUID(int AUID) const {
    return FindFirst(*this, [AUID](const TCustomLink& L) { return L.UID() == AUID; });
}

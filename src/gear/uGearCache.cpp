/*
 * Keeps the solved state of the mechanism for every drive position in one flat buffer: each
 * joint's place and each link's angle and slide distance. Animation can then replay positions
 * without solving them again. Calculate clears the cache, sizes the buffer for the model's current
 * joints, links and position count, has the calculator solve each position in turn and copies the
 * model's state into that position's row. Bar angles are skipped when a row is stored and are
 * measured from the row's joint places on the first read through Row. ApplyPosition and
 * PlaceJoints write places back into the joints and repaint, while StorePosition records the
 * model's present state into one row.
 */
#include "gear/uGearCache.h"

#include "gear/kinematics/uGearCalc.h"
#include "gear/uGearData.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uSlider.h"
#include "surface/MMSurface.h"
#include "surface/UtilLib.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>
#include <unistd.h>
#include <unordered_map>

namespace {

// Joint places in list order, the order the rows use, so the result can be handed straight to
// PlaceJoints.
std::vector<TMMPoint> JointPlaces(const TJointList& Joints) {
    std::vector<TMMPoint> Places;
    Places.reserve(static_cast<std::size_t>(Joints.Count()));
    for (const TJoint* Joint : Joints)
        Places.push_back(Joint->Position());
    return Places;
}

} // namespace

// Half the physical memory. The page count is halved before multiplying so the product cannot
// overflow: 2,097,152 pages of 4096 bytes give 1,048,576 × 4096 bytes, that is 4 GiB. When either
// query fails there is no limit.
std::size_t TGearCache::DefaultMemoryLimit() {
    const long Pages = sysconf(_SC_PHYS_PAGES);
    const long PageSize = sysconf(_SC_PAGESIZE);
    if (Pages <= 0 || PageSize <= 0)
        return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(Pages) / 2 * static_cast<std::size_t>(PageSize);
}

void TGearCache::TFreeBuffer::operator()(std::byte* Buffer) const {
    std::free(Buffer);
}

TGearCache::TGearCache(TGearData& GearData, TGearCalculator& Calculator, std::size_t MemoryLimit)
    : FGearData(GearData), FCalculator(Calculator), FMemoryLimit(MemoryLimit) {}

TGearCache::~TGearCache() = default;

// Reads are lazy. A row stored by StoreSolvedRow still lacks its bar angles, which are measured
// here once from its joint places before the flag moves on to Valid, so later reads skip the work.
// The span sizes are the counts taken at allocation, not the model's current counts.
TCacheRow TGearCache::Row(int Index) const {
    assert(Index >= 0 && Index < FPositionCount);
    if (ValidFlags()[Index] == AnglesToMeasure) {
        MeasureLinkAngles(Index);
        ValidFlags()[Index] = Valid;
    }
    return TCacheRow(ValidFlags()[Index] != Invalid,
                     {JointsOf(Index), static_cast<std::size_t>(FJointCount)},
                     {LinksOf(Index), static_cast<std::size_t>(FLinkCount)});
}

// Rows lie back to back from the start of the buffer, each with FJointCount points followed by
// FLinkCount link states.
TMMPoint* TGearCache::JointsOf(int Index) const {
    return reinterpret_cast<TMMPoint*>(FBuffer.get() + static_cast<std::size_t>(Index) * FRowBytes);
}

TLinkState* TGearCache::LinksOf(int Index) const {
    return reinterpret_cast<TLinkState*>(reinterpret_cast<std::byte*>(JointsOf(Index)) +
                                         static_cast<std::size_t>(FJointCount) * sizeof(TMMPoint));
}

// One flag byte per row follows the last row, so the flags start at FPositionCount × FRowBytes.
std::byte* TGearCache::ValidFlags() const {
    return FBuffer.get() + static_cast<std::size_t>(FPositionCount) * FRowBytes;
}

// Drops the buffer and every count, so IsValidPosition is false for any index until the next
// allocation. The saved joint places are kept.
void TGearCache::Clear() {
    FFilled = false;
    FBuffer.reset();
    FPositionCount = FJointCount = FLinkCount = 0;
    FRowBytes = 0;
    FLinkSources.clear();
}

bool TGearCache::Allocate(int Positions) {
    // Link states fill point-sized slots, so a row is counted in points and the link states after
    // the joints stay aligned.
    static_assert(sizeof(TMMPoint) == sizeof(TLinkState) &&
                  alignof(TMMPoint) == alignof(TLinkState));
    const auto Rows = static_cast<std::size_t>(std::max(Positions, 0));
    // For example, 3 joints and 2 links make a row of 5 × sizeof(TMMPoint) bytes, and 360
    // positions need 360 × (row + 1) bytes including their flags.
    const std::size_t RowBytes =
        static_cast<std::size_t>(FGearData.Joints().Count() + FGearData.Links().Count()) *
        sizeof(TMMPoint);
    // A row's bytes and its valid flag, for every row, without overflow.
    if (Rows > (std::numeric_limits<std::size_t>::max() - 1) / (RowBytes + 1))
        return false;
    const std::size_t Bytes = Rows * (RowBytes + 1);
    // Over the limit the cache refuses before anything is allocated.
    if (Bytes > FMemoryLimit)
        return false;
    // Zero-filled as every new row must be; calloc gets fresh pages that are zero already.
    FBuffer.reset(static_cast<std::byte*>(std::calloc(std::max<std::size_t>(Bytes, 1), 1)));
    // Asking calloc for at least one byte keeps zero rows, as from a negative position count, from
    // being read as a failed allocation.
    if (!FBuffer)
        return false;
    // The counts are taken from the model only once the buffer exists, and the link sources are
    // planned from the same lists, so the row layout and the sources agree.
    FPositionCount = static_cast<int>(Rows);
    FJointCount = FGearData.Joints().Count();
    FLinkCount = FGearData.Links().Count();
    FRowBytes = RowBytes;
    PlanLinkSources();
    return true;
}

// Builds one source per link in list order, matching the link slots of every row. A bar with two
// or more joints records its fixed end and its other end as joint places, which MeasureLinkAngles
// later turns into an angle. FLinkSources must start empty, as Clear leaves it.
void TGearCache::PlanLinkSources() {
    // Each joint's place in the rows, looked up once per link end instead of searched for.
    std::unordered_map<const TJoint*, int> Places;
    Places.reserve(static_cast<std::size_t>(FJointCount));
    for (int J = 0; J < FJointCount; ++J)
        Places.emplace(FGearData.Joints().Items(J), J);
    auto PlaceOf = [&Places](const TJoint* Joint) {
        const auto It = Places.find(Joint);
        // A joint that is not in the model's list gets -1.
        return It == Places.end() ? -1 : It->second;
    };
    FLinkSources.reserve(static_cast<std::size_t>(FLinkCount));
    for (const TCustomLink* Link : FGearData.Links()) {
        TLinkSource Source{Link, AsSlider(Link)};
        if (const auto* Bar = AsBar(Link); Bar && Bar->Joints().Count() >= 2) {
            // As the bar measures its own angle.
            const int Fixed = Bar->FixedEndIndex();
            Source.From = PlaceOf(Link->Joints().Items(Fixed));
            Source.To = PlaceOf(Link->Joints().Items(1 - Fixed));
        }
        FLinkSources.push_back(Source);
    }
}

// Returns false only when the buffer cannot be had. Positions the calculator fails to solve stay
// invalid and the result is still true. FFilled is set only when the loop ends without a throw.
bool TGearCache::Calculate() {
    Clear();
    if (!Allocate(FGearData.PositionCount()))
        return false;
    const std::vector<TMMPoint> EditPlaces = JointPlaces(FGearData.Joints());
    // The batch is declared before Finally, so Finally runs first and its joint placement still
    // falls inside the batch.
    TMMUpdateBracket Batch(FGearData.MMSurface());
    int Next = 0;
    // Also when a step throws, the rows stored so far are completed, the joints end in a drawn
    // position and the batch is closed.
    struct TFinally {
        TGearCache& Cache;
        const int& Next;
        const std::vector<TMMPoint>& EditPlaces;
        ~TFinally() {
            // The joints end at the first position when it was solved, otherwise back at their
            // edit-mode places.
            if (Cache.IsValidPosition(0))
                Cache.ApplyPosition(0);
            else
                Cache.PlaceJoints(EditPlaces);
        }
    } Finally{*this, Next, EditPlaces};
    // Each successful calculation leaves the model in that position's state, which StoreSolvedRow
    // copies out.
    for (; Next < FPositionCount; ++Next)
        if (FCalculator.Calculate(Next))
            StoreSolvedRow(Next);
    FFilled = true;
    return true;
}

// Copies the model right after position Index was solved. Sliders store their angle and slide
// distance, and links not measured from the row store their own angle with no slide. Bars measured
// from the row are left for Row to fill.
void TGearCache::StoreSolvedRow(int Index) {
    const TJointList& Joints = FGearData.Joints();
    TMMPoint* Points = JointsOf(Index);
    for (int J = 0; J < FJointCount; ++J) {
        const TJoint* Joint = Joints.Items(J);
        Points[J] = {Joint->X(), Joint->Y()};
    }
    TLinkState* States = LinksOf(Index);
    for (int L = 0; L < FLinkCount; ++L) {
        const TLinkSource& Source = FLinkSources[static_cast<std::size_t>(L)];
        if (Source.Slider)
            States[L] = {Source.Slider->Angle(), Source.Slider->GetSlideDistance()};
        else if (!Source.MeasuredInRow())
            States[L] = {Source.Link->Angle(), 0.0};
    }
    ValidFlags()[Index] = AnglesToMeasure;
}

// For each link planned that way, the state becomes the angle of the line from the fixed-end joint
// to the other end, in the row's own places, with zero slide.
void TGearCache::MeasureLinkAngles(int Index) const {
    const TMMPoint* Points = JointsOf(Index);
    TLinkState* States = LinksOf(Index);
    for (int L = 0; L < FLinkCount; ++L)
        if (const TLinkSource& Source = FLinkSources[static_cast<std::size_t>(L)];
            Source.MeasuredInRow())
            States[L] = {LineAngle(Points[Source.From], Points[Source.To]), 0.0};
}

// Records the model's present state as row Index, marked Valid at once because the link states are
// taken whole from the links. Indices outside the rows are ignored. Only as many joints and links
// as both the rows and the model hold are written, so a model changed since allocation cannot
// overrun a row.
void TGearCache::StorePosition(int Index) {
    if (Index < 0 || Index >= FPositionCount)
        return;
    const TJointList& Joints = FGearData.Joints();
    TMMPoint* Points = JointsOf(Index);
    const int JointCount = std::min(FJointCount, Joints.Count());
    for (int J = 0; J < JointCount; ++J)
        Points[J] = Joints.Items(J)->Position();
    const TLinkList& Links = FGearData.Links();
    TLinkState* States = LinksOf(Index);
    const int LinkCount = std::min(FLinkCount, Links.Count());
    for (int L = 0; L < LinkCount; ++L)
        States[L] = GetLinkState(*Links.Items(L));
    ValidFlags()[Index] = Valid;
}

TLinkState TGearCache::GetLinkState(const TCustomLink& Link) {
    // The frame's angle is 0 by its class.
    return {Link.Angle(), SlideDistanceOf(&Link)};
}

// Both solved and stored rows count as valid, whether or not their bar angles have been measured
// yet.
bool TGearCache::IsValidPosition(int Index) const {
    return Index >= 0 && Index < FPositionCount && ValidFlags()[Index] != Invalid;
}

// An invalid position leaves the joints where they are and only repaints.
void TGearCache::ApplyPosition(int Index) {
    if (IsValidPosition(Index))
        PlaceJoints(Row(Index).Joints());
    else
        RepaintSurface();
}

// This and RestoreJointPositions share one snapshot of joint places in list order, kept across
// Clear and Calculate.
void TGearCache::SaveJointPositions() {
    FSavedJoints = JointPlaces(FGearData.Joints());
}

void TGearCache::RestoreJointPositions() {
    PlaceJoints(FSavedJoints);
}

// Writes, matched by index, as many places as both the list and Points hold, then repaints once.
void TGearCache::PlaceJoints(std::span<const TMMPoint> Points) {
    const TJointList& Joints = FGearData.Joints();
    const int Count = std::min(Joints.Count(), static_cast<int>(Points.size()));
    for (int J = 0; J < Count; ++J) {
        TJoint* Joint = Joints.Items(J);
        Joint->SetX(Points[static_cast<std::size_t>(J)].X);
        Joint->SetY(Points[static_cast<std::size_t>(J)].Y);
    }
    RepaintSurface();
}

void TGearCache::RepaintSurface() const {
    if (TMMSurface* Surface = FGearData.MMSurface())
        Surface->Repaint(false);
}

// Smallest rectangle around every joint place of every valid row, empty when no row is valid or
// there are no joints. Y grows upward here, so Bottom takes the smallest Y and Top the largest.
// Reading rows through Row also measures their bar angles.
std::optional<TMMRect> TGearCache::GetCachedBounds() const {
    std::optional<TMMRect> Bounds;
    for (int I = 0; I < FPositionCount; ++I) {
        if (!IsValidPosition(I))
            continue;
        for (const TMMPoint& P : Row(I).Joints()) {
            if (!Bounds) {
                Bounds = MMRect(P.X, P.Y, P.X, P.Y);
                continue;
            }
            Bounds->Left = std::min(Bounds->Left, P.X);
            Bounds->Right = std::max(Bounds->Right, P.X);
            Bounds->Bottom = std::min(Bounds->Bottom, P.Y);
            Bounds->Top = std::max(Bounds->Top, P.Y);
        }
    }
    return Bounds;
}

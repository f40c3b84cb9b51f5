// The construction rules of the planner. Each looks at one open joint J and, when it can place J
// from known joints, returns the step that does; the first rule that applies wins.
#include "gear/kinematics/uTAniGear.h"
#include "gear/uDrive.h"
#include "gear/uGearUtils.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uSlider.h"

#include <cmath>
#include <tuple>

// Each row fills exactly one slot: the first for rules that need only the joint, the second for
// rules that also take the view of a slider on it. Row order is the priority, so the drive rules
// come before the general placements.
const std::array<TAniGear::TRuleEntry, TAniGear::RuleCount> TAniGear::Rules = {{
    {&TAniGear::RackDrive, nullptr},
    {nullptr, &TAniGear::SlidingDrive},
    {nullptr, &TAniGear::PistonDriveAtPin},
    {nullptr, &TAniGear::PistonDriveAtCouplerPoint},
    {nullptr, &TAniGear::PistonDriveWithCouplerPoint},
    {&TAniGear::TwoKnownNeighbours, nullptr},
    {nullptr, &TAniGear::PinOnKnownSlideLine},
    {&TAniGear::JointOfSlideLink, nullptr},
    {&TAniGear::KnownBaseOfLink, nullptr},
    {&TAniGear::TwoKnownJointsOfLink, nullptr},
    {nullptr, &TAniGear::CouplerPointWithKnownPin},
    {nullptr, &TAniGear::SliderPointFromCouplerPoint},
    {nullptr, &TAniGear::CouplerPointWithKnownNeighbour},
}};

namespace {

// An index at or past the link's joint count gives nil instead of reading outside the list.
TJoint* JointAt(const TCustomLink& Link, int Index) {
    return Index < Link.Joints().Count() ? Link.Joints().Items(Index) : nullptr;
}

} // namespace

// On a slider, joint 1 is the pin; joints 0 and 1 of the slide link are the two points that set
// the slide line. SL0 and SL1 are only filled when a slide link exists.
TAniGear::TSliderView TAniGear::ViewSlider(const TSlider& S) const {
    TSliderView V;
    V.Slider = &S;
    V.Pin = JointAt(*V.Slider, 1);
    V.SlideLink = V.Slider->SlideLink();
    if (V.SlideLink) {
        V.SL0 = JointAt(*V.SlideLink, 0);
        V.SL1 = JointAt(*V.SlideLink, 1);
    }
    return V;
}

// SL0 wins when both ends are known; nil when neither is.
TJoint* TAniGear::KnownEnd(const TSliderView& V) const {
    if (IsKnown(V.SL0))
        return V.SL0;
    return IsKnown(V.SL1) ? V.SL1 : nullptr;
}

// The slide link must exist and both its ends be known before a rule may use the line through SL0
// and SL1.
bool TAniGear::SlideLineKnown(const TSliderView& V) const {
    return V.SlideLink && IsKnown(V.SL0) && IsKnown(V.SL1);
}

// Coupler points start at index 2, past joint 0 and the pin; the first known one in list order is
// returned, virtual or not.
TJoint* TAniGear::KnownCouplerPoint(const TSlider& S) const {
    for (int I = 2; I < S.Joints().Count(); ++I)
        if (IsKnown(S.Joints().Items(I)))
            return S.Joints().Items(I);
    return nullptr;
}

// Gives the first known, non-virtual joint of Link other than J and A, or nil; for a link holding
// only those two it is always nil.
const TJoint* TAniGear::KnownJointBesides(const TCustomLink& Link, const TJoint& J,
                                          const TJoint& A) const {
    for (const TJoint* K : Link.Joints())
        if (K != &J && K != &A && !K->IsVirtual() && IsKnown(K))
            return K;
    return nullptr;
}

// Like KnownCouplerPoint, but skips virtual points and any point standing on the pin's place.
const TJoint* TAniGear::KnownPointApartFromPin(const TSlider& S, const TJoint& Pin) const {
    for (int I = 2; I < S.Joints().Count(); ++I) {
        const TJoint* K = S.Joints().Items(I);
        if (!K->IsVirtual() && IsKnown(K) && !K->IsSamePosition(Pin))
            return K;
    }
    return nullptr;
}

// Skip only narrows the search for a solved neighbour; the frame fallback is given no link to
// skip.
TJoint* TAniGear::SolvedElseFrameNeighbour(const TJoint& J, const TCustomLink* Skip) const {
    if (TJoint* K = FindSolvedNeighbour(J, nullptr, Skip))
        return K;
    return FindFrameNeighbour(J, nullptr);
}

// The first link of J held by a rotary drive against the frame decides; later links are not looked
// at.
TAniGear::TStep TAniGear::RackDrive(TJoint& J) const {
    // The step turns J about the drive's joint.
    for (const TCustomLink* L : J.Links())
        if (const TDrive* D = RotaryDriveAgainstFrame(*L))
            return std::make_unique<TAniDataRackDriveConJoint>(J, *D, GetVirtualJoints(J));
    return nullptr;
}

TAniGear::TStep TAniGear::SlidingDrive(TJoint& J, const TSliderView& V) const {
    // This rule drives only the pin, and only once both ends of the slide line are known.
    if (&J != V.Pin || !SlideLineKnown(V))
        return nullptr;
    const TDrive* D = SlidingDriveOn(*V.Slider);
    // The step measures the slide distance from the drive's joint, which must be in place.
    if (!D || !IsKnown(D->GetJoint()))
        return nullptr;
    return std::make_unique<TAniDataSliderDriveJoint>(J, *D, *V.Slider, GetVirtualJoints(J));
}

// Unlike SlidingDrive, one known end of the slide link suffices, together with a neighbour B of
// the pin found off the slider itself.
TAniGear::TStep TAniGear::PistonDriveAtPin(TJoint& J, const TSliderView& V) const {
    if (&J != V.Pin || !V.SlideLink)
        return nullptr;
    const TDrive* D = SlidingDriveOn(*V.Slider);
    const TJoint* A = KnownEnd(V);
    const TJoint* B = SolvedElseFrameNeighbour(J, V.Slider);
    if (!D || !A || !B)
        return nullptr;
    return std::make_unique<TAniDataPistonDrive>(J, *D, *A, *B, GetVirtualJoints(J));
}

TAniGear::TStep TAniGear::PistonDriveAtCouplerPoint(TJoint& J, const TSliderView& V) const {
    // Applies to the slider's coupler points (index 2 and up) while the pin is still unsolved;
    // here the neighbour search does not skip the slider.
    if (IsSolved(V.Pin) || V.Slider->Joints().IndexOf(&J) < 2 || !V.SlideLink)
        return nullptr;
    const TDrive* D = SlidingDriveOn(*V.Slider);
    const TJoint* A = KnownEnd(V);
    const TJoint* B = SolvedElseFrameNeighbour(J, nullptr);
    if (!D || !A || !B)
        return nullptr;
    return std::make_unique<TAniDataPistonDrive>(J, *D, *A, *B, GetVirtualJoints(J));
}

// J is not checked against the slider: a known coupler point B stands in for a neighbour, and the
// slide link needs only one known end.
TAniGear::TStep TAniGear::PistonDriveWithCouplerPoint(TJoint& J, const TSliderView& V) const {
    if (!V.SlideLink)
        return nullptr;
    const TJoint* B = KnownCouplerPoint(*V.Slider);
    const TDrive* D = SlidingDriveOn(*V.Slider);
    const TJoint* A = KnownEnd(V);
    if (!B || !D || !A)
        return nullptr;
    return std::make_unique<TAniDataPistonDriveSliderJointCrossJoint>(J, *D, *A, *B,
                                                                      GetVirtualJoints(J));
}

TAniGear::TStep TAniGear::TwoKnownNeighbours(TJoint& J) const {
    const TJoint* A = FindFrameNeighbour(J, nullptr);
    // B is sought off the link that joins A and J, so the two references lie on different links.
    const TJoint* B = FindSolvedNeighbour(J, nullptr, FindLinkWithJoints(A, &J));
    if (!A || !B) {
        // No frame neighbour besides a solved one: two solved neighbours on different links.
        A = B;
        // When a frame neighbour was found but no solved one, B was nil, so A is nil now and the
        // rule gives up instead of using the frame neighbour alone.
        if (!A)
            return nullptr;
        // The second solved neighbour must differ from A and lie off the link that joins A and J.
        B = FindSolvedNeighbour(J, A, FindLinkWithJoints(A, &J));
        if (!B)
            return nullptr;
    }
    return std::make_unique<TAniDataJointByTwoOthers>(J, *A, *B, GetVirtualJoints(J));
}

TAniGear::TStep TAniGear::PinOnKnownSlideLine(TJoint& J, const TSliderView& V) const {
    if (&J != V.Pin || !V.SlideLink)
        return nullptr;
    // C is looked up off the slider, preferring a solved joint to a frame joint.
    const TJoint* C = SolvedElseFrameNeighbour(J, V.Slider);
    if (!C || !SlideLineKnown(V))
        return nullptr;
    return std::make_unique<TAniDataSliderJoint>(J, *C, *V.SL0, *V.SL1, GetVirtualJoints(J));
}

TAniGear::TStep TAniGear::JointOfSlideLink(TJoint& J) const {
    // Every slider on every link of J is tried; the first whose pin and another real joint A of
    // that link are both known gives the step.
    for (const TCustomLink* L : J.Links())
        for (const TSlider* T : GetSlidersOnLink(*L)) {
            const TJoint* A = FirstRealJointExcept(*L, &J);
            const TJoint* Pin = JointAt(*T, 1);
            if (!IsKnown(Pin) || !IsKnown(A))
                continue;
            // BlockPoint and the two line points may each stay nil when no such point or holding
            // line exists; the step gets them as they are, and the third known joint of the link
            // may be nil too.
            TSlideLinkHold Hold;
            Hold.BlockPoint = KnownPointApartFromPin(*T, *Pin);
            std::tie(Hold.Line0, Hold.Line1) = LineHoldingArm(*L, *A, *Pin);
            return std::make_unique<TAniDataJointBySlider>(
                J, *A, *Pin, KnownJointBesides(*L, J, *A), Hold, GetVirtualJoints(J));
        }
    return nullptr;
}

namespace {
// P lies on the line L0 -> L1 within the joints' same-place tolerance.
bool OnLine(const TJoint& P, const TJoint& L0, const TJoint& L1) {
    // The cross product of the line's direction with P - L0 is Length times P's distance from the
    // line, so comparing it with the tolerance times Length tests the distance without a division.
    // Example: L0 (0, 0), L1 (10, 0), P (3, 0.5) give Cross 5 and Length 10, a distance of 0.5. A
    // line whose ends coincide never holds P.
    const long double UX = static_cast<long double>(L1.X()) - L0.X();
    const long double UY = static_cast<long double>(L1.Y()) - L0.Y();
    const long double Length = std::hypot(UX, UY);
    const long double Cross = UX * (P.Y() - L0.Y()) - UY * (P.X() - L0.X());
    return Length > 0 && std::fabs(Cross) < SamePlaceTolerance * Length;
}
} // namespace

// Only a second block on the pin can hold the pin on a line through A; the search stays among
// the pin's own links, so it costs nothing where no slotted arm is drawn.
std::pair<const TJoint*, const TJoint*>
TAniGear::LineHoldingArm(const TCustomLink& Arm, const TJoint& A, const TJoint& Pin) const {
    const TJoint* Arm0 = JointAt(Arm, 0);
    const TJoint* Arm1 = JointAt(Arm, 1);
    // Only sliders on the pin other than the arm are looked at; their slide link must not be the
    // arm, and its line must be known.
    for (const TCustomLink* L : Pin.Links()) {
        const TSlider* S = AsSlider(L);
        if (!S || L == &Arm)
            continue;
        const TSliderView V = ViewSlider(*S);
        // A present Arm1 also means Arm0 exists, since JointAt only fails past the joint count.
        if (V.Pin != &Pin || V.SlideLink == &Arm || !SlideLineKnown(V) || !Arm1)
            continue;
        // A frame joint also counts as carried when FFrame holds that slide link fixed.
        const bool CarriesA = V.SlideLink->Joints().Contains(&A) ||
                              (IsFrameJoint(&A) && FFrame && FFrame->IsFixed(*V.SlideLink));
        // All four points (A, the pin and both arm joints) must lie on that slide line; the first
        // slider that passes gives its line.
        if (CarriesA && OnLine(A, *V.SL0, *V.SL1) && OnLine(Pin, *V.SL0, *V.SL1) &&
            OnLine(*Arm0, *V.SL0, *V.SL1) && OnLine(*Arm1, *V.SL0, *V.SL1))
            return {V.SL0, V.SL1};
    }
    return {nullptr, nullptr};
}

TAniGear::TStep TAniGear::KnownBaseOfLink(TJoint& J) const {
    // Sliders are skipped; on any other link, joints 0 and 1 must both be known, and the first
    // such link gives the step.
    for (const TCustomLink* L : J.Links()) {
        if (AsSlider(L))
            continue;
        const TJoint* A = JointAt(*L, 0);
        const TJoint* B = JointAt(*L, 1);
        if (IsKnown(A) && IsKnown(B))
            return std::make_unique<TAniDataCrossjoint>(J, *A, *B, GetVirtualJoints(J));
    }
    return nullptr;
}

TAniGear::TStep TAniGear::TwoKnownJointsOfLink(TJoint& J) const {
    for (const TCustomLink* L : J.Links()) {
        const TJoint* Known[2] = {nullptr, nullptr};
        int Found = 0;
        // The first two known joints other than J, in list order, are used; virtual joints and
        // sliders count here, unlike in KnownBaseOfLink.
        for (const TJoint* K : L->Joints())
            if (K != &J && Found < 2 && IsKnown(K))
                Known[Found++] = K;
        if (Found == 2)
            return std::make_unique<TAniDataCrossjoint>(J, *Known[0], *Known[1],
                                                        GetVirtualJoints(J));
    }
    return nullptr;
}

TAniGear::TStep TAniGear::CouplerPointWithKnownPin(TJoint& J, const TSliderView& V) const {
    // The step takes the slider's joint 0 with the slide line, not the pin; the known pin only
    // gates the rule.
    if (!SlideLineKnown(V) || !IsKnown(V.Pin))
        return nullptr;
    return std::make_unique<TAniDataCrossjointSlider>(J, *V.Slider->Joints().Items(0), *V.SL0,
                                                      *V.SL1, GetVirtualJoints(J));
}

TAniGear::TStep TAniGear::SliderPointFromCouplerPoint(TJoint& J, const TSliderView& V) const {
    // Needs the known slide line and the first known coupler point of the slider.
    if (!SlideLineKnown(V))
        return nullptr;
    const TJoint* A = KnownCouplerPoint(*V.Slider);
    if (!A)
        return nullptr;
    return std::make_unique<TAniDataSliderByCrosspointStraightOne>(J, *A, *V.SL0, *V.SL1,
                                                                   GetVirtualJoints(J));
}

TAniGear::TStep TAniGear::CouplerPointWithKnownNeighbour(TJoint& J, const TSliderView& V) const {
    // Joint 0 and the pin are left to other rules; the known neighbour is searched off the slider.
    if (&J == JointAt(*V.Slider, 0) || &J == V.Pin || !SlideLineKnown(V))
        return nullptr;
    const TJoint* N = FindKnownNeighbour(J, nullptr, V.Slider);
    if (!N)
        return nullptr;
    return std::make_unique<TAniDataCrosspointSliderByStraightOne>(J, *N, *V.SL0, *V.SL1,
                                                                   GetVirtualJoints(J));
}

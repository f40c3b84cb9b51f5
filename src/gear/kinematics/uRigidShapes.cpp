#include "gear/kinematics/uRigidShapes.h"

#include "gear/uGearData.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uSlider.h"

#include <algorithm>
#include <cmath>

namespace {
// Far above the rounding of any construction, far below a part that is out of shape.
constexpr double Rounding = 1e-6;

struct TLocal {
    double Along, Left;
};

// P - Origin in the frame whose x axis runs from From to To; none when From and To coincide.
bool Local(const TJoint& P, const TJoint& Origin, const TJoint& From, const TJoint& To,
           TLocal& Seen) {
    const double UX = To.X() - From.X(), UY = To.Y() - From.Y();
    const double Length = std::hypot(UX, UY);
    if (!(Length > SamePlaceTolerance))
        return false;
    const double DX = P.X() - Origin.X(), DY = P.Y() - Origin.Y();
    Seen = {(DX * UX + DY * UY) / Length, (DY * UX - DX * UY) / Length};
    return true;
}

// The real joint of the list furthest from Origin, other than Origin; nil when all stand on it.
const TJoint* FurthestFrom(const TJointList& Joints, const TJoint& Origin) {
    const TJoint* Furthest = nullptr;
    double Distance = SamePlaceTolerance;
    for (const TJoint* K : Joints)
        if (!K->IsVirtual() && K->DistanceToJoint(Origin) > Distance) {
            Furthest = K;
            Distance = K->DistanceToJoint(Origin);
        }
    return Furthest;
}
} // namespace

void TKeptByPlan::Distance(const TJoint& P, const TJoint& Q) {
    FDistances.emplace(std::min(&P, &Q), std::max(&P, &Q));
}

void TKeptByPlan::InFrame(const TJoint& P, const TJoint& O, const TJoint& T) {
    Distance(P, O);
    FInFrame.insert({&P, &O, &T});
}

void TKeptByPlan::OnSide(const TJoint& P, const TJoint& O, const TJoint& T) {
    Distance(P, O);
    Distance(P, T);
    FOnSide.insert({&P, &O, &T});
}

bool TKeptByPlan::KeepsDistance(const TJoint& P, const TJoint& Q) const {
    return FDistances.count({std::min(&P, &Q), std::max(&P, &Q)}) != 0;
}

// Two sides and the angle between them, or three sides and the turn of the triangle, keep it.
bool TKeptByPlan::KeepsInFrame(const TJoint& P, const TJoint& O, const TJoint& T) const {
    if (&P == &T)
        return KeepsDistance(P, O);
    if (FInFrame.count({&P, &O, &T}))
        return true;
    if (FInFrame.count({&T, &O, &P}))
        return KeepsDistance(P, O);
    return (FOnSide.count({&P, &O, &T}) || FOnSide.count({&P, &T, &O})) && KeepsDistance(O, T);
}

TRigidShapes::TRigidShapes(const TGearData& Data, const TKeptByPlan& Kept) {
    for (const TCustomLink* L : Data.Links()) {
        if (AsRack(L))
            continue;
        MeasureLink(*L, Kept);
        if (const TSlider* S = AsSlider(L))
            MeasureBlock(*S);
    }
}

// In the frame of the first real joint and the one furthest from it, no joint is far out along
// the axis, so a small turn of the axis moves no place by much.
void TRigidShapes::MeasureLink(const TCustomLink& Link, const TKeptByPlan& Kept) {
    const TJoint* Origin = nullptr;
    for (const TJoint* K : Link.Joints())
        if (!K->IsVirtual()) {
            Origin = K;
            break;
        }
    const TJoint* To = Origin ? FurthestFrom(Link.Joints(), *Origin) : nullptr;
    if (!To)
        return;
    for (const TJoint* K : Link.Joints())
        if (!K->IsVirtual() && K != Origin && !Kept.KeepsInFrame(*K, *Origin, *To))
            Measure(*K, *Origin, *Origin, *To, false);
}

// A block without points of its own besides its pin has no angle to keep; a virtual joint drawn
// away from its pin follows no step.
void TRigidShapes::MeasureBlock(const TSlider& Block) {
    const TLink* Line = Block.SlideLink();
    const TJointList& Joints = Block.Joints();
    if (!Line || Line->Joints().Count() < 2 || Joints.Count() < 2)
        return;
    const TJoint* Virtual = Joints.Items(0);
    const TJoint* Pin = Joints.Items(1);
    if (!Virtual->IsVirtual() || !Virtual->IsSamePosition(*Pin))
        return;
    const TJoint* L0 = Line->Joints().Items(0);
    const TJoint* L1 = Line->Joints().Items(1);
    if (L0->DistanceToJoint(*L1) <= SamePlaceTolerance)
        return;
    Measure(*Virtual, *L0, *L0, *L1, true);
    if (const TJoint* Point = FurthestFrom(Joints, *Pin))
        Measure(*Point, *Pin, *L0, *L1, false);
}

void TRigidShapes::Measure(const TJoint& Joint, const TJoint& Origin, const TJoint& From,
                           const TJoint& To, bool AcrossOnly) {
    TLocal Seen{};
    Local(Joint, Origin, From, To, Seen);
    const double Lever = Joint.DistanceToJoint(Origin) / From.DistanceToJoint(To);
    FSeen.push_back(
        {&Joint, &Origin, &From, &To, Seen.Along, Seen.Left, AcrossOnly, Rounding * (1 + Lever)});
}

// As Local, with both sides taken times the axis' length: a square root but no division, since
// every solved position runs through here.
bool TRigidShapes::Holds(const TSeen& Seen) {
    const double UX = Seen.To->X() - Seen.From->X(), UY = Seen.To->Y() - Seen.From->Y();
    const double Length = std::sqrt(UX * UX + UY * UY);
    if (!(Length > SamePlaceTolerance))
        return false;
    const double DX = Seen.Joint->X() - Seen.Origin->X(), DY = Seen.Joint->Y() - Seen.Origin->Y();
    const double Within = Seen.Tolerance * Length;
    return std::fabs(DY * UX - DX * UY - Seen.Left * Length) <= Within &&
           (Seen.AcrossOnly || std::fabs(DX * UX + DY * UY - Seen.Along * Length) <= Within);
}

bool TRigidShapes::AllHold() const {
    for (const TSeen& Seen : FSeen)
        if (!Holds(Seen))
            return false;
    return true;
}

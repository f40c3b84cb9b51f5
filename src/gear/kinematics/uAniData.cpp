#include "gear/kinematics/uAniData.h"

#include "gear/kinematics/uRigidShapes.h"
#include "gear/uDrive.h"
#include "gear/uJoint.h"

#include <cmath>

namespace {
// The drawn place and a probe coincide strictly below this distance.
constexpr double MatchDistance = 1e-10;

double Distance(TMMPoint A, TMMPoint B) {
    return std::hypot(A.X - B.X, A.Y - B.Y);
}
} // namespace

void TAniData::MoveVirtualJoints() {
    for (TJoint* Virtual : FVirtualJoints)
        Virtual->SetPlaceUntold(FJoint.Position());
}

bool TAniData::ChooseWhich(const TProbe& Probe, bool FalseWins) const {
    const TMMPoint J = FJoint.Position();
    const std::optional<TMMPoint> OnTrue = Probe(true);
    const std::optional<TMMPoint> OnFalse = Probe(false);
    const bool TrueMatches = OnTrue && Distance(*OnTrue, J) < MatchDistance;
    const bool FalseMatches = OnFalse && Distance(*OnFalse, J) < MatchDistance;
    if (FalseMatches && (FalseWins || !TrueMatches))
        return false;
    if (TrueMatches || !OnFalse)
        return true;
    if (!OnTrue)
        return false;
    return Distance(*OnTrue, J) <= Distance(*OnFalse, J);
}

TRigidPlacement::TRigidPlacement(const TJoint& Joint, const TJoint& A, const TJoint& From,
                                 const TJoint& To)
    : FA(A), FFrom(From), FTo(To) {
    const TDirection U = UnitDirection(From, To);
    const long double DX = static_cast<long double>(Joint.X()) - A.X();
    const long double DY = static_cast<long double>(Joint.Y()) - A.Y();
    FAlong = DX * U.X + DY * U.Y;
    FLeft = DY * U.X - DX * U.Y;
}

void TRigidPlacement::Keeps(const TJoint& Joint, TKeptByPlan& Kept) const {
    if (&FA == &FFrom && !FFrom.IsSamePosition(FTo))
        Kept.InFrame(Joint, FA, FTo);
}

TAniDataRackDriveConJoint::TAniDataRackDriveConJoint(TJoint& Joint, const TDrive& Drive,
                                                     TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)), FDrive(Drive), FCenter(Drive.GetJoint()) {
    if (FCenter) {
        FStartX = static_cast<long double>(Joint.X()) - FCenter->X();
        FStartY = static_cast<long double>(Joint.Y()) - FCenter->Y();
    }
}

void TAniDataRackDriveConJoint::Keeps(TKeptByPlan& Kept) const {
    if (FCenter)
        Kept.Distance(Joint(), *FCenter);
}

// The drive angle is turned in double precision: extended sine and cosine would cost several
// times a whole position.
bool TAniDataRackDriveConJoint::Calculate(int Position) {
    if (!FCenter)
        return false;
    const double Angle = FDrive.GetValue(Position);
    const long double Cos = std::cos(Angle);
    const long double Sin = std::sin(Angle);
    return Place(TMMPoint{static_cast<double>(FCenter->X() + Cos * FStartX - Sin * FStartY),
                          static_cast<double>(FCenter->Y() + Sin * FStartX + Cos * FStartY)});
}

namespace {
// The pin B is where the drawing put it, so the joint's angle against the ray A -> B is kept
// rather than assuming the joint lies on that ray. The ray is the last resort: it has no
// direction where B stands on A and reverses where B passes A.
TRigidPlacement SlideLinkPlacement(const TJoint& Joint, const TJoint& A, const TJoint& B,
                                   const TJoint* Guide, const TSlideLinkHold& Hold) {
    if (Guide)
        return TRigidPlacement(Joint, A, A, *Guide);
    if (Hold.BlockPoint)
        return TRigidPlacement(Joint, A, B, *Hold.BlockPoint);
    if (Hold.Line0 && Hold.Line1)
        return TRigidPlacement(Joint, A, *Hold.Line0, *Hold.Line1);
    return TRigidPlacement(Joint, A, A, B);
}
} // namespace

TAniDataJointBySlider::TAniDataJointBySlider(TJoint& Joint, const TJoint& A, const TJoint& B,
                                             const TJoint* Guide, const TSlideLinkHold& Hold,
                                             TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)),
      FPlacement(SlideLinkPlacement(Joint, A, B, Guide, Hold)) {}

bool TAniDataJointBySlider::Calculate(int) {
    return Place(FPlacement.Place());
}

TAniDataCrossjoint::TAniDataCrossjoint(TJoint& Joint, const TJoint& A, const TJoint& B,
                                       TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)), FPlacement(Joint, A, A, B) {}

bool TAniDataCrossjoint::Calculate(int) {
    return Place(FPlacement.Place());
}

void TAniDataCrossjoint::Keeps(TKeptByPlan& Kept) const {
    FPlacement.Keeps(Joint(), Kept);
}

// The slide line B -> C is the direction the slider turns with, so the offset is measured
// against it; the direction to C would differ when the slider lies beyond C.
TAniDataCrossjointSlider::TAniDataCrossjointSlider(TJoint& Joint, const TJoint& A, const TJoint& B,
                                                   const TJoint& C, TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)), FPlacement(Joint, A, B, C) {}

bool TAniDataCrossjointSlider::Calculate(int) {
    return Place(FPlacement.Place());
}

TAniDataSliderByCrosspointStraightOne::TAniDataSliderByCrosspointStraightOne(
    TJoint& Joint, const TJoint& A, const TJoint& B, const TJoint& C, TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)), FPlacement(Joint, A, B, C) {}

bool TAniDataSliderByCrosspointStraightOne::Calculate(int) {
    return Place(FPlacement.Place());
}

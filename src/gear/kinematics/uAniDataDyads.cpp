// The steps that cross two figures through known joints, without a drive.
#include "gear/kinematics/uAniData.h"

#include "gear/kinematics/uRigidShapes.h"
#include "gear/kinematics/uTCoordSystem.h"
#include "gear/uGearUtils.h"
#include "gear/uJoint.h"

#include <cmath>

TAniDataJointByTwoOthers::TAniDataJointByTwoOthers(TJoint& Joint, const TJoint& A, const TJoint& B,
                                                   TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)), FA(A), FB(B),
      FCircleA(TCircle::Through(JointPosition(A), Joint.Position())),
      FCircleB(TCircle::Through(JointPosition(B), Joint.Position())),
      FWhich(
          ChooseWhich([this](bool Which) { return FCircleA.Intersect(FCircleB, Which); }, true)) {}

bool TAniDataJointByTwoOthers::Calculate(int) {
    return Place(FCircleA.Intersect(FCircleB, FWhich));
}

// Drawn in line with A and B, where the two circles only touch, the joint keeps nothing for sure.
void TAniDataJointByTwoOthers::Keeps(TKeptByPlan& Kept) const {
    const TJoint& J = Joint();
    const long double UX = static_cast<long double>(FB.X()) - FA.X();
    const long double UY = static_cast<long double>(FB.Y()) - FA.Y();
    const long double Cross = UX * (J.Y() - FA.Y()) - UY * (J.X() - FA.X());
    if (std::fabs(Cross) > 1e-6L * (std::fabs(UX) + std::fabs(UY)))
        Kept.OnSide(J, FA, FB);
}

TAniDataSliderJoint::TAniDataSliderJoint(TJoint& Joint, const TJoint& C, const TJoint& L1,
                                         const TJoint& L2, TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)), FLine(JointPosition(L1), JointPosition(L2)),
      FCircle(TCircle::Through(JointPosition(C), Joint.Position())),
      FWhich(ChooseWhich([this](bool Which) { return FCircle.IntersectLine(FLine, Which); })) {}

bool TAniDataSliderJoint::Calculate(int) {
    return Place(FCircle.IntersectLine(FLine, FWhich));
}

// The joint keeps its drawn signed distance from the slide line, so it crosses the circle with
// the line shifted by that distance.
TAniDataCrosspointSliderByStraightOne::TAniDataCrosspointSliderByStraightOne(
    TJoint& Joint, const TJoint& N, const TJoint& L1, const TJoint& L2,
    TVirtualJoints VirtualJoints)
    : TAniData(Joint, std::move(VirtualJoints)),
      FCircle(TCircle::Through(JointPosition(N), Joint.Position())),
      FLine(JointPosition(L1), JointPosition(L2)),
      FOffset(TCoordSystem(L1.Position(), L2.Position()).ToLocalY(Joint.X(), Joint.Y())),
      FWhich(ChooseWhich(
          [this](bool Which) { return FCircle.IntersectLine(FLine.Parallel(FOffset), Which); })) {}

bool TAniDataCrosspointSliderByStraightOne::Calculate(int) {
    return Place(FCircle.IntersectLine(FLine.Parallel(FOffset), FWhich));
}

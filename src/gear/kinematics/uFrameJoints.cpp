/*
 * Finds the frame: joints that lie on any rack link, then links that count as fixed, being racks
 * or holding more than one of those joints.
 */
#include "gear/kinematics/uFrameJoints.h"

#include "gear/uGearData.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"

#include <algorithm>

TFrameJoints::TFrameJoints(const TGearData& Data) {
    for (const TJoint* J : Data.Joints())
        if (std::any_of(J->Links().begin(), J->Links().end(),
                        [](const TCustomLink* L) { return AsRack(L) != nullptr; }))
            FJoints.insert(J);
    for (const TCustomLink* L : Data.Links()) {
        const TJointList& Joints = L->Joints();
        // Two frame joints hold a link still, while one lets it turn about that joint; a bar on
        // two frame joints and one free joint counts 2 and is fixed.
        if (AsRack(L) || std::count_if(Joints.begin(), Joints.end(),
                                       [this](const TJoint* J) { return Contains(J); }) > 1)
            FFixed.insert(L);
    }
}

// False for a joint with no links.
bool TFrameJoints::IsOnFixedLink(const TJoint& Joint) const {
    return std::any_of(Joint.Links().begin(), Joint.Links().end(),
                       [this](const TCustomLink* L) { return IsFixed(*L); });
}

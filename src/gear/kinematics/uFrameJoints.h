// The frame joints of a model and the links they hold fixed, found in one look over its
// connections. Asking a joint's links for the frame at every turn costs, at a joint that carries
// many links, the square of them.
#pragma once

#include <unordered_set>

class TCustomLink;
class TGearData;
class TJoint;

class TFrameJoints {
public:
    // The model as it stands now; an edit afterwards is not seen.
    explicit TFrameJoints(const TGearData& Data);

    // The joint has the frame among its links.
    bool Contains(const TJoint* Joint) const { return FJoints.count(Joint) != 0; }
    // The frame itself, or a link that two or more frame joints hold to it: the one home of that
    // rule, which the planner, the mobility count, the model's numbering and the file reader's
    // numbering share.
    bool IsFixed(const TCustomLink& Link) const { return FFixed.count(&Link) != 0; }
    // A frame joint, or a joint on a fixed link: it stays with the frame.
    bool IsOnFixedLink(const TJoint& Joint) const;

private:
    std::unordered_set<const TJoint*> FJoints;
    std::unordered_set<const TCustomLink*> FFixed;
};

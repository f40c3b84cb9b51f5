// What every solved gear position keeps from the drawing: each moving link its shape, and each
// block its distance across its slide line and its angle against it. A plan places every joint by
// its own construction; where the drawing cannot move at all, those constructions still answer,
// and only a part they leave broken tells that the position does not exist.
#pragma once

#include <array>
#include <set>
#include <utility>
#include <vector>

class TCustomLink;
class TGearData;
class TJoint;
class TSlider;

// What the plan's constructions keep of the drawing by themselves, told by the steps as the
// drawing stands: what they keep needs no check in a solved position, which on a mechanism of
// bars and plates is every check.
class TKeptByPlan {
public:
    // The distance between P and Q.
    void Distance(const TJoint& P, const TJoint& Q);
    // P's place in the frame with origin O and its x axis from O to T.
    void InFrame(const TJoint& P, const TJoint& O, const TJoint& T);
    // P's distances from O and T and its side of the line O -> T, which must not run through P.
    void OnSide(const TJoint& P, const TJoint& O, const TJoint& T);

    bool KeepsDistance(const TJoint& P, const TJoint& Q) const;
    // P's place in the frame with origin O and its x axis from O to T: told so, or it follows
    // from what is kept of the triangle O, T, P.
    bool KeepsInFrame(const TJoint& P, const TJoint& O, const TJoint& T) const;

private:
    using TTriple = std::array<const TJoint*, 3>;
    std::set<std::pair<const TJoint*, const TJoint*>> FDistances;
    std::set<TTriple> FInFrame;
    std::set<TTriple> FOnSide;
};

class TRigidShapes {
public:
    // Measures the mechanism as it stands, which counts as the drawing, leaving out the places
    // of links' joints that Kept tells are kept anyway.
    TRigidShapes(const TGearData& Data, const TKeptByPlan& Kept);

    // Every measured place is kept within rounding; at once where the plan keeps them all.
    bool Kept() const { return FSeen.empty() || AllHold(); }

private:
    // A joint seen in the frame with origin Origin and its x axis from From to To.
    struct TSeen {
        const TJoint* Joint;
        const TJoint* Origin;
        const TJoint* From;
        const TJoint* To;
        double Along, Left;
        bool AcrossOnly; // a block's place along its slide line is free
        double Tolerance;
    };

    void MeasureLink(const TCustomLink& Link, const TKeptByPlan& Kept);
    void MeasureBlock(const TSlider& Block);
    void Measure(const TJoint& Joint, const TJoint& Origin, const TJoint& From, const TJoint& To,
                 bool AcrossOnly);
    static bool Holds(const TSeen& Seen);
    bool AllHold() const;

    std::vector<TSeen> FSeen;
};

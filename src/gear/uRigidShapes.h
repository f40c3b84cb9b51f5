// What every solved gear position keeps from the drawing: each moving link its shape, and each
// block its distance across its slide line and its angle against it. A plan places every joint by
// its own construction; where the drawing cannot move at all, those constructions still answer,
// and only a part they leave broken tells that the position does not exist.
#pragma once

#include <vector>

class TCustomLink;
class TGearData;
class TJoint;
class TSlider;

class TRigidShapes {
public:
    // Measures the mechanism as it stands, which counts as the drawing.
    explicit TRigidShapes(const TGearData& Data);

    // Every measured place is kept within rounding.
    bool Kept() const;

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

    void MeasureLink(const TCustomLink& Link);
    void MeasureBlock(const TSlider& Block);
    void Measure(const TJoint& Joint, const TJoint& Origin, const TJoint& From, const TJoint& To,
                 bool AcrossOnly);
    static bool Holds(const TSeen& Seen);

    std::vector<TSeen> FSeen;
};

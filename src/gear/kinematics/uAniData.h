// The solver steps: each places one moving joint of the mechanism for one gear position from
// joints that are known by then. A step measures its constants (distances, angle offsets, the
// branch of a two-point construction) in the drawn position when it is made.
#pragma once

#include "gear/kinematics/uTCircle.h"
#include "gear/kinematics/uTStraightOne.h"
#include "gear/uJoint.h"
#include "surface/MMTypes.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TJoint;
class TDrive;
class TKeptByPlan;
class TSlider;

// The virtual joints that lie at a joint's place, one for each block the joint carries.
using TVirtualJoints = std::vector<TJoint*>;

class TAniData {
public:
    TAniData(TJoint& Joint, TVirtualJoints VirtualJoints)
        : FJoint(Joint), FVirtualJoints(std::move(VirtualJoints)) {}
    virtual ~TAniData() = default;
    TAniData(const TAniData&) = delete;
    TAniData& operator=(const TAniData&) = delete;

    TJoint& Joint() const { return FJoint; }
    // The virtual joints of the joint's blocks that lie at the joint's place; they move along.
    const TVirtualJoints& VirtualJoints() const { return FVirtualJoints; }

    // Places the joint for gear position Position (0-based) with plain stores. False when the
    // construction has no solution there; the joint and its virtual joints then stay unchanged.
    virtual bool Calculate(int Position) = 0;
    // Tells what the construction keeps of the drawing whatever the position; the drawing must
    // stand. The base tells nothing.
    virtual void Keeps(TKeptByPlan&) const {}

protected:
    // Most joints carry no block, and every position passes here for every joint.
    void UpdateVirtualJoint() {
        if (!FVirtualJoints.empty())
            MoveVirtualJoints();
    }
    // J := P with plain stores and the virtual joints along, told by the plan's owner once the
    // position is solved; false (nothing moved) without P. Inline, as every step of every
    // position ends here.
    bool Place(const std::optional<TMMPoint>& P) {
        if (!P)
            return false;
        FJoint.SetPlaceUntold(*P);
        UpdateVirtualJoint();
        return true;
    }
    // The branch of a two-point construction that reproduces the drawn place of the joint.
    // Probe(Which) is the construction's point for that branch. A probe matches within 1e-10;
    // with FalseWins the false branch is preferred when both match. When neither matches (a
    // dead-centre drawing) the nearer probe is taken, and true when there is none.
    using TProbe = std::function<std::optional<TMMPoint>(bool Which)>;
    bool ChooseWhich(const TProbe& Probe, bool FalseWins = false) const;

private:
    void MoveVirtualJoints();

    TJoint& FJoint;
    TVirtualJoints FVirtualJoints;
};

// The plan, in solving order; it owns its steps.
using TAniDataList = std::vector<std::unique_ptr<TAniData>>;

// A point held rigidly in the frame with origin A whose x axis points from From to To: its drawn
// distance from A and its drawn angle against that direction stay. Kept as frame coordinates, so
// placing it needs no trigonometry.
class TRigidPlacement {
public:
    TRigidPlacement(const TJoint& Joint, const TJoint& A, const TJoint& From, const TJoint& To);
    // Inline: the placement of every joint of a plate in every position.
    TMMPoint Place() const {
        const TDirection U = UnitDirection(FFrom, FTo);
        return TMMPoint{static_cast<double>(FA.X() + FAlong * U.X - FLeft * U.Y),
                        static_cast<double>(FA.Y() + FAlong * U.Y + FLeft * U.X)};
    }
    // The joint's place in the frame, where the frame turns with the line from A.
    void Keeps(const TJoint& Joint, TKeptByPlan& Kept) const;

private:
    struct TDirection {
        long double X, Y;
    };
    // The unit vector from From to To; coincident points give the direction pi / 2, as their
    // angle does.
    static TDirection UnitDirection(const TJoint& From, const TJoint& To) {
        const long double DX = static_cast<long double>(To.X()) - From.X();
        const long double DY = static_cast<long double>(To.Y()) - From.Y();
        const long double Length = std::sqrt(DX * DX + DY * DY);
        if (!(Length > 0))
            return {0, 1};
        return {DX / Length, DY / Length};
    }

    const TJoint& FA;
    const TJoint& FFrom;
    const TJoint& FTo;
    long double FAlong;
    long double FLeft;
};

// Turned by a rotary drive about the drive's joint.
class TAniDataRackDriveConJoint : public TAniData {
public:
    TAniDataRackDriveConJoint(TJoint& Joint, const TDrive& Drive, TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;
    void Keeps(TKeptByPlan& Kept) const override;

private:
    const TDrive& FDrive;
    const TJoint* FCenter;
    // The drawn vector from the centre to the joint, which the drive value turns.
    long double FStartX = 0;
    long double FStartY = 0;
};

// The crossing of the circles about A and B through the joint.
class TAniDataJointByTwoOthers : public TAniData {
public:
    TAniDataJointByTwoOthers(TJoint& Joint, const TJoint& A, const TJoint& B,
                             TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;
    void Keeps(TKeptByPlan& Kept) const override;

private:
    const TJoint& FA;
    const TJoint& FB;
    TCircle FCircleA;
    TCircle FCircleB;
    bool FWhich;
};

// The crossing of the circle about C with the slide line L1 -> L2.
class TAniDataSliderJoint : public TAniData {
public:
    TAniDataSliderJoint(TJoint& Joint, const TJoint& C, const TJoint& L1, const TJoint& L2,
                        TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    TStraightOne FLine;
    TCircle FCircle;
    bool FWhich;
};

// What holds the turn of a slide link from its known joint A, when the link has no second known
// joint: a known point of the block off its pin B, since the block keeps its angle against the
// link; or the slide line Line0 -> Line1 of another block on B, which runs through A and turns
// with it and so holds the link on that line, also where B passes or stands on A.
struct TSlideLinkHold {
    const TJoint* BlockPoint = nullptr;
    const TJoint* Line0 = nullptr;
    const TJoint* Line1 = nullptr;
};

// A joint of a slide link, held rigidly against what turns with the link: the line from A to
// the link's second known joint Guide; else what Hold names; else, the pin the block's only
// known point, the ray from A through B, which turns round when the block passes A.
class TAniDataJointBySlider : public TAniData {
public:
    TAniDataJointBySlider(TJoint& Joint, const TJoint& A, const TJoint& B, const TJoint* Guide,
                          const TSlideLinkHold& Hold, TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    TRigidPlacement FPlacement;
};

// Rigidly fixed to the line A -> B.
class TAniDataCrossjoint : public TAniData {
public:
    TAniDataCrossjoint(TJoint& Joint, const TJoint& A, const TJoint& B,
                       TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;
    void Keeps(TKeptByPlan& Kept) const override;

private:
    TRigidPlacement FPlacement;
};

// Turns about the slider's virtual joint A with the slide line B -> C.
class TAniDataCrossjointSlider : public TAniData {
public:
    TAniDataCrossjointSlider(TJoint& Joint, const TJoint& A, const TJoint& B, const TJoint& C,
                             TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    TRigidPlacement FPlacement;
};

// Kept at its distance from the known coupler point A, turning with the slide line B -> C.
class TAniDataSliderByCrosspointStraightOne : public TAniData {
public:
    TAniDataSliderByCrosspointStraightOne(TJoint& Joint, const TJoint& A, const TJoint& B,
                                          const TJoint& C, TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    TRigidPlacement FPlacement;
};

// Keeps its sideways offset from the slide line L1 -> L2 and its distance from N.
class TAniDataCrosspointSliderByStraightOne : public TAniData {
public:
    TAniDataCrosspointSliderByStraightOne(TJoint& Joint, const TJoint& N, const TJoint& L1,
                                          const TJoint& L2, TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    TCircle FCircle;
    TStraightOne FLine;
    long double FOffset;
    bool FWhich;
};

// A block's pin moved by a sliding drive along the block's slide line.
class TAniDataSliderDriveJoint : public TAniData {
public:
    TAniDataSliderDriveJoint(TJoint& Joint, const TDrive& Drive, const TSlider& Block,
                             TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    const TDrive& FDrive;
    // Both missing when the block's slide link or the drive joint is missing.
    std::optional<TCircle> FCircle;
    std::optional<TStraightOne> FLine;
    long double FBase = 0;
    bool FWhich = true;
};

// The axis along which a sliding drive moves a block, the way a positive value moves it, and the
// block's drawn distance from the drive joint. Without the drive's slider and slide link the axis
// points from the known end A of the slide line to the joint, which then counts as lying on the
// line, away from A.
struct TDrivenAxis {
    struct TSeen {
        long double Along, Across;
    };
    TDrivenAxis(const TJoint& Joint, const TJoint& A, const TDrive& Drive);
    // P - From in the axis frame, as drawn.
    TSeen Seen(const TJoint& P, const TJoint& From) const;
    long double UX = 1, UY = 0;
    long double SlideDistance = 0;
};

// The distance from the known end A of the slide line to a point of the block that a sliding
// drive moves: the point's foot on the line moves by the drive value, the way that lengthens the
// block's distance from the drive joint, and its sideways offset stays.
class TDrivenSlideRadius {
public:
    TDrivenSlideRadius(const TJoint& Joint, const TJoint& A, const TDrive& Drive);
    // None where the block would have to pass the drive joint.
    std::optional<long double> At(int Position) const;

private:
    const TDrive& FDrive;
    TDrivenAxis FAxis;
    TDrivenAxis::TSeen FSeen;
};

// A point of a block that a sliding drive moves, kept on the block from another point B of it
// that is placed already: A, the known end of the slide line, lies where the drive value puts it
// in the block's frame, and the block turns so that A and B stand where they are. Unlike two
// circles this has one answer, also when A, the point and B are in line.
class TDrivenBlockPlacement {
public:
    TDrivenBlockPlacement(const TJoint& Joint, const TJoint& A, const TJoint& B,
                          const TDrive& Drive);
    // None where the block would have to pass the drive joint, or A would stand on B.
    std::optional<TMMPoint> Place(int Position) const;

private:
    const TJoint& FA;
    const TJoint& FB;
    const TDrive& FDrive;
    TDrivenAxis FAxis;
    TDrivenAxis::TSeen FBSeen;     // B - A in the axis frame, as drawn
    TDrivenAxis::TSeen FJointSeen; // the joint - B in the axis frame
};

// The crossing of a driven circle about A with the circle about B; or, when B is a point of the
// joint's own block, the joint kept on the block.
class TAniDataPistonDrive : public TAniData {
public:
    TAniDataPistonDrive(TJoint& Joint, const TDrive& Drive, const TJoint& A, const TJoint& B,
                        TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    TCircle FCircleA;
    TCircle FCircleB;
    TDrivenSlideRadius FRadius;
    std::optional<TDrivenBlockPlacement> FOnBlock;
    bool FWhich;
};

// As TAniDataPistonDrive; A, the joint and B in line, the joint is kept on the block as well,
// where the circles would only touch.
class TAniDataPistonDriveSliderJointCrossJoint : public TAniData {
public:
    TAniDataPistonDriveSliderJointCrossJoint(TJoint& Joint, const TDrive& Drive, const TJoint& A,
                                             const TJoint& B, TVirtualJoints VirtualJoints);
    bool Calculate(int Position) override;

private:
    TCircle FCircleB;
    // Exactly one of the two: the driven circle, or the place on the block.
    std::optional<TCircle> FCircleA;
    std::optional<TDrivenBlockPlacement> FOnBlock;
    TDrivenSlideRadius FRadius;
    bool FWhich;
};

// The kinematic planner: decides whether the drawn mechanism can be animated and orders one solver
// step per moving joint, each reading only frame joints and joints placed by earlier steps; then
// solves gear positions by running the steps in that order. The construction rules live in
// uTAniGearRules.cpp.
#pragma once

#include "gear/kinematics/uAniData.h"
#include "gear/kinematics/uFrameJoints.h"
#include "gear/kinematics/uRigidShapes.h"
#include "gear/uGearPart.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TAniGear {
public:
    explicit TAniGear(TGearData& GearData);
    virtual ~TAniGear() = default;
    TAniGear(const TAniGear&) = delete;
    TAniGear& operator=(const TAniGear&) = delete;

    TGearData& GearData() const { return FGearData; }
    // The real moving joints that have no step yet.
    const TJointList& OpenJoints() const { return FOpenJoints; }
    // The plan, in solving order.
    const TAniDataList& Solvers() const { return FSolvers; }

    // Plans the mechanism anew; true when every moving joint got a step.
    bool BuildFrom();
    // Runs the plan for one gear position and stops at the first step that cannot place its
    // joint; true when all succeed (also for an empty plan) and, once planned, every part keeps
    // its drawn shape. The joints placed are told to the model and the surface at the end.
    bool Calculate(int Position);

    // Degrees of freedom by the planar mobility count (the drives not counted in), in proportion
    // to the connections.
    int Mobility() const;

    // The searches of the rules, over the neighbours of J: the joints of J's links in their
    // order. A null exclusion excludes nothing.
    TJoint* FindFrameNeighbour(const TJoint& J, const TJoint* ExcludeJoint) const;
    TJoint* FindSolvedNeighbour(const TJoint& J, const TJoint* ExcludeJoint,
                                const TCustomLink* ExcludeLink) const;
    // A frame neighbour (ExcludeLink does not apply to it), else a solved one.
    TJoint* FindKnownNeighbour(const TJoint& J, const TJoint* ExcludeJoint,
                               const TCustomLink* ExcludeLink) const;
    // The virtual joints at J's place of every block J carries, moved along with J.
    TVirtualJoints GetVirtualJoints(const TJoint& J) const;

    // The lookups below answer for the mechanism as it was last planned, from indexes made for
    // that planning, so that a pass costs no scan of the whole model; they give what a plain
    // search over the model gives.
    // The first link of the model that holds both; nil when A is nil.
    virtual TCustomLink* FindLinkWithJoints(const TJoint* A, const TJoint* B) const;
    // The sliders whose slide link is Link, in the model's order.
    virtual const std::vector<TSlider*>& GetSlidersOnLink(const TCustomLink& Link) const;

protected:
    using TStep = std::unique_ptr<TAniData>;
    static constexpr int RuleCount = 13;

    virtual bool IsSolved(const TJoint* J) const;
    // The first sliding drive that names the slider as one of its links.
    virtual TDrive* SlidingDriveOn(const TSlider& S) const;
    // The first rotary drive, with a joint, between Link and the frame.
    virtual TDrive* RotaryDriveAgainstFrame(const TCustomLink& Link) const;
    // Places the open joints pass by pass, each joint meeting the rules in order.
    virtual void RunPasses();

    // Rule Index (0-based) applied to J: its step, or nil.
    TStep TryRule(int Index, TJoint& J) const;
    // Tells of the joints that the first Steps steps placed.
    void TellPlaced(std::size_t Steps) const;
    // Appends the step to the plan; its joint counts as solved from now on.
    void Adopt(TStep Step);
    TJointList& Open() { return FOpenJoints; }

private:
    // What the block rules look at for one block S at a joint: S, S's pin and slide link SL with
    // its first two joints. Every member but Slider may be nil.
    struct TSliderView {
        const TSlider* Slider = nullptr;
        TJoint* Pin = nullptr;
        TLink* SlideLink = nullptr;
        TJoint* SL0 = nullptr;
        TJoint* SL1 = nullptr;
    };
    using TRule = TStep (TAniGear::*)(TJoint& J) const;
    // A rule about one block at J. A joint may carry several blocks, attached in any order, so
    // the rule is asked for each in turn.
    using TBlockRule = TStep (TAniGear::*)(TJoint& J, const TSliderView& V) const;
    // Exactly one of the two is set.
    struct TRuleEntry {
        TRule OnJoint;
        TBlockRule OnEachBlock;
    };

    int Mobility(const TFrameJoints& Frame) const;
    // From the frame joints found for the planning, once it began.
    bool IsFrameJoint(const TJoint* J) const;
    bool IsKnown(const TJoint* J) const;
    TSliderView ViewSlider(const TSlider& S) const;
    // SL0 when known, else SL1 when known, else nil.
    TJoint* KnownEnd(const TSliderView& V) const;
    bool SlideLineKnown(const TSliderView& V) const;
    // The first known joint of the slider from index 2 on.
    TJoint* KnownCouplerPoint(const TSlider& S) const;
    // A known real joint of the link other than J and A: with A it gives the link's turn.
    const TJoint* KnownJointBesides(const TCustomLink& Link, const TJoint& J,
                                    const TJoint& A) const;
    // A known point of the block away from its pin: with the pin it gives the block's turn, and
    // so its slide link's.
    const TJoint* KnownPointApartFromPin(const TSlider& S, const TJoint& Pin) const;
    // The slide line of another block on Pin that holds Arm on it: the line runs through A and
    // turns with A, and Arm's line and Pin lie on it as drawn. Both nil when there is none.
    std::pair<const TJoint*, const TJoint*> LineHoldingArm(const TCustomLink& Arm, const TJoint& A,
                                                           const TJoint& Pin) const;
    // A solved neighbour reached through a link other than Skip, else a frame neighbour.
    TJoint* SolvedElseFrameNeighbour(const TJoint& J, const TCustomLink* Skip) const;
    void BuildIndexes();
    // The open joints whose rules may answer otherwise once J is solved: those on a link with J,
    // and those that reach J through a slider's virtual joint or a drive's joint.
    template <class TVisit> void ForEachDependent(const TJoint& J, TVisit Visit) const;

    // The construction rules, in the order they are tried.
    TStep RackDrive(TJoint& J) const;
    TStep SlidingDrive(TJoint& J, const TSliderView& V) const;
    TStep PistonDriveAtPin(TJoint& J, const TSliderView& V) const;
    TStep PistonDriveAtCouplerPoint(TJoint& J, const TSliderView& V) const;
    TStep PistonDriveWithCouplerPoint(TJoint& J, const TSliderView& V) const;
    TStep TwoKnownNeighbours(TJoint& J) const;
    TStep PinOnKnownSlideLine(TJoint& J, const TSliderView& V) const;
    TStep JointOfSlideLink(TJoint& J) const;
    TStep KnownBaseOfLink(TJoint& J) const;
    TStep TwoKnownJointsOfLink(TJoint& J) const;
    TStep CouplerPointWithKnownPin(TJoint& J, const TSliderView& V) const;
    TStep SliderPointFromCouplerPoint(TJoint& J, const TSliderView& V) const;
    TStep CouplerPointWithKnownNeighbour(TJoint& J, const TSliderView& V) const;
    static const std::array<TRuleEntry, RuleCount> Rules;

    TGearData& FGearData;
    TJointList FOpenJoints;
    TAniDataList FSolvers;
    std::optional<TFrameJoints> FFrame;
    std::optional<TRigidShapes> FShapes;
    // The indexes of one planning.
    std::unordered_set<const TJoint*> FSolved;
    std::unordered_map<const TCustomLink*, int> FLinkOrder;
    std::unordered_map<const TCustomLink*, std::vector<TSlider*>> FSlidersOnLink;
    std::unordered_map<const TCustomLink*, TDrive*> FSlidingDrives;
    std::unordered_map<const TCustomLink*, TDrive*> FFrameDrives;
    std::unordered_multimap<const TJoint*, const TDrive*> FDrivesAtJoint;
};

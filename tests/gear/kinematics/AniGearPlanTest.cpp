// The planner's passes against a literal reading of them on random mechanisms: every slot of
// every pass tried against the rules in order, with plain searches over the whole model. Both
// must give the same plan, step by step, and leave the same joints open.
#include "AniGearRig.h"
#include "RandomMechanism.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace AniGearRig;

// Replaces the planner's lookups with plain searches over the whole model and its passes with a
// literal sweep, so that any shortcut the real planner takes has to reproduce these results
// exactly.
class TLiteralAniGear : public TAniGear {
public:
    using TAniGear::TAniGear;

    // Scans every link in model order and returns the first whose joints contain both A and B. A
    // null A returns null without searching.
    TCustomLink* FindLinkWithJoints(const TJoint* A, const TJoint* B) const override {
        if (!A)
            return nullptr;
        for (TCustomLink* L : GearData().Links())
            if (L->Joints().Contains(A) && L->Joints().Contains(B))
                return L;
        return nullptr;
    }
    // Rebuilds the one shared vector on every call, so the returned reference holds only until the
    // next call. The sliders come in model link order.
    const std::vector<TSlider*>& GetSlidersOnLink(const TCustomLink& Link) const override {
        FSliders.clear();
        for (TCustomLink* L : GearData().Links())
            if (auto* S = dynamic_cast<TSlider*>(L); S && S->SlideLink() == &Link)
                FSliders.push_back(S);
        return FSliders;
    }
    // The mobility count asking each joint's links for the frame at every question.
    int LiteralMobility() const {
        // A joint is on the frame when any of its links is a rack.
        const auto OnFrame = [](const TJoint* J) {
            return std::any_of(J->Links().begin(), J->Links().end(), [](const TCustomLink* L) {
                return dynamic_cast<const TRack*>(L) != nullptr;
            });
        };
        // A link is fixed when it is a rack or holds more than one frame joint, like the plate
        // held by two frame joints in the rig.
        const auto Fixed = [&](const TCustomLink* L) {
            return dynamic_cast<const TRack*>(L) ||
                   std::count_if(L->Joints().begin(), L->Joints().end(), OnFrame) > 1;
        };
        int Pairs = 0, Sliders = 0, FixedLinks = 0;
        // Each real joint counts its moving links, less one unless one of its links is fixed. A
        // joint of crank and coupler gives 2 - 1 = 1; a frame pivot of a crank and a rack gives 1
        // - 0 = 1.
        for (const TJoint* J : GearData().Joints())
            if (!J->IsVirtual())
                Pairs += static_cast<int>(std::count_if(J->Links().begin(), J->Links().end(),
                                                        [&](auto* L) { return !Fixed(L); })) -
                         (std::any_of(J->Links().begin(), J->Links().end(), Fixed) ? 0 : 1);
        for (const TCustomLink* L : GearData().Links()) {
            Sliders += dynamic_cast<const TSlider*>(L) ? 1 : 0;
            FixedLinks += Fixed(L) ? 1 : 0;
        }
        // Each moving link adds three freedoms, and each pair and each slider takes two. A
        // four-bar with three moving links and four single pairs gives 9 - 8 = 1.
        return 3 * (GearData().Links().Count() - FixedLinks) - 2 * (Pairs + Sliders);
    }

protected:
    // Asks the plan made so far instead of any stored flag, so a joint counts as solved only once
    // a step for it has been adopted.
    bool IsSolved(const TJoint* J) const override {
        return std::any_of(Solvers().begin(), Solvers().end(),
                           [J](const TStep& Step) { return &Step->Joint() == J; });
    }
    // The first sliding drive in drive order that has S on either side.
    TDrive* SlidingDriveOn(const TSlider& S) const override {
        for (TDrive* D : GearData().Drives())
            if ((D->Link0() == &S || D->Link1() == &S) && D->DriveType() == dtSliding)
                return D;
        return nullptr;
    }
    // Only a rotary drive with a joint, between L and a rack on either side.
    TDrive* RotaryDriveAgainstFrame(const TCustomLink& L) const override {
        const auto IsFrame = [](const TCustomLink* F) { return dynamic_cast<const TRack*>(F); };
        for (TDrive* D : GearData().Drives())
            if (((D->Link0() == &L && IsFrame(D->Link1())) ||
                 (D->Link1() == &L && IsFrame(D->Link0()))) &&
                D->DriveType() == dtRotary && D->GetJoint())
                return D;
        return nullptr;
    }
    // Sweeps every open joint through every rule in order, and stops once a whole sweep adopts
    // nothing.
    void RunPasses() override {
        int Last = 0;
        while (Open().Count() != Last) {
            Last = Open().Count();
            for (int I = 0; I < Open().Count(); ++I)
                for (int Rule = 0; Rule < RuleCount; ++Rule) {
                    // Deleting a joint shifts the next one into slot I, and the remaining rules
                    // are tried on that one. Once the slot runs past the end, those rules are
                    // skipped.
                    if (I >= Open().Count())
                        continue;
                    if (TStep Step = TryRule(Rule, *Open().Items(I))) {
                        Adopt(std::move(Step));
                        Open().Delete(I);
                    }
                }
        }
    }

private:
    // Mutable because the const slider lookup fills it.
    mutable std::vector<TSlider*> FSliders;
};

using TSteps = std::vector<std::pair<std::string, const TJoint*>>;

// Both gears plan the same model, so their joint pointers can be compared directly.
TSteps StepsOf(const TAniGear& Gear) {
    TSteps Steps;
    for (const auto& Step : Gear.Solvers())
        Steps.emplace_back(typeid(*Step).name(), &Step->Joint());
    return Steps;
}

std::vector<const TJoint*> OpenOf(const TAniGear& Gear) {
    return {Gear.OpenJoints().begin(), Gear.OpenJoints().end()};
}

TEST(AniGearPlanTest, PlanEqualsTheLiteralPassesOnRandomMechanisms) {
    int Planned = 0, Stuck = 0;
    for (unsigned Seed = 1; Seed <= 300; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        TAniGearRig Rig;
        // Seed % 12 gives 3 to 14 parts; seed 1 draws 4.
        TRandomMechanism(Rig, Seed).Draw(3 + static_cast<int>(Seed % 12));
        TLiteralAniGear Literal(Rig.D());
        const bool LiteralResult = Literal.BuildFrom();
        const bool Result = Rig.Gear.BuildFrom();
        ASSERT_EQ(Rig.Gear.Mobility(), Literal.LiteralMobility());
        ASSERT_EQ(Result, LiteralResult);
        ASSERT_EQ(StepsOf(Rig.Gear), StepsOf(Literal));
        ASSERT_EQ(OpenOf(Rig.Gear), OpenOf(Literal));
        // The step lists are already equal here, so both have the same number of steps.
        for (std::size_t I = 0; I < Literal.Solvers().size(); ++I)
            ASSERT_EQ(Rig.Gear.Solvers()[I]->VirtualJoints(),
                      Literal.Solvers()[I]->VirtualJoints());
        (Result ? Planned : Stuck) += Literal.Solvers().empty() ? 0 : 1;
    }
    // The sample reaches both outcomes with steps made, or it would show little.
    EXPECT_GT(Planned, 30);
    EXPECT_GT(Stuck, 30);
}

// The plan by step kind and the number of the joint each step places, which the order of the
// blocks does not change.
std::vector<std::pair<std::string, int>> NumberedSteps(const TAniGear& Gear) {
    // The two rigs hold separate joints, so steps are compared by joint ID, not by pointer.
    std::vector<std::pair<std::string, int>> Steps;
    for (const auto& Step : Gear.Solvers())
        Steps.emplace_back(typeid(*Step).name(), Step->Joint().ID());
    return Steps;
}

// True when a real joint belongs to more than one slider.
bool HasJointOnTwoBlocks(const TGearData& Data) {
    return std::any_of(Data.Joints().begin(), Data.Joints().end(), [](const TJoint* J) {
        return !J->IsVirtual() &&
               std::count_if(J->Links().begin(), J->Links().end(), [](const TCustomLink* L) {
                   return dynamic_cast<const TSlider*>(L);
               }) > 1;
    });
}

TEST(AniGearPlanTest, PlanDoesNotDependOnTheOrderTheBlocksWereAttachedIn) {
    int OnTwoBlocks = 0, Planned = 0;
    for (unsigned Seed = 1; Seed <= 300; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        TAniGearRig AsDrawn, Reversed;
        TRandomMechanism(AsDrawn, Seed).Draw(3 + static_cast<int>(Seed % 12));
        TRandomMechanism(Reversed, Seed).Draw(3 + static_cast<int>(Seed % 12), true);
        // Order of attaching matters only for such joints, so other seeds are skipped.
        if (!HasJointOnTwoBlocks(AsDrawn.D()))
            continue;
        ++OnTwoBlocks;
        const bool Result = AsDrawn.Gear.BuildFrom();
        ASSERT_EQ(Reversed.Gear.BuildFrom(), Result);
        ASSERT_EQ(NumberedSteps(Reversed.Gear), NumberedSteps(AsDrawn.Gear));
        Planned += Result ? 1 : 0;
    }
    // Enough joints on two blocks, planned and not, to show the order at work.
    EXPECT_GT(OnTwoBlocks, 40);
    EXPECT_GT(Planned, 10);
}

} // namespace

// Joints that carry many links: the mobility check and planning, and the frame link's update
// after an edit, on a fan of cranks on one pair of joints and on a mesh of links each on the
// same joints. Both should cost in proportion to the connections.
#include "BenchSettings.h"
#include "MechanismChecks.h"
#include "files/Preferences.h"
#include "gear/kinematics/uTAniGear.h"
#include "gear/uGearData.h"
#include "gear/uGearPrefs.h"
#include "support/NamedMechanisms.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FanCheckAndPlan(benchmark::State& State) {
    TBenchSettings Settings;
    TGearData Data;
    TMechanismBuilder Build(Data);
    Built(BuildCrankFan(Build, static_cast<int>(State.range(0))), "the fan");
    TAniGear Gear(Data);
    for (auto _ : State)
        if (Gear.BuildFrom())
            State.SkipWithError("the fan was planned");
}
BENCHMARK(BM_FanCheckAndPlan)
    ->ArgName("cranks")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_FanFrameLinkUpdate(benchmark::State& State) {
    TBenchSettings Settings;
    TGearData Data;
    TMechanismBuilder Build(Data);
    Built(BuildCrankFan(Build, static_cast<int>(State.range(0))), "the fan");
    for (auto _ : State)
        Data.UpdateFrameLink();
}
BENCHMARK(BM_FanFrameLinkUpdate)
    ->ArgName("cranks")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_MeshCheckAndPlan(benchmark::State& State) {
    TBenchSettings Settings;
    TGearData Data;
    TMechanismBuilder Build(Data);
    const int Size = static_cast<int>(State.range(0));
    Built(BuildLinkMesh(Build, Size, Size), "the mesh");
    TAniGear Gear(Data);
    for (auto _ : State)
        if (Gear.BuildFrom())
            State.SkipWithError("the mesh was planned");
}
BENCHMARK(BM_MeshCheckAndPlan)->ArgName("links")->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

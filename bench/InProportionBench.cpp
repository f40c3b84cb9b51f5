// Work that must grow in proportion to the mechanism, each at 1,000 and 10,000 parts: opening a
// file whose parts all fall to the clean-up, opening a fan whose joints list their links in
// reverse, and filling the position cache of a ladder, whose planning looks up every link's
// joints.
#include "BenchSettings.h"
#include "MechanismChecks.h"
#include "files/uXMLFileParser.h"
#include "gear/kinematics/uGearCalc.h"
#include "gear/uGearCache.h"
#include "gear/uGearData.h"
#include "gear/uJoint.h"
#include "support/NamedMechanisms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path BenchFile(const std::string& Name) {
    return std::filesystem::temp_directory_path() /
           ("koplar-" + Name + "-" + std::to_string(getpid()) + ".kxw");
}

// A file opened again and again into one model; its counts after the last opening.
void OpenRepeatedly(benchmark::State& State, const std::filesystem::path& File) {
    TGearData Target;
    TXMLFileParser Parser(Target);
    for (auto _ : State)
        if (!Parser.LoadFromFile(File.string()))
            State.SkipWithError("the file cannot be read");
    State.counters["joints"] = Target.Joints().Count();
    State.counters["links"] = Target.Links().Count();
    std::filesystem::remove(File);
}

// A chain of bars from a joint on nothing else through virtual joints, listed from its far end
// on: the virtual joint at the open end comes off its bar, which lets go of the next, and so on
// along the chain against the order of the list, until nothing of it is left but the frame.
void BM_OpenLooseChain(benchmark::State& State) {
    TBenchSettings Settings;
    const int Joints = static_cast<int>(State.range(0));
    const std::filesystem::path File = BenchFile("loose-chain");
    {
        std::ofstream Out(File);
        Out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><data>"
               "<fileinfo Fileversion=\"3\"/><gearinfo Description=\"\" Author=\"\"/><joints>";
        for (int I = Joints - 1; I >= 0; --I)
            Out << "<joint uid=\"" << 10 + I << "\" number=\"" << 1 + I << "\" name=\"\" virtual=\""
                << (I + 1 < Joints ? "True" : "False") << "\" visible=\"True\" x=\"" << I
                << "\" y=\"0\" selected=\"False\"/>";
        Out << "</joints><links><rack uid=\"1\" number=\"1\" name=\"G\" selected=\"False\" "
               "visible=\"True\" refjoint=\"-1\" color=\"0\"/>";
        for (int I = 0; I + 1 < Joints; ++I)
            Out << "<link uid=\"" << 10 + Joints + I << "\" number=\"" << 2 + I
                << "\" name=\"\" selected=\"False\" visible=\"True\" refjoint=\"0\" "
                   "color=\"0\"/>";
        Out << "</links><connections><linkconnections>";
        for (int I = 0; I + 1 < Joints; ++I)
            for (int J : {I, I + 1})
                Out << "<con linkidx=\"" << 10 + Joints + I << "\" jointidx=\"" << 10 + J << "\"/>";
        Out << "</linkconnections><jointconnections/></connections><drives/><planes/><curves/>"
               "</data>";
    }
    OpenRepeatedly(State, File);
}
BENCHMARK(BM_OpenLooseChain)
    ->ArgName("joints")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The crank fan with both joints' links turned round before it is saved: every joint connection
// of the file moves a link from the end of its joint's list to the front. The frame counts among
// the links, as a file holds at most 10,000.
void BM_OpenReversedFan(benchmark::State& State) {
    TBenchSettings Settings;
    const std::filesystem::path File = BenchFile("reversed-fan");
    {
        TGearData Data;
        TMechanismBuilder Build(Data);
        Built(BuildCrankFan(Build, static_cast<int>(State.range(0)) - 1), "the fan");
        for (TJoint* Joint : Data.Joints()) {
            std::vector<TCustomLink*> Links(Joint->Links().begin(), Joint->Links().end());
            Joint->Links().Clear();
            std::for_each(Links.rbegin(), Links.rend(),
                          [Joint](TCustomLink* Link) { Joint->Links().Add(Link); });
        }
        if (!TXMLFileParser(Data).SaveToFile(File.string()))
            throw std::runtime_error("the fan cannot be saved");
    }
    OpenRepeatedly(State, File);
}
BENCHMARK(BM_OpenReversedFan)
    ->ArgName("links")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// A ladder of 1,000 or 10,000 joints in a few positions: the cache plans where each link's angle
// comes from, then solves and stores each position.
void BM_LadderCacheFill(benchmark::State& State) {
    TBenchSettings Settings;
    TGearData Data;
    TMechanismBuilder Build(Data);
    const int Parallelograms = static_cast<int>(State.range(0)) / 2 - 1;
    TurnOnce(
        Made(BuildParallelogramLadder(Build, Parallelograms, false).Drive, "the ladder's drive"),
        4);
    TGearCalculator Calculator(Data);
    Calculator.Prepare();
    if (!Calculator.CanCalculate())
        throw std::logic_error("the ladder cannot be planned");
    TGearCache Cache(Data, Calculator);
    for (auto _ : State)
        if (!Cache.Calculate())
            throw std::runtime_error("the rows do not fit");
    State.counters["joints"] = Data.Joints().Count();
}
BENCHMARK(BM_LadderCacheFill)
    ->ArgName("joints")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace

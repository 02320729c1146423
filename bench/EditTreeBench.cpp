// The edit tree at two sizes ten times apart: a container of blocks with
// mixed fields written into an EditOArchive, the tree deep-copied, and read
// back with an EditIArchive. The cost should grow linearly with the nodes;
// the last lines give the growth of each step between the two sizes.

#include "Util/Serialization/EditArchive.h"
#include "GrowthReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

struct Unit {
    int id_ = 0;
    float health_ = 0.75f;
    double mass_ = 1250.5;
    bool active_ = true;
    unsigned char team_ = 3;
    std::string name_ = "unit";
    PrmString model_ = "Resource\\Models\\unit.m3d";
    ComboListString stance_{"Hold|Patrol|Attack", "Patrol"};
    std::vector<int> waypoints_{4, 8, 15};

    void serialize(Archive& ar)
    {
        ar.serialize(id_, "id", "Номер"_cp1251);
        ar.serialize(health_, "health", "Здоровье"_cp1251);
        ar.serialize(mass_, "mass", "Масса"_cp1251);
        ar.serialize(active_, "active", "Активен"_cp1251);
        ar.serialize(team_, "team", "Команда"_cp1251);
        ar.serialize(name_, "name", "Имя"_cp1251);
        ar.serialize(model_, "model", "Модель"_cp1251);
        ar.serialize(stance_, "stance", "Поведение"_cp1251);
        ar.serialize(waypoints_, "waypoints", "Маршрут"_cp1251);
    }
};

// One block, nine fields, a container and its three elements.
constexpr int nodesPerUnit = 1 + 9 + 3;

std::vector<Unit> makeUnits(int count)
{
    std::vector<Unit> units(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        units[static_cast<std::size_t>(i)].id_ = i;
        units[static_cast<std::size_t>(i)].name_ = "unit " + std::to_string(i);
    }
    return units;
}

TreeNode::Handle writeTree(std::vector<Unit>& units)
{
    EditOArchive ar;
    ar.serialize(units, "units", "Юниты"_cp1251);
    return ar.rootNode();
}

void setNodes(benchmark::State& state, int units)
{
    const double nodes = static_cast<double>(units) * nodesPerUnit;
    state.counters["nodes"] = nodes;
    state.counters["nodes/s"] = benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate);
}

void writeIntoTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Unit> units = makeUnits(count);
    for (auto _ : state) {
        TreeNode::Handle tree = writeTree(units);
        benchmark::DoNotOptimize(tree.get());
    }
    setNodes(state, count);
}

void deepCopyTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Unit> units = makeUnits(count);
    const TreeNode::Handle tree = writeTree(units);
    for (auto _ : state) {
        TreeNode::Handle copy(new TreeNode);
        copy->assign(*tree);
        benchmark::DoNotOptimize(copy.get());
    }
    setNodes(state, count);
}

void readFromTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Unit> units = makeUnits(count);
    const TreeNode::Handle tree = writeTree(units);
    std::vector<Unit> read;
    for (auto _ : state) {
        EditIArchive ar(tree);
        ar.serialize(read, "units", "Юниты"_cp1251);
        benchmark::DoNotOptimize(read.data());
    }
    setNodes(state, count);
}

constexpr int smallUnits = 10'000;   // 130,000 nodes
constexpr int largeUnits = 100'000;  // 1,300,000 nodes

BENCHMARK(writeIntoTree)->Arg(smallUnits)->Arg(largeUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(deepCopyTree)->Arg(smallUnits)->Arg(largeUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(readFromTree)->Arg(smallUnits)->Arg(largeUnits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Every iteration frees its tree and builds the next. Left alone, glibc
    // hands the pages of the large tree back to the system at each free and
    // faults them in again, which costs more per node the larger the tree;
    // a program that keeps its tree never pays that. --system-trim keeps
    // the allocator's default to show the difference.
    bool systemTrim = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--system-trim") == 0)
            systemTrim = true;
    if (!systemTrim) {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
    }
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter(smallUnits, largeUnits, "units", "target: at most 11.0");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Time to build the hull tables of the sample vessel (hydrostatics, cross
// curves, Bonjean and the other hull tables), the longest step of the ship
// data compiler. Run on demand: build/bench/korvanel_bench.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "shipgen/Builders.h"
#include "shipgen/HullGeometry.h"

namespace {

void HullTablesR549(benchmark::State& st) {
    std::ifstream f(std::string(KORVANEL_SOURCE_DIR) + "/ships/R549/hull.json");
    const nlohmann::json json = nlohmann::json::parse(f);
    const kv::shipgen::Hull hull = kv::shipgen::Hull::FromJson(json);
    for (auto _ : st) {
        kv::shipgen::HullTables tables = kv::shipgen::BuildHullTables(hull, json, 6500.0);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(HullTablesR549)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

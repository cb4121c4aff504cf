// Timing of the EDI stowage message import and export (run on demand:
// build/bench/korvanel_bench --benchmark_filter=Edi). Not part of the tests.
//
// Import end to end: the file is read from disk, tokenized and parsed, the
// containers are placed with "Clear stowage info." and every bay's stack
// geometry and summary is rebuilt. The counters give microseconds per
// container group (import) or per container (export).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "calc/CycleInputs.h"
#include "containers/EdiExport.h"
#include "containers/EdiImport.h"
#include "containers/EdiImportCycle.h"
#include "containers/ContainerPositions.h"
#include "model/ConditionFile.h"
#include "shipgen/Compiler.h"
#include "shipgen/ConditionCompiler.h"

using namespace kv;

namespace {

// Static local, so the sample ship's data set is built only on the first call and then shared by
// every benchmark that uses it; each caller makes that call before its timing loop, so the build
// cost stays out of the timings.
const shipgen::ShipDataSet& SampleShip() {
    static const shipgen::ShipDataSet d = shipgen::BuildShipDataSet(std::string(KORVANEL_SOURCE_DIR) + "/ships/R549");
    return d;
}

// A ship of 60 bays with 12 rows, 6 deck tiers and 10 hold tiers: 11,520
// slots.
KvState SyntheticShip() {
    KvState s;
    continfo_rec& g = s.ContInfo;
    g.bay_count = 60;
    g.row_count = {12, 12};
    g.tier_count = {6, 10};
    char name[16];
    for (int b = 0; b < g.bay_count; ++b) {
        baycell_rec bay;
        // Bays are named "01" to "60", and rows "01" to "12" in both sections.
        std::snprintf(name, sizeof name, "%02d", b + 1);
        bay.bay_name.set(name);
        for (int sec = 0; sec < 2; ++sec) {
            // Section 0 has 6 tiers, the 80-series tier names and the higher z; section 1 has 10
            // tiers and the lower z.
            cellinfo_rec& c = bay.sections[size_t(sec)];
            for (int r = 0; r < 12; ++r) {
                std::snprintf(name, sizeof name, "%02d", r + 1);
                c.row_names.push_back(ShortString<5>(name));
                c.row_max_weight.push_back(200);
                c.row_value.push_back(0);
            }
            const int tiers = g.tier_count[size_t(sec)];
            for (int t = 0; t < tiers; ++t) {  // index 0 is the top tier
                // For example, with 6 tiers in section 0, t = 0 gives "92" and t = 5 gives "82";
                // with 10 tiers in section 1, t = 0 gives "20" and t = 9 gives "02".
                std::snprintf(name, sizeof name, "%02d", sec == 0 ? 80 + 2 * (tiers - t) : 2 * (tiers - t));
                c.tier_names.push_back(ShortString<5>(name));
            }
            // Cells are indexed [row][tier], and every row holds one cell per tier of its section.
            c.cells.assign(12, std::vector<cell_rec>(size_t(tiers)));
            for (int r = 0; r < 12; ++r)
                for (int t = 0; t < tiers; ++t) {
                    cell_rec& cell = c.cells[size_t(r)][size_t(t)];
                    // FillingMessage skips only cells with state 0. With every cell at state 1, an
                    // unlimited message would carry all 11,520 slots.
                    cell.state = 1;
                    cell.x = 6.5 * b;
                    // The rows are centred on the ship: row 0 lies at y = -13.75 and row 11 at y =
                    // 13.75.
                    cell.y = 2.5 * (r - 5.5);
                    // The top tier of each section gets the largest z: 33.5 at t = 0 in section 0,
                    // and 26.3 at t = 0 in section 1, down to 2 at its bottom.
                    cell.z = (sec == 0 ? 20 : 2) + 2.7 * (tiers - 1 - t);
                }
        }
        g.bays.push_back(bay);
    }
    // These two port codes are the ones the message from FillingMessage names, in its header and
    // in each group's LOC+9 and LOC+11.
    for (const auto& [code, name] : {std::pair{"DEHAM", "Hamburg"}, std::pair{"NLRTM", "Rotterdam"}}) {
        port_rec p;
        p.code.set(code);
        p.name.set(name);
        g.port_list.push_back(p);
    }
    SizeConditionArrays(s);
    // One bay list is kept per bay, so there is a list for each bay that the import places
    // containers into.
    s.LoadData.BayLists.resize(size_t(g.bay_count));
    return s;
}

// A BAPLIE 2.0 message with one group per free slot of the ship, at most
// limit groups.
std::string FillingMessage(const continfo_rec& geo, size_t limit, size_t& groups) {
    std::string m = "UNB+UNOA:2+BENCH+SHIP+240101:1200+1'UNH+1+BAPLIE:D:95B:UN:SMDG20'BGM++1+9'"
                    "DTM+137:2401011200:201'TDT+20+V1+++KVL:172:20+++CALL:103::SHIP'LOC+5+DEHAM'"
                    "LOC+61+NLRTM'DTM+133:2401012200:201'";
    // The running segment count starts at 8 for the fixed header and grows by 7 per group (LOC,
    // MEA, LOC, LOC, RFF, EQD, NAD). UNT then gets that count plus one.
    size_t segments = 8;
    groups = 0;
    char buf[256];
    for (size_t b = 0; b < geo.bays.size() && groups < limit; ++b)
        for (int sec = 0; sec < 2 && groups < limit; ++sec) {
            const cellinfo_rec& c = geo.bays[b].sections[size_t(sec)];
            for (size_t r = 0; r < c.cells.size() && groups < limit; ++r)
                for (size_t t = 0; t < c.cells[r].size() && groups < limit; ++t) {
                    // Slots with state 0 are not offered, so the group count can fall short of
                    // limit on a ship with unusable slots.
                    if (c.cells[r][t].state == 0) continue;
                    const std::string pos = EdiPosition(geo, SlotPosition(geo, SlotRef{sec, int(b), int(r), int(t)}));
                    // Group numbers drive both the weight and the container number. Group 3, for
                    // example, gets 10003 kg and KVLU0000003. The weight repeats after 20,000
                    // groups.
                    std::snprintf(buf, sizeof buf,
                                  "LOC+147+%s::5'MEA+WT++KGM:%zu'LOC+9+DEHAM'LOC+11+NLRTM'RFF+BM:1'"
                                  "EQD+CN+KVLU%07zu+22G1+++5'NAD+CA+KVL:172:20'",
                                  pos.c_str(), 10000 + groups % 20000, groups);
                    m += buf;
                    segments += 7;
                    ++groups;
                }
        }
    // For 10,000 groups the count is 8 + 70,000 = 70,008, so the trailer reads UNT+70009+1.
    m += "UNT+" + std::to_string(segments + 1) + "+1'UNZ+1+1'";
    return m;
}

// The counter is iteration-invariant and inverted, so it reports time per units*1e-6. For example,
// 10,000 groups at 50 ms an iteration give 0.01 / 0.05 = 0.2 per second, inverted to 5, which is 5
// µs per group.
void SetPerUnit(benchmark::State& st, size_t units, const char* name) {
    // Seconds per unit, shown in microseconds by the reader of the report.
    st.counters[name] = benchmark::Counter(double(units) * 1e-6,
                                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The file goes under a fixed name in the system temp folder, and each import benchmark passes its
// own name. The callers remove the file after their run.
std::string WriteTemp(const std::string& text, const char* name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    WriteEdiFile(path, text);
    return path;
}

// EdiMerge::Clear makes each iteration replace the previous iteration's placement instead of
// adding to it, so the same state is reused across iterations. The sink answers NoToAll to any
// question, and no port name is ever supplied.
void Import(benchmark::State& st, KvState& s, const std::string& path, size_t groups) {
    RecordingSink sink(MsgAnswer::NoToAll);
    struct NoNames : PortNameInput {
        std::optional<std::string> PortName(const std::string&) override { return std::nullopt; }
    } names;
    for (auto _ : st) {
        EdiReadResult r = ReadEdiFile(s.ContInfo, path);
        EdiImportOutcome o = CommitEdiImport(s, r, EdiMerge::Clear, sink, names, "");
        UpdateContainerItems(s);
        // A refused import, or one that placed a different number of groups than the message
        // carries, marks the run as failed instead of reporting a time that means nothing.
        if (!o.Committed || size_t(o.Total()) != groups) st.SkipWithError("import failed");
        benchmark::DoNotOptimize(s.CalcData.Summaries[0].Items.data());
    }
    SetPerUnit(st, groups, "us_per_group");
    st.counters["groups"] = double(groups);
}

void EdiImportFullSampleShip(benchmark::State& st) {
    KvState s = shipgen::ConditionState(SampleShip());
    size_t groups = 0;
    // SIZE_MAX sets no limit, so the message carries one group per usable slot of the sample ship.
    const std::string path = WriteTemp(FillingMessage(s.ContInfo, SIZE_MAX, groups), "korvanel_bench_full.edi");
    Import(st, s, path, groups);
    std::filesystem::remove(path);
}
BENCHMARK(EdiImportFullSampleShip)->Unit(benchmark::kMillisecond);

void EdiImport10000Groups(benchmark::State& st) {
    KvState s = SyntheticShip();
    size_t groups = 0;
    // 10,000 of the synthetic ship's 11,520 slots are filled, so the limit ends the message early.
    const std::string path = WriteTemp(FillingMessage(s.ContInfo, 10000, groups), "korvanel_bench_10k.edi");
    Import(st, s, path, groups);
    std::filesystem::remove(path);
}
BENCHMARK(EdiImport10000Groups)->Unit(benchmark::kMillisecond);

// The import followed by the whole calculation cycle, for comparison.
void EdiImportFullSampleShipAndCycle(benchmark::State& st) {
    KvState s = shipgen::ConditionState(SampleShip());
    size_t groups = 0;
    const std::string text = FillingMessage(s.ContInfo, SIZE_MAX, groups);
    RecordingSink sink(MsgAnswer::NoToAll);
    struct NoNames : PortNameInput {
        std::optional<std::string> PortName(const std::string&) override { return std::nullopt; }
    } names;
    for (auto _ : st) {
        // Unlike Import, the text is parsed from memory with no file read, and
        // RecalculateAfterEdiImport runs where UpdateContainerItems ran.
        EdiImportOutcome o = CommitEdiImport(s, ReadEdi(s.ContInfo, text), EdiMerge::Clear, sink, names, "");
        RecalculateAfterEdiImport(s);
        benchmark::DoNotOptimize(o.Total());
    }
    SetPerUnit(st, groups, "us_per_group");
}
BENCHMARK(EdiImportFullSampleShipAndCycle)->Unit(benchmark::kMillisecond);

void Export(benchmark::State& st, KvState& s, const std::string& text) {
    RecordingSink sink(MsgAnswer::NoToAll);
    struct NoNames : PortNameInput {
        std::optional<std::string> PortName(const std::string&) override { return std::nullopt; }
    } names;
    // The import runs once, outside the timing, so that the export has a loaded ship to write.
    CommitEdiImport(s, ReadEdi(s.ContInfo, text), EdiMerge::Clear, sink, names, "");
    EdiHeader h;
    for (int i : {HdrSender, HdrRecipient, HdrDischargeVoyage, HdrDeparturePlace, HdrNextPort, HdrCarrier, HdrCallSign,
                  HdrDeparture})
        h.Texts[size_t(i)] = i == HdrDeparture ? "2401012200" : "X";
    EdiExportRequest req;
    req.Version = BaplieVersion::V20;
    req.Now = "2401011200";
    size_t containers = 0;
    for (auto _ : st) {
        EdiExportResult e = ExportBaplie(s, h, req);
        // The count from the last iteration is the one the per-container counter divides by.
        containers = size_t(e.Containers);
        benchmark::DoNotOptimize(e.Text.data());
    }
    SetPerUnit(st, containers, "us_per_container");
    st.counters["containers"] = double(containers);
}

void EdiExportFullSampleShip(benchmark::State& st) {
    KvState s = shipgen::ConditionState(SampleShip());
    size_t groups = 0;
    Export(st, s, FillingMessage(s.ContInfo, SIZE_MAX, groups));
}
BENCHMARK(EdiExportFullSampleShip)->Unit(benchmark::kMillisecond);

void EdiExport10000Containers(benchmark::State& st) {
    KvState s = SyntheticShip();
    size_t groups = 0;
    Export(st, s, FillingMessage(s.ContInfo, 10000, groups));
}
BENCHMARK(EdiExport10000Containers)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The stages of the 10,000-group import apart: reading and tokenizing the
// message in memory, and placing its containers with the stack geometry.
void EdiRead10000Groups(benchmark::State& st) {
    KvState s = SyntheticShip();
    size_t groups = 0;
    const std::string text = FillingMessage(s.ContInfo, 10000, groups);
    for (auto _ : st) {
        // Only ReadEdi is timed here: no file is read and no container is placed.
        EdiReadResult r = ReadEdi(s.ContInfo, text);
        benchmark::DoNotOptimize(r.Units.data());
    }
    SetPerUnit(st, groups, "us_per_group");
}
BENCHMARK(EdiRead10000Groups)->Unit(benchmark::kMillisecond);

void EdiPlace10000Groups(benchmark::State& st) {
    KvState s = SyntheticShip();
    size_t groups = 0;
    // The message is read once, before the loop, and each iteration commits that same result with
    // Clear. Only the placement is timed.
    const EdiReadResult r = ReadEdi(s.ContInfo, FillingMessage(s.ContInfo, 10000, groups));
    RecordingSink sink(MsgAnswer::NoToAll);
    struct NoNames : PortNameInput {
        std::optional<std::string> PortName(const std::string&) override { return std::nullopt; }
    } names;
    for (auto _ : st) {
        EdiImportOutcome o = CommitEdiImport(s, r, EdiMerge::Clear, sink, names, "");
        benchmark::DoNotOptimize(o.Total());
    }
    SetPerUnit(st, groups, "us_per_group");
}
BENCHMARK(EdiPlace10000Groups)->Unit(benchmark::kMillisecond);

}  // namespace

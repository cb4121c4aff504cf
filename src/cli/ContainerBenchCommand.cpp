// korvanel-cli bench-containers FILE.LCF [--runs N]
//
// Times loading one container with a dangerous goods entry (its checks,
// then the editing cycle of the command line, which runs torsion and grain
// stability as `calc` does, or CalculateAll alone) on the condition as it is, then the container
// operations with every slot of the ship filled (20-ft boxes in the 20-ft
// bays, 40-ft boxes in the 40-ft bays, every tenth box with a dangerous
// goods entry of a class taken in turn): the segregation check of the whole
// condition, loading one container, and a search with the list and its
// counts. Prints the median and the minimum in
// microseconds. A benchmark, not a test: the figures depend on the machine
// and its load.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "calc/CycleInputs.h"
#include "calc/GlobalProc.h"
#include "calc/Warnings.h"
#include "cli/ContainerCli.h"
#include "containers/BayGeometry.h"
#include "containers/ContainerLoading.h"
#include "containers/ContainerModel.h"
#include "containers/ContainerSearch.h"
#include "containers/ImdgClasses.h"
#include "containers/Segregation.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using Clock = std::chrono::steady_clock;

// Median and minimum in microseconds of runs calls of fn.
std::pair<double, double> Time(long runs, const std::function<void()>& fn) {
    std::vector<double> v;
    v.reserve(size_t(runs));
    for (long i = 0; i < runs; ++i) {
        const Clock::time_point t0 = Clock::now();
        fn();
        v.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front()};
}

// Every slot of the ship filled; returns the number of containers and of
// dangerous goods entries.
std::pair<int, int> FillEverySlot(kv::KvState& s) {
    static const char* const classes[] = {"1.4", "2.1", "2.2", "2.3", "3",   "4.1", "4.2", "4.3",
                                          "5.1", "5.2", "6.1", "6.2", "7",   "8",   "9",   "1.1"};
    const std::string pol = s.ContCodeList.size() > 0 ? s.ContCodeList[0].code.str() : "";
    const std::string pod = s.ContCodeList.size() > 1 ? s.ContCodeList[1].code.str() : pol;
    int boxes = 0, dg = 0;
    for (size_t b = 0; b < s.ContInfo.bays.size() && b < s.LoadData.BayLists.size(); ++b) {
        auto& list = s.LoadData.BayLists[b];
        list.clear();
        kv::baycell_rec& bay = s.ContInfo.bays[b];
        for (int sec = kv::OnDeck; sec <= kv::InHold; ++sec) {
            kv::cellinfo_rec& cells = bay.sections[size_t(sec)];
            for (size_t r = 0; r < cells.cells.size(); ++r)
                for (size_t t = 0; t < cells.cells[r].size(); ++t) {
                    if (cells.cells[r][t].state == 0) continue;
                    kv::container_rec c;
                    kv::InitContainer(c);
                    c.position.set(kv::SlotPosition(s.ContInfo, {sec, int(b), int(r), int(t)}));
                    c.section = sec;
                    c.iso_code.set(kv::Is40ftBayKind(bay.bay_kind) ? "42G1" : "22G1");
                    c.weight = kv::Is40ftBayKind(bay.bay_kind) ? 20.f : 12.f;
                    c.ports[kv::PortOfLoading].set(pol);
                    c.ports[kv::PortOfDischarge].set(pod);
                    if (boxes % 10 == 0) {
                        kv::dgitem_rec d;
                        d.dg_class.set(classes[dg % 16]);
                        d.un_no.set(std::to_string(1000 + dg));
                        d.weight = 1;
                        c.dg_items = std::vector<kv::dgitem_rec>{d};
                        ++dg;
                    }
                    list.push_back(c);
                    cells.cells[r][t].state = 2;
                    ++boxes;
                }
        }
        kv::UpdateBayGeometry(s.ContInfo, s.LoadData, int(b), s.Config.ContVCGPercent);
    }
    return {boxes, dg};
}

// Answers every question with Yes to All (or Yes, or OK).
class YesSink : public kv::MessageSink {
public:
    void ShowMessage(const std::string&) override {}
    kv::MsgAnswer Ask(const std::string&, kv::MsgButtons b) override {
        if (b == kv::MsgButtons::YesNoCancelAll || b == kv::MsgButtons::YesNoAll) return kv::MsgAnswer::YesToAll;
        return b == kv::MsgButtons::Ok || b == kv::MsgButtons::OkCancel ? kv::MsgAnswer::Ok : kv::MsgAnswer::Yes;
    }
};

}  // namespace

int CmdBenchContainers(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "bench-containers";
    std::string file;
    long runs = 500;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string v;
        if (args[i] == "--runs") {
            kv::Extended n = 0;
            if (!OptionValue(ctx, cmd, args, i, v)) return 2;
            if (!kv::TryTextToFloat(v, n) || n < 1 || n > 1e7) return Usage(ctx, cmd, "--runs needs a count from 1 to 10000000");
            runs = long(n);
        } else if (file.empty() && args[i].rfind("--", 0) != 0) {
            file = args[i];
        } else {
            return Usage(ctx, cmd, "unknown argument '" + args[i] + "'");
        }
    }
    if (file.empty()) return Usage(ctx, cmd, "a condition file is needed");
    if (int rc = OpenForCalculation(ctx, cmd, file)) return rc;
    kv::KvState& s = *ctx.State;
    RunEditingCycle(s);

    auto row = [&](const char* name, std::pair<double, double> t) {
        ctx.Out << kv::FormatC("  %-44s %10.1f %10.1f\n", name, t.first, t.second);
    };
    // One container with a dangerous goods entry goes into a hold slot of a
    // lone 20-ft bay in the middle of the ship (never blocked); the slot
    // stays full after the first run, so every run replaces it alike.
    int bay = -1;
    for (size_t b = 0; b < s.ContInfo.bays.size(); ++b)
        if (s.ContInfo.bays[b].bay_kind == 0 && (bay < 0 || std::abs(int(b) - int(s.ContInfo.bays.size()) / 2) <
                                                               std::abs(bay - int(s.ContInfo.bays.size()) / 2)))
            bay = int(b);
    std::string slot;
    if (bay >= 0) {
        const kv::cellinfo_rec& hold = s.ContInfo.bays[size_t(bay)].sections[kv::InHold];
        for (size_t r = 0; r < hold.cells.size() && slot.empty(); ++r)
            for (size_t t = 0; t < hold.cells[r].size() && slot.empty(); ++t)
                if (hold.cells[r][t].state != 0) slot = kv::SlotPosition(s.ContInfo, {kv::InHold, bay, int(r), int(t)});
    }
    if (slot.empty()) {
        ctx.Err << "korvanel-cli " << cmd << ": the ship has no hold slot in a lone 20-ft bay\n";
        return 1;
    }
    kv::ContainerEditor e;
    e.Weight = "18.5";
    e.DgItems.resize(1);
    e.DgItems[0].dg_class.set("3");
    e.DgItems[0].un_no.set("1203");
    YesSink yes;
    auto loadWithCycle = [&] {
        kv::LoadContainers(s, kv::BayRelations(s.ContInfo, s.TankGroup), e, "", {slot}, yes);
        RunEditingCycle(s);
    };
    // The window's cycle: the container items and CalculateAll, whose
    // torsion and grain steps run only while their pages are shown.
    auto loadWithCalculateAll = [&] {
        kv::LoadContainers(s, kv::BayRelations(s.ContInfo, s.TankGroup), e, "", {slot}, yes);
        kv::UpdateContainerItems(s);
        kv::CalculateAll(s);
        kv::CheckWarnings(s);
    };
    ctx.Out << "Container operations on " << ToUtf8(file) << ", " << runs << " runs (microseconds)\n";
    ctx.Out << kv::FormatC("  %-44s %10s %10s\n", "operation", "median", "minimum");
    row("load one container with the editing cycle", Time(runs, loadWithCycle));
    row("editing cycle alone", Time(runs, [&] { RunEditingCycle(s); }));
    row("load one container with CalculateAll", Time(runs, loadWithCalculateAll));

    const auto [boxes, dgEntries] = FillEverySlot(s);
    RunEditingCycle(s);
    ctx.Out << "Every slot filled: " << boxes << " containers, " << dgEntries << " dangerous goods entries\n";
    size_t conflicts = 0;
    row("segregation check of the condition", Time(runs, [&] {
            const kv::BayRelations bays(s.ContInfo, s.TankGroup);
            conflicts = kv::CheckConditionSegregation(bays, s.ContInfo, s.LoadData).conflicts.size();
        }));
    const kv::BayRelations bays(s.ContInfo, s.TankGroup);
    size_t loaded = 0;
    row("load one container: checks and placement", Time(runs, [&] {
            loaded = kv::LoadContainers(s, bays, e, "", {slot}, yes).loaded.size();
        }));
    row("load one container with the editing cycle", Time(runs, loadWithCycle));
    row("editing cycle alone", Time(runs, [&] { RunEditingCycle(s); }));
    row("load one container with CalculateAll", Time(runs, loadWithCalculateAll));

    kv::SearchFilter f;
    f.DischPort = s.ContCodeList.size() > 1 ? s.ContCodeList[1].abbreviation.str() : "*";
    f.Bay = {"1", "20"};
    size_t hits = 0;
    row("search (port of discharge, bays 1-20)", Time(runs, [&] { hits = kv::SearchContainers(s, f).size(); }));
    kv::ContainerListDialog list;
    row("search with the list and its counts", Time(runs, [&] { list.Fill(s, kv::SearchContainers(s, f)); }));
    ctx.Out << "  (" << conflicts << " conflicting entries kept, " << loaded << " container loaded per run, " << hits
            << " containers found)\n";
    return 0;
}

}  // namespace kvcli

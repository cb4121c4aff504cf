// Timing of the ship drawings (run on demand:
// build/bench/korvanel_bench --benchmark_filter=Views). Not part of the tests.
//
// After an editing cycle the window repaints every drawing it shows: the
// profile and section of the "Vessel Status" page, the plan beside the bale
// grid, and on the container tab the strip and the bay view with its slot
// list rebuilt. Each is built from the state and painted into an offscreen
// image of the size it has in a 1440 x 900 window.
#ifdef KORVANEL_BENCH_VIEWS

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "app/window/BaySlots.h"
#include "app/window/ShipScenes.h"
#include "shipgen/Compiler.h"
#include "shipgen/ConditionCompiler.h"
#include "ui/SceneView.h"

using namespace kv;

namespace {

void EnsureApplication() {
    static std::unique_ptr<QApplication> app;
    if (app) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "korvanel_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
}

KvState FullContainers() {
    static const shipgen::ShipDataSet d = shipgen::BuildShipDataSet(std::string(KORVANEL_SOURCE_DIR) + "/ships/R549");
    for (const shipgen::SampleCondition& c : d.conditions) {
        if (c.fileName.find("FULL CONTAINERS") == std::string::npos) continue;
        KvState s = shipgen::ConditionState(d);
        BinReader r(c.bytes, c.fileName);
        AdoptCondition(s, DecodeConditionFile(s, r));
        EditCycle(s).PrepareCondition();
        EditCycle(s).Recalculate();
        return s;
    }
    return {};
}

void Paint(QImage& img, const ViewScene& sc) {
    QPainter p(&img);
    kvui::PaintScene(p, sc);
}

void BM_ViewsRepaintAfterCycle(benchmark::State& st) {
    EnsureApplication();
    const KvState s = FullContainers();
    // The drawings' sizes in the 1440 x 900 window.
    QImage profile(760, 300, QImage::Format_RGB32), section(250, 300, QImage::Format_RGB32),
        plan(1000, 220, QImage::Format_RGB32), strip(1000, 36, QImage::Format_RGB32),
        bay(1000, 240, QImage::Format_RGB32);
    ShipViewInputs in;
    int chosen = 0;
    for (size_t b = 0; b < s.LoadData.BayLists.size(); ++b)
        if (s.LoadData.BayLists[b].size() > s.LoadData.BayLists[size_t(chosen)].size()) chosen = int(b);
    const StripLayout layout = LayoutBayStrip(s.ContInfo);
    for (auto _ : st) {
        Paint(profile, ProfileScene(s, in, profile.width(), profile.height()));
        Paint(section, SectionScene(s, in, section.width(), section.height()));
        Paint(plan, PlanScene(s, in, plan.width(), plan.height()));
        const BaySlotList baySlots = BuildBaySlots(s, chosen);
        Paint(strip, BayStripScene(s, layout, chosen, strip.width(), strip.height()));
        BayViewState view;
        view.Centre = BayPictureOf(s).ToPicture(0, double(s.ShipInfo.Depth) / 2);
        Paint(bay, BayScene(s, baySlots, view, bay.width(), bay.height()));
        benchmark::DoNotOptimize(bay.constBits());
    }
}
BENCHMARK(BM_ViewsRepaintAfterCycle)->Unit(benchmark::kMillisecond);

// Each drawing painted on its own (scene built outside the timing):
// 0 profile, 1 section, 2 plan, 3 strip, 4 bay.
void BM_ViewPaintOne(benchmark::State& st) {
    EnsureApplication();
    const KvState s = FullContainers();
    ShipViewInputs in;
    int chosen = 0;
    for (size_t b = 0; b < s.LoadData.BayLists.size(); ++b)
        if (s.LoadData.BayLists[b].size() > s.LoadData.BayLists[size_t(chosen)].size()) chosen = int(b);
    ViewScene sc;
    switch (st.range(0)) {
        case 0: sc = ProfileScene(s, in, 760, 300); break;
        case 1: sc = SectionScene(s, in, 250, 300); break;
        case 2: sc = PlanScene(s, in, 1000, 220); break;
        case 3: sc = BayStripScene(s, LayoutBayStrip(s.ContInfo), chosen, 1000, 36); break;
        default: {
            BayViewState view;
            view.Centre = BayPictureOf(s).ToPicture(0, double(s.ShipInfo.Depth) / 2);
            sc = BayScene(s, BuildBaySlots(s, chosen), view, 1000, 240);
        }
    }
    QImage img(sc.Width, sc.Height, QImage::Format_RGB32);
    for (auto _ : st) {
        Paint(img, sc);
        benchmark::DoNotOptimize(img.constBits());
    }
    st.SetLabel(std::to_string(sc.Items.size()) + " items");
}
BENCHMARK(BM_ViewPaintOne)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Building the scenes only (no painting): what the core spends.
void BM_ViewsScenesOnly(benchmark::State& st) {
    const KvState s = FullContainers();
    ShipViewInputs in;
    const StripLayout layout = LayoutBayStrip(s.ContInfo);
    for (auto _ : st) {
        size_t items = ProfileScene(s, in, 760, 300).Items.size() + SectionScene(s, in, 250, 300).Items.size() +
                       PlanScene(s, in, 1000, 220).Items.size();
        const BaySlotList baySlots = BuildBaySlots(s, 0);
        items += BayScene(s, baySlots, {}, 1000, 240).Items.size() + BayStripScene(s, layout, 0, 1000, 36).Items.size();
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ViewsScenesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif

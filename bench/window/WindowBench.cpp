// From an accepted keystroke to the repainted window (run on demand:
// build/bench/korvanel_window_bench). Not part of the tests.
//
// The main window is drawn offscreen at 1440x900 on the sample ship's
// FULL CONTAINERS condition. One iteration is what happens when the officer
// types a volume into the ballast grid and presses Enter: the grid's editor
// hands the text to the model (the same call the item delegate makes), the
// editing cycle validates it, calculates, warns and refreshes every page,
// and the whole window is then repainted before the iteration ends. The
// entries alternate between "+1" and "-1" so that the condition stays put.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "base/Messages.h"
#include "calc/TankCells.h"
#include "model/kvGlobal.h"
#include "shipgen/Compiler.h"
#include "startup/Initialize.h"
#include "ui/GridModel.h"
#include "ui/MainWindow.h"

namespace fs = std::filesystem;

namespace {

// The sample ship compiled into a folder of its own, removed at exit.
struct SampleData {
    fs::path dir;
    SampleData() {
        dir = fs::temp_directory_path() / ("korvanel-window-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        kv::shipgen::CompileShip(std::string(KORVANEL_SOURCE_DIR) + "/ships/R549", dir.string());
    }
    ~SampleData() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

struct Window {
    SampleData data;
    kv::RecordingSink sink;
    kv::KvState state;
    std::unique_ptr<kvui::TfrmMain> window;

    Window() {
        state.SetMessages(&sink);
        kv::InitShipData(state, data.dir.string());
        window = std::make_unique<kvui::TfrmMain>(state);
        window->resize(1440, 900);
        window->show();
        if (!window->OpenConditionFile((data.dir / "Save" / "FULL CONTAINERS.LCF").string()))
            throw std::runtime_error("FULL CONTAINERS.LCF could not be opened");
        window->ShowInputTab(2);
        QApplication::processEvents();
        window->repaint();
    }
};

Window& TheWindow() {
    static Window w;
    return w;
}

// The volume cell of a ballast tank with room for one cubic metre either way.
QModelIndex BallastCell(Window& w) {
    kvui::GridModel* model = w.window->InputGrid(2)->Model();
    const auto& tanks = w.state.TankGroup.Groups[2].Tanks;
    const auto& items = w.state.LoadData.Loads[2].Items;
    // A ballast tank with room for one cubic metre either way.
    size_t tank = 0;
    while (tank < items.size() && (items[tank].Volume < 1 || items[tank].Volume + 1 > tanks[tank].MaxVolume)) ++tank;
    if (tank == items.size()) return {};
    return model->index(int(tank), kv::TankColVolume);
}

// Runs the entries; with repaint false the window is only refreshed (the
// editing cycle and the view data), which shows what the painting costs.
void Keystrokes(benchmark::State& st, bool repaint) {
    Window& w = TheWindow();
    const QModelIndex cell = BallastCell(w);
    if (!cell.isValid()) {
        st.SkipWithError("no ballast tank with room for 1 m3 either way");
        return;
    }
    auto* model = const_cast<QAbstractItemModel*>(cell.model());
    bool up = true;
    for (auto _ : st) {
        if (!model->setData(cell, up ? "+1" : "-1", Qt::EditRole)) {
            st.SkipWithError("the entry was refused");
            break;
        }
        up = !up;
        QApplication::processEvents();
        if (repaint) w.window->repaint();
    }
    st.SetLabel("FULL CONTAINERS, 1440x900, offscreen");
}

void BM_KeystrokeToRepaint(benchmark::State& st) { Keystrokes(st, true); }
void BM_KeystrokeWithoutPainting(benchmark::State& st) { Keystrokes(st, false); }

// Painting alone: the whole window repainted with nothing changed.
void BM_RepaintOnly(benchmark::State& st) {
    Window& w = TheWindow();
    for (auto _ : st) w.window->repaint();
}

BENCHMARK(BM_KeystrokeToRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_KeystrokeWithoutPainting)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

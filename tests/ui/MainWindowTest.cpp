// The main window driven as the officer drives it, drawn offscreen, on a
// copy of the sample ship's data set.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "base/Messages.h"
#include "calc/TankCells.h"
#include "numerics/Formats.h"
#include "startup/Initialize.h"
#include "ui/GridModel.h"
#include "ui/HelpWindows.h"
#include "ui/MainWindow.h"
#include "ui/StatusLights.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The number a label shows, without its unit.
QString Number(const QString& text) { return text.section(' ', 0, 0); }

QString Formatted(const char* format, double v) { return QString::fromStdString(kv::FormatFloat(format, v)); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kvtest::TempDir> dir_;
    std::unique_ptr<kv::KvState> state_;
    kv::RecordingSink sink_;
    std::unique_ptr<kvui::TfrmMain> window_;

    std::string Data(const std::string& rel) const { return dir_->path() + "/" + rel; }

private slots:
    void init() {
        dir_ = std::make_unique<kvtest::TempDir>();
        fs::copy(KORVANEL_R549_DATA, dir_->path(), fs::copy_options::recursive);
        state_ = std::make_unique<kv::KvState>();
        state_->SetMessages(&sink_);
        kv::InitShipData(*state_, dir_->path());
        sink_ = kv::RecordingSink();
        window_ = std::make_unique<kvui::TfrmMain>(*state_);
        window_->resize(1280, 800);
        window_->show();
    }
    void cleanup() {
        window_.reset();
        state_.reset();
        dir_.reset();
    }

    // Every sample condition opened through the window's own open command
    // shows in the left panel what the command line computes for the file.
    void leftPanelAgreesWithTheCommandLine() {
        int opened = 0;
        for (const auto& entry : fs::directory_iterator(Data("Save"))) {
            const std::string file = entry.path().string();
            if (entry.path().extension() != ".LCF") continue;
            const QString name = QString::fromStdString(entry.path().filename().string());
            const kvtest::CliResult cli = kvtest::RunCli("--data " + kvtest::Quoted(dir_->path()) + " calc --json " +
                                                         kvtest::Quoted(file));
            QVERIFY2(cli.exitCode == 0 || cli.exitCode == 3, qPrintable(name + QString::fromStdString(cli.err)));
            const json j = json::parse(cli.out);

            std::vector<std::optional<std::string>> choice = {file};
            window_->SetFileChooser([&choice](const kv::FileDialogSpec&) { return choice.front(); });
            QVERIFY(window_->RunCommand("FileOpen"));
            ++opened;
            QVERIFY2(window_->windowTitle().contains(name), qPrintable(window_->windowTitle()));

            const struct {
                const char* label;
                const char* format;
                double value;
            } rows[] = {
                {"lblTrim", "0.000", j["Trim"]},
                {"lblHeel", "0.000", j["Heel"]},
                {"lblDraft", "0.000", j["DraftMean"]},
                {"txtfDraft", "0.000", j["MarkDraftFwd"]},
                {"txtADraft", "0.000", j["MarkDraftAft"]},
                {"txtMPort", "0.000", j["DraftPort"]},
                {"txtMStbd", "0.000", j["DraftStbd"]},
                {"lblDisplacement", "0.0", j["Displacement"]},
                {"lblDeadweight", "0.0", j["Deadweight"]},
                // the holds' cargo (load group 1)
                {"lblcgotot", "0.0", j["Summaries"][2]["Weight"]},
                {"lblLCG", "0.000", j["LCG"]},
                {"lblVCG", "0.000", j["VCG"]},
                {"lblKMT", "0.000", j["KMT"]},
                {"lblGM", "0.000", j["Stab"]["GMSolid"]},
                {"lblGoM", "0.000", j["Stab"]["GoM"]},
            };
            for (const auto& r : rows)
                QVERIFY2(Number(window_->LabelText(r.label)) == Formatted(r.format, r.value),
                         qPrintable(name + " " + r.label + ": " + window_->LabelText(r.label) + " vs " +
                                    Formatted(r.format, r.value)));

            // The lights: green exactly when the command line's judgements pass.
            const json& f = j["JudgementFlags"];
            const bool stabilityOK = f["StabilityOK"] == true && f.value("GrainOK", true) != false;
            const auto* led = window_->findChild<kvui::JudgementLight*>("ledStability");
            QVERIFY(led);
            QCOMPARE(led->Flashing(), !stabilityOK);
            // The status pane shows one of the command line's messages, or none.
            const QString shown = window_->findChild<QLabel*>("spMessage")->text();
            if (j["Messages"].empty()) QCOMPARE(shown, QString());
            else QVERIFY2(j["Messages"].dump().find(shown.toStdString()) != std::string::npos, qPrintable(shown));
        }
        QVERIFY(opened >= 5);
    }

    // Typing into a tank's volume cell as the grid does: relative entry,
    // the range check with its message, undo after a change of tab.
    void typingIntoTheTankGrid() {
        QVERIFY(window_->OpenConditionFile(Data("Save/BALLAST DEPARTURE.LCF")));
        window_->ShowInputTab(2);
        kvui::GridView* grid = window_->InputGrid(2);
        QVERIFY(grid);
        kvui::GridModel* model = grid->Model();
        // The first ballast tank with room for 10 m3 more.
        int tank = 0;
        while (state_->LoadData.Loads[2].Items[size_t(tank)].Volume + 10 >
               state_->TankGroup.Groups[2].Tanks[size_t(tank)].MaxVolume)
            ++tank;
        const QModelIndex cell = model->index(tank, kv::TankColVolume);
        const auto& item = state_->LoadData.Loads[2].Items[size_t(tank)];
        const double before = double(item.Volume);
        const QString displacementBefore = window_->LabelText("lblDisplacement");

        QVERIFY(model->setData(cell, "+10", Qt::EditRole));
        QCOMPARE(double(item.Volume), before + 10);
        QCOMPARE(model->data(cell, Qt::DisplayRole).toString(), Formatted("0.00", before + 10));
        QVERIFY(window_->isWindowModified());
        QVERIFY(window_->LabelText("lblDisplacement") != displacementBefore);
        const QString tabText = window_->findChild<QTabWidget*>("pcTanks")->tabText(3);
        QVERIFY2(tabText.startsWith("Ballast ["), qPrintable(tabText));

        // Beyond the tank: refused with the message, the cell and the tank unchanged.
        sink_.messages.clear();
        QVERIFY(!model->setData(cell, "99999", Qt::EditRole));
        QCOMPARE(sink_.messages, std::vector<std::string>{kv::TankRangeMessage});
        QCOMPARE(double(item.Volume), before + 10);
        QCOMPARE(model->data(cell, Qt::DisplayRole).toString(), Formatted("0.00", before + 10));
        // Not a number: refused without a message.
        QVERIFY(!model->setData(cell, "12a", Qt::EditRole));
        QCOMPARE(sink_.messages.size(), size_t(1));

        // Undo from the fuel oil tab (the same tank grid): the ballast tank
        // goes back, not the fuel oil tank in the same row, and its tab is shown.
        window_->ShowInputTab(3);
        const auto& fuel = state_->LoadData.Loads[3].Items;
        QVERIFY(!fuel.empty());
        const size_t sameRow = std::min(size_t(tank), fuel.size() - 1);
        const double fuelBefore = double(fuel[sameRow].Volume);
        QVERIFY(window_->Action("EditUndo")->isEnabled());
        QVERIFY(window_->RunCommand("EditUndo"));
        QCOMPARE(double(item.Volume), before);
        QCOMPARE(double(fuel[sameRow].Volume), fuelBefore);
        QCOMPARE(window_->ActiveGroup(), 2);
        QCOMPARE(window_->LabelText("lblDisplacement"), displacementBefore);
        QVERIFY(window_->Action("EditRedo")->isEnabled());
    }

    // The menus are the command table's: shortcuts, items of work not done
    // yet disabled, the container menu only on a container ship.
    void menusComeFromTheCommandTable() {
        const QAction* approved = window_->Action("FileOpenApproved");
        QVERIFY(approved);
        QCOMPARE(approved->shortcut(), QKeySequence("Ctrl+Shift+A"));
        QVERIFY(!approved->isEnabled());
        QCOMPARE(window_->Action("EditSelectAll")->shortcut(), QKeySequence("Ctrl+A"));
        QVERIFY(window_->Action("FileOpen")->isEnabled());
        QVERIFY(!window_->Action("FilePrint")->isEnabled());
        QVERIFY(!window_->RunCommand("FilePrint"));
        const QAction* containerSearch = window_->Action("ContainerSearch");
        QCOMPARE(containerSearch->isVisible(), state_->ShipInfo.OptionOn(10));
        // The voyage condition from the menu: checked item, tool bar box, recalculated.
        QVERIFY(window_->RunCommand("OptionHarbour"));
        QVERIFY(window_->Action("OptionHarbour")->isChecked());
        QCOMPARE(window_->findChild<QComboBox*>("cboVoyage")->currentText(), QString("HARBOUR"));
        QCOMPARE(state_->LoadData.VoyageCond, 1);
        // The manual is built in.
        QVERIFY(kvui::ManualText().startsWith("# KORVANEL user manual"));
    }

    void closeKeepsTheWindowOpenUnlessSavedOrLeftAndConfirmed() {
        QVERIFY(window_->OpenConditionFile(Data("Save/FULL CONTAINERS.LCF")));
        QVERIFY(window_->windowTitle().endsWith("FULL CONTAINERS.LCF][*]"));
        // A real change of the condition: the voyage condition.
        QVERIFY(window_->RunCommand("OptionHarbour"));
        QVERIFY(state_->ConditionModified);
        QVERIFY(window_->isWindowModified());

        // The condition's file has gone; Yes to save, then the save dialog is
        // cancelled, or the file chosen cannot be written.
        fs::remove(Data("Save/FULL CONTAINERS.LCF"));
        const std::string config = Data("Project/config.cfg");
        fs::remove(config);
        std::vector<std::optional<std::string>> choices = {std::nullopt, Data("gone/FULL CONTAINERS.LCF")};
        window_->SetFileChooser([&choices](const kv::FileDialogSpec&) {
            std::optional<std::string> c = choices.front();
            choices.erase(choices.begin());
            return c;
        });
        for (int attempt = 0; attempt < 2; ++attempt) {
            sink_.answers = {kv::MsgAnswer::Yes};
            QVERIFY(!window_->close());
            QVERIFY(window_->isVisible());
            QVERIFY(state_->ConditionModified);
        }
        QCOMPARE(sink_.messages.size(), size_t(1));   // the failed save was reported
        QCOMPARE(sink_.questions.size(), size_t(2));  // no exit question after either

        // Cancel at the save question; then No to saving and Cancel to exiting.
        for (auto answers : {std::vector{kv::MsgAnswer::Cancel}, std::vector{kv::MsgAnswer::No, kv::MsgAnswer::Cancel}}) {
            sink_.answers = answers;
            QVERIFY(!window_->close());
            QVERIFY(window_->isVisible());
        }
        QVERIFY(!fs::exists(config));
        QCOMPARE(sink_.questions.back(), std::string("Do you want to exit?"));

        // Saved where the folder exists, then OK: the window closes and the
        // settings are written.
        choices = {Data("Save/SAVED.LCF")};
        sink_.answers = {kv::MsgAnswer::Yes, kv::MsgAnswer::Ok};
        QVERIFY(window_->close());
        QVERIFY(!state_->ConditionModified);
        QVERIFY(fs::exists(Data("Save/SAVED.LCF")));
        QVERIFY(fs::exists(config));
        QCOMPARE(fs::file_size(config), std::uintmax_t(1264));
    }
};

int RunShipViewsTests(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    {
        MainWindowTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    failed += RunShipViewsTests(argc, argv);
    return failed;
}

#include "MainWindowTest.moc"

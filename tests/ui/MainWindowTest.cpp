// The main window driven as the officer drives it, drawn offscreen, on a
// copy of the sample ship's data set.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "UiTests.h"
#include "WindowFixture.h"
#include "base/Messages.h"
#include "calc/TankCells.h"
#include "numerics/Formats.h"
#include "ui/DialogParts.h"
#include "ui/EnvOptionsDialog.h"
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

class MainWindowTest : public QObject, protected kvtest::WindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(1280, 800); }
    void cleanup() { CloseWindow(); }

    // Every sample condition opened through the window's own open command
    // shows in the left panel what the command line computes for the file.
    void leftPanelAgreesWithTheCommandLine() {
        int opened = 0;
        for (const auto& entry : fs::directory_iterator(Data("Save"))) {
            const std::string file = entry.path().string();
            if (entry.path().extension() != ".LCF") continue;
            const QString name = QString::fromStdString(entry.path().filename().string());
            const kvtest::CliResult cli = kvtest::RunCli(Cli("calc --json " + kvtest::Quoted(file)));
            QVERIFY2(cli.exitCode == 0 || cli.exitCode == 3, qPrintable(name + QString::fromStdString(cli.err)));
            const json j = json::parse(cli.out);

            Choose(file);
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

    // Voyage Information shows the condition's texts; OK stores them and
    // marks the condition modified (the texts are saved with it).
    void voyageInformationStoresTheTexts() {
        QVERIFY(window_->OpenConditionFile(Data("Save/BALLAST DEPARTURE.LCF")));
        state_->LoadData.VoyageFrom.set("BUSAN");
        QVERIFY(!state_->ConditionModified);
        QString from;
        QVERIFY(RunDialog("FileVoyageInfo", [&](QDialog* d) {
            from = d->findChild<QLineEdit*>("edtFrom")->text();
            d->findChild<QLineEdit*>("edtTo")->setText("ROTTERDAM");
            d->accept();
        }));
        QCOMPARE(from, QString("BUSAN"));
        QCOMPARE(state_->LoadData.VoyageTo.str(), std::string("ROTTERDAM"));
        QVERIFY(state_->ConditionModified);
        QVERIFY(window_->isWindowModified());
        // Cancel stores nothing.
        QVERIFY(RunDialog("FileVoyageInfo", [&](QDialog* d) { d->findChild<QLineEdit*>("edtTo")->setText("OSLO"); }));
        QCOMPARE(state_->LoadData.VoyageTo.str(), std::string("ROTTERDAM"));
    }

    // A constant set defined in the dialog is written, gets its item in the
    // input bar, and a click on the item loads it into the condition.
    void constantSetDefinedAndLoaded() {
        QVERIFY(window_->OpenConditionFile(Data("Save/BALLAST DEPARTURE.LCF")));
        const QString deadweightBefore = window_->LabelText("lblDeadweight");
        QString second;  // the second item's weight as the dialog shows it
        QVERIFY(RunDialog("OptionDwc", [&](QDialog* d) {
            d->findChild<QLineEdit*>("edtCode")->setText("STORES2");
            auto* grid = d->findChild<kvui::GridView*>("grdDWC");
            // The weight of the first item, then something that is no number.
            grid->Model()->setData(grid->Model()->index(0, 2), "25", Qt::EditRole);
            QVERIFY(!grid->Model()->setData(grid->Model()->index(1, 2), "x1", Qt::EditRole));
            second = grid->Model()->data(grid->Model()->index(1, 2), Qt::DisplayRole).toString();
            d->findChild<QPushButton*>("btnAdd")->click();
            d->accept();
        }));
        QCOMPARE(state_->DwcList.back().DwcName.str(), std::string("STORES2"));
        QVERIFY(fs::exists(Data("Project/dwc.code")));
        QVERIFY(!state_->ConditionModified);  // defining a set does not change the condition
        QToolButton* item = nullptr;
        for (auto* b : window_->findChild<QWidget*>("grpDWC")->findChildren<QToolButton*>())
            if (b->text() == "STORES2") item = b;
        QVERIFY(item);
        item->click();
        QCOMPARE(double(state_->LoadData.Loads[8].Items[0].Weight), 25.0);
        QCOMPARE(Formatted("0.00", double(state_->LoadData.Loads[8].Items[1].Weight)), second);
        QVERIFY(state_->ConditionModified);
        QVERIFY(window_->LabelText("lblDeadweight") != deadweightBefore);
    }

    // Environment Options shows the settings; OK stores units, density and a
    // font, writes config.cfg and recalculates the condition in the new units.
    void environmentOptionsStoreAndRecalculate() {
        QVERIFY(window_->OpenConditionFile(Data("Save/BALLAST DEPARTURE.LCF")));
        const std::string config = Data("Project/config.cfg");
        fs::remove(config);
        const QString draftBefore = window_->LabelText("lblDraft");
        const double shownDensity = double(state_->Config.SeaDensity);
        QString density;
        QVERIFY(RunDialog("OptionEnvironment", [&](QDialog* dialog) {
            auto* d = qobject_cast<kvui::TdlgConfig*>(dialog);
            density = d->findChild<QLineEdit*>("edtSeaDensity")->text();
            d->findChild<QLineEdit*>("edtSeaDensity")->setText("1.0000");
            d->findChild<QButtonGroup*>("rgpLength")->button(1)->click();  // ft
            d->FontPicker = [](const QFont&) { return std::optional<QFont>(QFont("DejaVu Serif", 11)); };
            d->findChild<QPushButton*>("btnFontStatus")->click();
            d->accept();
        }));
        QCOMPARE(density, Formatted("0.0000", shownDensity));
        QCOMPARE(state_->Config.LengthUnit, 1);
        QCOMPARE(double(state_->LoadData.SeaDensity), 1.0);
        QCOMPARE(state_->Config.Fonts[0].Name.str(), std::string("DejaVu Serif"));
        QCOMPARE(state_->Config.Fonts[0].Size, 11);
        QVERIFY(state_->ConditionModified);
        QVERIFY(fs::exists(config));
        QCOMPARE(fs::file_size(config), std::uintmax_t(1264));
        // The drafts in feet, for the lighter water.
        const QString draft = window_->LabelText("lblDraft");
        QVERIFY2(draft.endsWith(" ft") && draft != draftBefore, qPrintable(draft));
        QVERIFY(Number(draft).toDouble() > Number(draftBefore).toDouble() * 3.2);
        QCOMPARE(window_->findChild<QLabel*>("spSeaSG")->text(), QString("Sea Water Density : 1.0000"));

        // A view size that is not a whole number stops OK: nothing is stored.
        fs::remove(config);
        QVERIFY(RunDialog("OptionEnvironment", [&](QDialog* d) {
            d->findChild<QButtonGroup*>("rgpLength")->button(0)->click();
            d->findChild<QComboBox*>("cboMaxFont")->setCurrentText("9x");
            d->accept();
            QVERIFY(d->isVisible());
        }));
        QCOMPARE(state_->Config.LengthUnit, 1);
        QVERIFY(!fs::exists(config));
        QVERIFY(!sink_.messages.empty());
    }

    // Every other dialog opens through its own command and shows the
    // condition's values.
    void everyDialogShowsTheCondition() {
        QVERIFY(window_->OpenConditionFile(Data("Save/FULL CONTAINERS.LCF")));
        const kv::calcdata_rec& c = state_->CalcData;
        auto panel = [](QDialog* d, const char* label) {
            for (auto* g : d->findChildren<kvui::PanelGroup*>())
                if (!g->Value(label).isEmpty()) return g->Value(label);
            return QString();
        };
        QString value;
        QVERIFY(RunDialog("ViewShipInfo", [&](QDialog* d) { value = panel(d, "Draft at M.S"); }));
        QCOMPARE(value, Formatted("0.000", double(c.DraftMean)) + " m");
        QVERIFY(RunDialog("ToolsPropeller", [&](QDialog* d) { value = panel(d, "Actual Immersion % "); }));
        QCOMPARE(value, Formatted("0.0", double(c.PropImmersion)));
        QVERIFY(RunDialog("ToolsVisibility", [&](QDialog* d) { value = panel(d, "Draft at AP"); }));
        QCOMPARE(value, Formatted("0.000", double(c.DraftAP)) + " m");
        // Air draft of a point 30 m above the base line at the aft perpendicular.
        QVERIFY(RunDialog("ToolsAirDraft", [&](QDialog* d) {
            auto* y = d->findChild<QLineEdit*>("edtHeightY");
            y->setText("30");
            emit y->textEdited(y->text());
            value = panel(d, "Air Draft");
        }));
        QCOMPARE(value, Formatted("0.000", 30.0 - double(c.DraftAP)) + " m");
        // The inputs are kept for the next showing.
        QVERIFY(RunDialog("ToolsAirDraft", [&](QDialog* d) { value = d->findChild<QLineEdit*>("edtHeightY")->text(); }));
        QCOMPARE(value, QString("30.000"));
        int rows = 0;
        QVERIFY(RunDialog("ViewHydroTable", [&](QDialog* d) {
            rows = d->findChild<kvui::GridView*>("grdHydro")->Model()->rowCount();
        }));
        QVERIFY(rows > 2);
        QVERIFY(RunDialog("OptionCargoCode", [&](QDialog* d) { rows = d->findChild<QListWidget*>("lstCode")->count(); }));
        QCOMPARE(rows, int(state_->CargoCodeList.size()));
        if (state_->ShipInfo.OptionOn(0)) {
            QVERIFY(RunDialog("OptionMassGraph", [&](QDialog* d) {
                rows = d->findChild<kvui::GridView*>("grdCgoMass")->Model()->rowCount();
            }));
            QVERIFY(rows > 0);
        }
        QVERIFY(RunDialog("ViewWarningAlarm", [](QDialog*) {}));
        // Looking changes nothing.
        QVERIFY(!state_->ConditionModified);
    }

    // On the common screens the window takes the size it is given and shows
    // every page whole: no tool button folded away, the left panel and the
    // container editor without scrolling, the criteria beside the stability
    // chart whole; on the larger screen the strength table whole too.
    void everyPageFitsTheCommonScreens() {
        QVERIFY(window_->OpenConditionFile(Data("Save/FULL CONTAINERS.LCF")));
        auto shown = [](QWidget* w) { return w && w->isVisible(); };
        for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
            window_->resize(size);
            QTest::qWait(50);
            QCOMPARE(window_->size(), size);
            for (QToolBar* bar : window_->findChildren<QToolBar*>()) {
                const auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
                QVERIFY2(!shown(const_cast<QToolButton*>(more)), qPrintable(bar->objectName()));
            }
            QVERIFY(!shown(window_->findChild<QScrollArea*>("scrLeft")->verticalScrollBar()));
            for (const char* page : {"vessel", "stability", "strength", "bay"}) {
                window_->ShowPage(page);
                QTest::qWait(50);  // the views' delayed layouts and scroll bars
                QCOMPARE(window_->size(), size);
                const QString where = QString("%1 at %2x%3").arg(page).arg(size.width()).arg(size.height());
                if (std::string(page) == "stability") {
                    auto* criteria = window_->findChild<kvui::GridView*>("grdStability");
                    QVERIFY2(!shown(criteria->horizontalScrollBar()), qPrintable(where));
                    QVERIFY2(!shown(criteria->verticalScrollBar()), qPrintable(where));
                    QVERIFY2(window_->findChild<QWidget*>("pbStability")->height() >= 200, qPrintable(where));
                }
                if (std::string(page) == "strength" && size.width() >= 1920) {
                    auto* table = window_->findChild<kvui::GridView*>("grdStrength");
                    QVERIFY2(!shown(table->horizontalScrollBar()), qPrintable(where));
                }
                if (std::string(page) == "bay")
                    QVERIFY2(!shown(window_->findChild<QScrollArea*>("scrContInfo")->verticalScrollBar()), qPrintable(where));
            }
        }
    }
};

KV_UI_TEST(MainWindowTest)
#include "MainWindowTest.moc"

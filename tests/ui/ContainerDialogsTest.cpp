// The container, dangerous goods and EDI dialogs opened through the main
// window's commands, worked as the officer works them (the window's dialog
// runner replaced), with the condition's results checked against the command
// line. Each dialog is drawn once into the build folder (ui-dialogs/).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "UiTests.h"
#include "WindowFixture.h"
#include "base/Messages.h"
#include "containers/ContainerSearch.h"
#include "numerics/Formats.h"
#include "ui/ContainerCodeDialog.h"
#include "ui/ContainerListDialog.h"
#include "ui/ContainerSearchDialog.h"
#include "ui/EdiExportDialog.h"
#include "ui/EdiImportDialog.h"
#include "ui/GridModel.h"
#include "ui/ImdgConflictDialog.h"
#include "ui/ImdgDatabaseDialog.h"
#include "ui/ImdgSegregationDialog.h"
#include "ui/MainWindow.h"
#include "ui/TweenDeckDialog.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Formats the value with the project's number format and returns it as a QString, so it can be
// compared directly with a label's text, e.g. Formatted("0.0", displacement) against the
// displacement label.
QString Formatted(const char* format, double v) { return QString::fromStdString(kv::FormatFloat(format, v)); }
// Keeps only the text before the first space, so a label such as "12345.6 Mt" compares as
// "12345.6"; a text without a space comes back whole.
QString Number(const QString& text) { return text.section(' ', 0, 0); }

// Draws a dialog as it is shown into ui-dialogs/NAME.png of the build folder.
void Draw(QDialog& d, const char* name) {
    // The dialog is shown and pending events are run before the grab, so its layout and painting
    // are settled when it is drawn.
    d.show();
    QCoreApplication::processEvents();
    // The picture folder lies under the build folder given by KORVANEL_BINARY_DIR;
    // create_directories does nothing when the folder already exists.
    const std::string dir = std::string(KORVANEL_BINARY_DIR) + "/ui-dialogs";
    fs::create_directories(dir);
    d.grab().save(QString::fromStdString(dir + "/" + name + ".png"));
}

// Counts every container in the condition by adding up the sizes of all bay lists; the tests
// compare this count before and after a discharge or an import.
size_t Containers(const kv::KvState& s) {
    size_t n = 0;
    for (const auto& bay : s.LoadData.BayLists) n += bay.size();
    return n;
}

// The text of a grid view's cell (row of the model, without heading rows).
QString Cell(kvui::GridView* g, int row, int col) { return g->Model()->index(row, col).data().toString(); }

}  // namespace

// The fixture's members are used throughout: work_ maps a dialog's object name to the handler that
// works it, opened_ records the names of the dialogs opened in order, and sink_ records messages
// and questions and hands out the queued answers in turn.
class ContainerDialogsTest : public QObject, protected kvtest::WindowFixture {
    Q_OBJECT

private:
    // Saves the window's condition under a new name through its own command.
    void SaveAs(const std::string& file) {
        // The file name is chosen before the command runs, so it is ready when the command asks
        // for a file.
        Choose(file);
        QVERIFY(window_->RunCommand("FileSaveAs"));
        // The command must actually have written the file, since the callers then read it with the
        // command line.
        QVERIFY(fs::exists(file));
    }

private slots:
    void init() {
        OpenWindow(1280, 800);
        // Dialogs opened by a command go to the handler in work_ under their object name instead
        // of running modally.
        WorkDialogs();
    }
    void cleanup() { CloseWindow(); }

    // A 1.1 box right above a 2.1 box: the conflict list shows what the
    // command line's check finds; the table shows the marks on their colours.
    void imdgConflictListAndSegregationTable() {
        // The two conflicting conditions are built with the command line: a 2.1 box goes to the
        // base, then a 1.1 box next to it in a second file; each load must report exactly one
        // container loaded.
        const std::string base = Data("Save/BALLAST DEPARTURE.LCF"), one = Data("Save/dg1.LCF"),
                          two = Data("Save/dg2.LCF");
        const std::string common = " --weight 10 --iso 22G1 --pol HAM --pod RTM";
        QCOMPARE(CliJson("load " + kvtest::Quoted(base) + " --slot 150182 --dg 2.1:1011" + common + " --out " +
                         kvtest::Quoted(one))["Loaded"].size(), size_t(1));
        // "--answers yes" lets the second load go ahead through any question it raises.
        QCOMPARE(CliJson("load " + kvtest::Quoted(one) + " --slot 150184 --dg 1.1:0081 --answers yes" + common +
                         " --out " + kvtest::Quoted(two))["Loaded"].size(), size_t(1));
        // The command line's segregation check is the reference for the dialog; the test needs it
        // to find at least one conflict.
        const json cli = CliJson("segregation --json " + kvtest::Quoted(two));
        QVERIFY(!cli["Conflicts"].empty());

        // No conflict: the message, no dialog.
        QVERIFY(window_->OpenConditionFile(base));
        // The base condition has no dangerous goods, so the command only shows the message and
        // opens no dialog.
        QVERIFY(window_->RunCommand("ContainerImdgConflict"));
        QVERIFY(opened_.empty());
        QCOMPARE(sink_.messages.back(), std::string("IMDG Conflict Container is not found"));

        QVERIFY(window_->OpenConditionFile(two));
        // The grid has one row per pair in a conflict's "With" list, numbered from 1; the
        // conflict's own UN number is checked on the first row of its group, and the partner's UN
        // number, direction and requirement on each row.
        work_["dlgIMDGConflict"] = [&cli](QDialog& d) {
            Draw(d, "IMDGConflict");
            QCOMPARE(d.windowTitle(), QString("IMDGConflict View : IMDG Amendment 33"));
            // The static_cast holds because the dialog's object name is tied to its type in the
            // runner.
            kvui::GridView* g = static_cast<kvui::TdlgIMDGConflict&>(d).Grid();
            QCOMPARE(g->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Not Allowed\nPosition"));
            QCOMPARE(g->Model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Conflicts with\nPosition"));
            QCOMPARE(g->Model()->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Requirement"));
            int row = 0;
            for (const json& c : cli["Conflicts"]) {
                QCOMPARE(Cell(g, row, 2), QString::fromStdString(c["UN"].get<std::string>()));
                for (const json& w : c["With"]) {
                    QCOMPARE(Cell(g, row, 0), QString::number(row + 1));
                    QCOMPARE(Cell(g, row, 5), QString::fromStdString(w["UN"].get<std::string>()));
                    QCOMPARE(Cell(g, row, 7), QString::fromStdString(w["Direction"].get<std::string>()));
                    QCOMPARE(Cell(g, row, 8), QString::fromStdString(w["Requirement"].get<std::string>()));
                    ++row;
                }
            }
            // The row count must equal the number of pairs counted above, so the grid holds no
            // rows beyond the command line's.
            QCOMPARE(g->Model()->rowCount(), row);
            d.accept();
        };
        QVERIFY(window_->RunCommand("ContainerImdgConflict"));
        QCOMPARE(opened_, std::vector<QString>{"dlgIMDGConflict"});

        work_["dlgIMDGSeg"] = [](QDialog& d) {
            Draw(d, "IMDGSeg");
            QTableView* g = static_cast<kvui::TdlgIMDGSeg&>(d).Grid();
            // 1.2, 1.5 and 1.6 hidden as columns (after the two fixed ones) and rows.
            for (int cls = 0; cls < 20; ++cls) {
                // Classes are indexed from 0; indices 1, 4 and 5 are hidden both as rows and as
                // columns, and each class column sits two to the right of its index because of the
                // two fixed columns.
                const bool hidden = cls == 1 || cls == 4 || cls == 5;
                QCOMPARE(g->isColumnHidden(cls + 2), hidden);
                QCOMPARE(g->isRowHidden(cls), hidden);
            }
            // The first class column's heading lists the classes shown together in it.
            QCOMPARE(g->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("1.1 1.2 1.5"));
            // 1.1 against 2.1 (column 6 + 2): "4" on red.
            const QModelIndex cell = g->model()->index(0, 8);
            QCOMPARE(cell.data().toString(), QString("4"));
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
            // The visible class columns share the width equally.
            QCOMPARE(g->columnWidth(2), g->columnWidth(21));
            d.accept();
        };
        QVERIFY(window_->RunCommand("ContainerSegregation"));
        QCOMPARE(opened_.back(), QString("dlgIMDGSeg"));
    }

    void imdgDatabaseQueryShowsTheEntryAndItsLabels() {
        // The database dialog is built straight on the state rather than through a command; a
        // search with an empty query only gives the message and lists nothing.
        kvui::TdlgIMDGDB d(*state_);
        d.Search();
        QCOMPARE(sink_.messages.back(), std::string("Input query to find imdg database"));
        QCOMPARE(d.lstResult->count(), 0);
        d.edtUNNO->setText("1017");
        d.Search();
        // A query by UN number 1017 finds exactly one entry, and its details start with the name
        // and the UN number.
        QCOMPARE(d.lblResult->text(), QString("Query results : 1Item(s) founded"));
        QCOMPARE(d.lstResult->count(), 1);
        QVERIFY(d.memInfo->toPlainText().startsWith("CHLORINE\nUN Number :           1017"));
        QVERIFY(!d.pictures[0]->pixmap().isNull());
        // Chlorine: the picture of its primary class 2.3 first.
        QCOMPARE(d.pictures[0]->pixmap().toImage(), kvui::ImdgPicture(8).toImage());
        Draw(d, "IMDGDB");
        // OK accepts the dialog, and the chosen entry's UN number and class are read back from it.
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.ChosenUnNo(), std::string("1017"));
        QCOMPARE(d.ChosenClass(), std::string("2.3"));
    }

    // Search by port of discharge, the list with its counts, discharge from
    // it: the containers leave and the displacement is the command line's.
    void searchListAndDischarge() {
        const std::string full = Data("Save/FULL CONTAINERS.LCF");
        QVERIFY(window_->OpenConditionFile(full));
        const size_t before = Containers(*state_);
        QVERIFY(before > 0);
        // The port of discharge of the first container.
        std::string pod;
        // The first port of discharge that has any container is taken, skipping the "*" choice;
        // the loop stops at that port.
        for (const std::string& p : kv::SearchPortChoices(state_->ContCodeList)) {
            kv::SearchFilter f;
            f.DischPort = p;
            if (p != "*" && !kv::SearchContainers(*state_, f).empty()) {
                pod = p;
                break;
            }
        }
        QVERIFY(!pod.empty());
        kv::SearchFilter filter;
        filter.DischPort = pod;
        // The number of hits for that port is the reference for the list's row count and for the
        // counts after the discharge.
        const size_t hits = kv::SearchContainers(*state_, filter).size();

        size_t discharged = 0;
        work_["dlgQuery"] = [&](QDialog& d) {
            auto& q = static_cast<kvui::TdlgQuery&>(d);
            Draw(d, "Query");
            // The empty box filter starts partially checked.
            QCOMPARE(q.chkEmpty->checkState(), Qt::PartiallyChecked);
            // Nothing found: the message, the search stays open.
            q.edtContID->setText("NONE0000000");
            q.Search();
            QCOMPARE(sink_.messages.back(), std::string(kv::NoContainersFound));
            q.edtContID->clear();
            q.cboPOD->setCurrentText(QString::fromStdString(pod));
            q.Search();
            d.accept();
        };
        work_["dlgContList"] = [&](QDialog& d) {
            auto& l = static_cast<kvui::TdlgContList&>(d);
            Draw(d, "ContList");
            QCOMPARE(l.ListGrid()->Model()->rowCount(), int(hits));
            // Row 2 of the count grid is the total; its two counts, for 20 and 40 foot boxes, add
            // up to the hits.
            QCOMPARE(Cell(l.CountGrid(), 2, 0), QString("TOTAL [20/40]"));
            const kv::ContainerCounts& c = l.List().Counts();
            QCOMPARE(size_t(c.total[2][0] + c.total[2][1]), hits);
            // A click on "Weight" sorts by weight, a second one the other
            // way; an edit goes to the container shown in the row; Esc shows
            // the list's order again and leaves the list open.
            QHeaderView* header = l.ListGrid()->horizontalHeader();
            // The click lands 5 pixels inside the weight heading, halfway down the header.
            const QPoint weightHeading(header->sectionViewportPosition(kv::ColWeight) + 5, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, weightHeading);
            QCOMPARE(l.SortColumn(), int(kv::ColWeight));
            const int n = l.ListGrid()->Model()->rowCount();
            auto weightAt = [&](int row) { return Cell(l.ListGrid(), row, kv::ColWeight).toDouble(); };
            // Adjacent rows are compared: after one click the weights never fall, after a second
            // click they never rise.
            for (int r = 1; r < n; ++r) QVERIFY(weightAt(r - 1) <= weightAt(r));
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, weightHeading);
            for (int r = 1; r < n; ++r) QVERIFY(weightAt(r - 1) >= weightAt(r));
            // The position shown in sorted row 0 is kept; after the remark is set through the
            // model, the list row holding that remark must have the same position, so the edit
            // went to the shown container and not to row 0 of the unsorted list.
            const QString idShown = Cell(l.ListGrid(), 0, kv::ColPosition);
            QVERIFY(l.ListGrid()->Model()->setData(l.ListGrid()->Model()->index(0, kv::ColRemark), QString("SORTED EDIT"), Qt::EditRole));
            int edited = -1;
            for (size_t r = 0; r < l.List().Rows().size(); ++r)
                if (l.List().Cell(int(r), kv::ColRemark) == "SORTED EDIT") edited = int(r);
            QVERIFY(edited >= 0);
            QCOMPARE(QString::fromStdString(l.List().Cell(edited, kv::ColPosition)), idShown);
            // Esc clears the sort (SortColumn becomes -1) without closing the list, and the grid
            // rows follow the list's own order again.
            QTest::keyClick(&l, Qt::Key_Escape);
            QCOMPARE(l.SortColumn(), -1);
            QVERIFY(l.isVisible());
            for (int r = 0; r < n; ++r)
                QCOMPARE(Cell(l.ListGrid(), r, kv::ColPosition), QString::fromStdString(l.List().Cell(r, kv::ColPosition)));
            // Yes to the discharge, No to saving the remark typed above.
            sink_.answers = {kv::MsgAnswer::Yes, kv::MsgAnswer::No};
            l.Discharge();
            QCOMPARE(sink_.questions.back(), std::string(kv::DischargeListQuestion));
            QVERIFY(l.Discharged());
            // The number discharged is how many rows left the grid.
            discharged = hits - size_t(l.ListGrid()->Model()->rowCount());
            l.Ok();
        };
        QVERIFY(window_->RunCommand("ContainerSearch"));
        // The query dialog must open before the list.
        QCOMPARE(opened_, (std::vector<QString>{"dlgQuery", "dlgContList"}));
        QVERIFY(discharged > 0);
        QCOMPARE(Containers(*state_), before - discharged);
        QVERIFY(state_->ConditionModified);

        const std::string after = Data("Save/after-discharge.LCF");
        // The condition is saved so the command line can compute its displacement; the window's
        // label must match it to one decimal, and it must be below the full condition's.
        SaveAs(after);
        QCOMPARE(Number(window_->LabelText("lblDisplacement")), Formatted("0.0", CliDisplacement(after)));
        QVERIFY(CliDisplacement(after) < CliDisplacement(full));
        // The command line finds exactly the containers left for that port.
        const json left = CliJson("search --json " + kvtest::Quoted(after) + " --pod " + pod);
        // The command line's search of the saved file must find exactly the containers left for
        // that port.
        QCOMPARE(left["Hits"].size(), hits - discharged);
    }

    // Tween deck panels as the upper tween deck: OK puts their weight into
    // the displacement as the command line does and offers "1ST T/D".
    void tweenDeckOkEntersThePanelWeight() {
        const std::string base = Data("Save/BALLAST DEPARTURE.LCF"), cliOut = Data("Save/panels.LCF");
        QVERIFY(window_->OpenConditionFile(base));
        const double before = CliDisplacement(base);
        work_["dlgTDSet"] = [](QDialog& d) {
            auto& t = static_cast<kvui::TdlgTDSet&>(d);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand to make
            // the dialog react as to a user's pick.
            t.cboType->setCurrentIndex(kv::ArrUpperTweenDeck);
            emit t.cboType->activated(kv::ArrUpperTweenDeck);
            QCOMPARE(t.lblWeight->text(), QString("Weight : 744.000 Mt"));
            // Not the user positions: a double click only tells so.
            t.CellDoubleClicked(2, 2);
            Draw(d, "TDSet");
            t.Ok();
        };
        QVERIFY(window_->RunCommand("OptionTweenDeck"));
        QVERIFY(state_->ConditionModified);
        QCOMPARE(sink_.messages.back(), std::string(kv::SelectUserPositionMessage));
        QVERIFY(window_->TweenDeckLevels().First);
        QVERIFY(!window_->TweenDeckLevels().Second);

        // The command line's panel run gives the reference: its displacement must exceed the base
        // by 744 t within 0.01, and the window's label must show it.
        CliJson("panels " + kvtest::Quoted(base) + " --type 4 --out " + kvtest::Quoted(cliOut));
        const double withPanels = CliDisplacement(cliOut);
        QVERIFY(std::abs(withPanels - before - 744.0) < 0.01);
        QCOMPARE(Number(window_->LabelText("lblDisplacement")), Formatted("0.0", withPanels));
    }

    // A small BAPLIE through the window's import command: header, count,
    // import, then the displacement the command line computes; export back.
    void ediImportAndExport() {
        const std::string base = Data("Save/BALLAST DEPARTURE.LCF"), edi = Data("Save/small.edi"),
                          cliOut = Data("Save/imported.LCF"), exported = Data("Save/out.edi");
        {
            // The message is written in binary mode so its text reaches the file unchanged; it
            // holds three containers and the sender TESTTERM checked below.
            std::ofstream f(edi, std::ios::binary);
            f << "UNB+UNOA:1+TESTTERM+KVL+230601:0815+9001'UNH+1+BAPLIE:1:911:UN:SMDG15'BGM++T-1+9'"
                 "DTM+137:2306010815:201'TDT+20+V77++DCKV2:103::KORVANEL PIONEER++KVL'LOC+5+DEHAM'LOC+61+NLRTM'"
                 "DTM+133:2306012000:201'"
                 "LOC+147+0150182::5'MEA+WT++KGM:21500'LOC+6+DEHAM'LOC+12+NLRTM'RFF+BM:1'EQD+CN+TSTU1000001+2210+++5'"
                 "LOC+147+0150184::5'MEA+WT++KGM:18250'LOC+6+DEHAM'LOC+12+NLRTM'RFF+BM:1'EQD+CN+TSTU1000002+2210+++5'"
                 "LOC+147+0150382::5'MEA+WT++KGM:9000'LOC+6+DEHAM'LOC+12+NLRTM'RFF+BM:1'EQD+CN+TSTU1000003+2210+++4'"
                 "UNT+26+1'UNZ+1+9001'";
        }
        QVERIFY(window_->OpenConditionFile(base));
        const size_t before = Containers(*state_);
        // The import file is chosen before the command asks for it.
        Choose(edi);
        // OK stays disabled until the import is done: the first Continue reads the three
        // containers, the second imports them, after which Continue and Cancel are disabled and OK
        // closes.
        work_["dlgEDIImport"] = [](QDialog& d) {
            auto& e = static_cast<kvui::TdlgEDIImport&>(d);
            QCOMPARE(d.windowTitle(), QString("EDI Import"));
            QVERIFY(e.memHeader->toPlainText().contains("Sender : TESTTERM"));
            QVERIFY(!e.btnOK->isEnabled());
            QCOMPARE(e.cboMerge->currentText(), QString("Clear stowage info."));
            e.btnContinue->click();
            QVERIFY(e.memMessage->toPlainText().startsWith("Total count : 3 containers was read."));
            e.btnContinue->click();
            QVERIFY2(e.memMessage->toPlainText().startsWith("Total count : 3 containers was imported."),
                     qPrintable(e.memMessage->toPlainText()));
            QVERIFY(e.Imported());
            QVERIFY(!e.btnContinue->isEnabled());
            QVERIFY(!e.btnCancel->isEnabled());
            Draw(d, "EDIImport");
            e.btnOK->click();
        };
        QVERIFY(window_->RunCommand("FileImportEdi"));
        QCOMPARE(opened_, std::vector<QString>{"dlgEDIImport"});
        QCOMPARE(Containers(*state_), before + 3);
        QVERIFY(state_->ConditionModified);
        // The sender from the message header is the first header text kept by the window.
        QCOMPARE(window_->EdiHeader().Texts[0], std::string("TESTTERM"));

        // The command line imports the same file with "clear", matching the dialog's default merge
        // choice, and its displacement is the window's reference.
        CliJson("edi-import " + kvtest::Quoted(edi) + " " + kvtest::Quoted(base) + " --merge clear --out " +
                kvtest::Quoted(cliOut) + " --json");
        QCOMPARE(Number(window_->LabelText("lblDisplacement")), Formatted("0.0", CliDisplacement(cliOut)));

        // Export as BAPLIE 2.0 with the imported header.
        Choose(exported);
        // The version is set to index 1 before the check; an empty carrier makes Write refuse with
        // a message and leave the dialog rejected, and restoring it lets Write accept.
        work_["dlgEDIExport"] = [this](QDialog& d) {
            auto& x = static_cast<kvui::TdlgEDIExport&>(d);
            QCOMPARE(x.edits[0]->text(), QString("TESTTERM"));
            x.cboEDIVer->setCurrentIndex(1);
            Draw(d, "EDIExport");
            // Without a carrier the message would be refused by the terminal:
            // the dialog says so and stays open.
            QLineEdit* carrier = x.edits[10];
            QCOMPARE(carrier->text(), QString("KVL"));
            carrier->clear();
            x.Write();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QVERIFY(sink_.messages.back().find("Carrier code is empty") != std::string::npos);
            carrier->setText("KVL");
            x.Write();
            // The last message, if any, is printed when the check fails.
            QVERIFY2(d.result() == QDialog::Accepted, sink_.messages.empty() ? "" : sink_.messages.back().c_str());
        };
        QVERIFY(window_->RunCommand("FileExportEdi"));
        // The whole exported file is read to check the version tag and each of the three container
        // IDs.
        std::ifstream in(exported, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QVERIFY(text.find("BAPLIE:D:95B:UN:SMDG20") != std::string::npos);
        for (const char* id : {"TSTU1000001", "TSTU1000002", "TSTU1000003"}) QVERIFY(text.find(id) != std::string::npos);
    }

    // A port code added in the code dialog is kept in the voyage list and in
    // "Container.code"; an ISO database entry fills code, abbreviation and name.
    void containerCodeSettingAddsAPort() {
        const std::string file = Data("Project/Container.code");
        const size_t before = state_->ContCodeList.size();
        work_["dlgContCode"] = [](QDialog& d) {
            auto& c = static_cast<kvui::TdlgContCode&>(d);
            QCOMPARE(d.windowTitle(), QString("Container Code Setting"));
            // The list must show one line per entry of the dialog's logic, both before and after
            // the add.
            QCOMPARE(c.lstCode->count(), int(c.Logic().Entries().size()));
            QVERIFY(c.lstIso->count() > 0);
            c.edtSearch->setText("DEHAM");
            // setText does not emit textEdited, so the signal is emitted by hand to run the search
            // on the typed text.
            emit c.edtSearch->textEdited("DEHAM");
            const int row = c.lstIso->currentRow();
            QVERIFY(row >= 0);
            QVERIFY(c.lstIso->item(row)->text().startsWith("DEHAM"));
            // Picking the found ISO entry fills the fields; its abbreviation must be HAM before
            // the fields are overwritten with the test port.
            c.PickIso(row);
            QCOMPARE(c.edtAbbr->text(), QString("HAM"));
            c.edtCode->setText("ZZTST");
            c.edtAbbr->setText("TST");
            c.edtPort->setText("Test harbour");
            c.SetBackColour(0x00FFFF);
            c.Add();
            QCOMPARE(c.lstCode->count(), int(c.Logic().Entries().size()));
            Draw(d, "ContCode");
            c.Ok();
        };
        QVERIFY(window_->RunCommand("OptionContainerCode"));
        QCOMPARE(state_->ContCodeList.size(), before + 1);
        QCOMPARE(state_->ContCodeList.back().code.str(), std::string("ZZTST"));
        QVERIFY(fs::exists(file));
        // The file must hold 4 bytes plus 328 bytes per code; with ten codes before the add, that
        // is 4 + 328 × 11 = 3612 bytes.
        QCOMPARE(fs::file_size(file), std::uintmax_t(4 + 328 * (before + 1)));
    }
};

KV_UI_TEST(ContainerDialogsTest)
#include "ContainerDialogsTest.moc"

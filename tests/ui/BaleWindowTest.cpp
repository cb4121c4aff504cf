// The bale cargo tab and the small dialogs of the main window, driven as the
// officer drives them, drawn offscreen, on a copy of the sample ship's data.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "UiTests.h"
#include "WindowFixture.h"
#include "app/BaleCargoCommands.h"
#include "app/window/CorrectionBar.h"
#include "app/window/LoadGrids.h"
#include "base/Messages.h"
#include "calc/BalePlacement.h"
#include "model/CodeFiles.h"
#include "numerics/Formats.h"
#include "ui/ChartView.h"
#include "ui/DwcDialog.h"
#include "ui/GridModel.h"
#include "ui/MainWindow.h"
#include "ui/ShipViews.h"

class BaleWindowTest : public QObject, protected kvtest::WindowFixture {
    Q_OBJECT

private:
    std::vector<int> ItemsOfCode(const std::string& code) const {
        std::vector<int> out;
        for (size_t i = 0; i < state_->LoadData.BaleList.size(); ++i)
            if (state_->LoadData.BaleList[i].CargoCode.str() == code) out.push_back(int(i));
        return out;
    }

private slots:
    void init() {
        OpenWindow(1280, 800);
        QVERIFY(window_->OpenConditionFile(Data("Save/HEAVY LIFT.LCF")));
        window_->ShowPage("plan");
        QApplication::processEvents();
        sink_ = kv::RecordingSink();
    }
    void cleanup() { CloseWindow(); }

    // "Code" and "Where" are edited in drop-downs of their choices; a choice
    // taken goes through the placement rules as a typed text does.
    void baleGridCellsOfferTheirChoices() {
        kvui::GridView* grid = window_->InputGrid(kv::BaleGroup);
        QVERIFY(grid);
        const auto& list = state_->LoadData.BaleList;
        const std::vector<int> pipes = ItemsOfCode("PIPES");
        QVERIFY(!pipes.empty());
        const int item = pipes.back();
        QCOMPARE(list[size_t(item)].Where, int(kv::BaleInHold));

        auto openEditor = [&](int row, int column) -> QComboBox* {
            const QModelIndex at = grid->Model()->index(row, column);
            grid->setCurrentIndex(at);
            grid->edit(at);
            QApplication::processEvents();
            for (QComboBox* c : grid->viewport()->findChildren<QComboBox*>("cboCellChoice"))
                if (c->isVisible()) return c;
            return nullptr;
        };
        QPointer<QComboBox> codes = openEditor(int(list.size()), kv::BaleColCode);
        QVERIFY2(codes, "the new row's code cell has a drop-down");
        QStringList want;
        for (const kv::cargocode_rec& c : state_->CargoCodeList) want << QString::fromStdString(c.Code.str());
        QStringList got;
        for (int i = 0; i < codes->count(); ++i) got << codes->itemText(i);
        QCOMPARE(got, want);
        QVERIFY(codes->isEditable());
        QTest::keyClick(codes, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!codes || !codes->isVisible());

        QComboBox* where = openEditor(item, kv::BaleColWhere);
        QVERIFY2(where, "the level cell has a drop-down");
        QCOMPARE(where->count(), 2);
        QCOMPARE(where->currentText(), QString("IN HOLD"));
        sink_.answers = {kv::MsgAnswer::Yes};  // whatever the placement asks
        where->setCurrentIndex(where->findText("ON DECK"));
        emit where->activated(where->currentIndex());
        QApplication::processEvents();
        QCOMPARE(list[size_t(item)].Where, int(kv::BaleOnDeck));
        QVERIFY(state_->ConditionModified);
        QCOMPARE(grid->Model()->Grid().Cells[size_t(item) + 1][kv::BaleColWhere], std::string("ON DECK"));
    }

    // A cell editor still open when the window goes, its text changed but
    // not handed over (a plain cell and a drop-down one): the window goes
    // without applying the text, and the condition keeps what it had.
    void windowGoesOverAnOpenCellEditor_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("weight") << int(kv::BaleColWeight) << QString("77.7");
        QTest::newRow("where") << int(kv::BaleColWhere) << QString("ON DECK");
    }
    void windowGoesOverAnOpenCellEditor() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        kvui::GridView* grid = window_->InputGrid(kv::BaleGroup);
        QVERIFY(grid);
        const std::vector<int> pipes = ItemsOfCode("PIPES");
        QVERIFY(!pipes.empty());
        const int item = pipes.back();
        const kv::balecargo_rec before = state_->LoadData.BaleList[size_t(item)];
        QVERIFY(!state_->ConditionModified);

        const QModelIndex at = grid->Model()->index(item, column);
        QVERIFY(at.data().toString() != text);
        grid->setCurrentIndex(at);
        grid->edit(at);
        QApplication::processEvents();
        QPointer<QWidget> editor = grid->indexWidget(at);
        QVERIFY2(editor, "the cell's editor is open");
        if (auto* combo = qobject_cast<QComboBox*>(editor.data())) {
            QCOMPARE(column, int(kv::BaleColWhere));
            combo->setEditText(text);
        } else {
            auto* line = qobject_cast<QLineEdit*>(editor.data());
            QVERIFY2(line, "a plain cell is edited in a line edit");
            line->setText(text);
        }
        const QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && (focus == editor || editor->isAncestorOf(focus)), "the editor has the focus");

        // Were the text applied, any question of the placement would be
        // answered Yes.
        sink_.answers = {kv::MsgAnswer::Yes, kv::MsgAnswer::Yes, kv::MsgAnswer::Yes};
        window_.reset();
        QVERIFY(!editor);
        const kv::balecargo_rec& after = state_->LoadData.BaleList[size_t(item)];
        QCOMPARE(double(after.Weight), double(before.Weight));
        QCOMPARE(after.Where, before.Where);
        QVERIFY(!state_->ConditionModified);
        QVERIFY(sink_.questions.empty());
    }

    // The same for an edit of the window itself: the trim correction typed
    // and not yet left is not applied when the window goes.
    void windowGoesOverAFocusedCorrectionEdit() {
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* trim = window_->findChild<QLineEdit*>("edtTCorr");
        if (!trim) QSKIP("the ship has no trim correction bar");
        const kv::CorrectionTexts before = kv::CorrectionBarTexts(*state_);
        trim->setFocus();
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), trim);
        QTest::keyClicks(trim, "1.5");
        QVERIFY(trim->text() != QString::fromStdString(before.Trim));
        window_.reset();
        QCOMPARE(kv::CorrectionBarTexts(*state_).Trim, before.Trim);
        QVERIFY(!state_->ConditionModified);
    }

    // A plan selection selects the grid row of the first selected item (of
    // the first selected tank on a tank tab); "Delete" discharges the
    // selected bale items and is enabled only for them.
    void planSelectionRowAndDelete() {
        kvui::ShipViews* views = window_->Views();
        kvui::GridView* grid = window_->InputGrid(kv::BaleGroup);
        const QAction* del = window_->Action("EditDelete");
        QVERIFY(del);
        QVERIFY(!del->isEnabled());
        const size_t count = state_->LoadData.BaleList.size();
        views->SetPlanSelection({2, 4});
        QVERIFY(grid->selectionModel()->isRowSelected(2, {}));
        QVERIFY(!grid->selectionModel()->isRowSelected(4, {}));
        QVERIFY(del->isEnabled());

        sink_.answers = {kv::MsgAnswer::No};
        QVERIFY(window_->RunCommand("EditDelete"));
        QCOMPARE(state_->LoadData.BaleList.size(), count);  // No keeps every item
        QCOMPARE(sink_.questions.back(), std::string(kv::DischargeQuestion));
        sink_.answers = {kv::MsgAnswer::Yes};
        QVERIFY(window_->RunCommand("EditDelete"));
        QCOMPARE(state_->LoadData.BaleList.size(), count - 2);
        QVERIFY(state_->ConditionModified);
        QVERIFY(views->PlanSelection().empty());
        QVERIFY(!del->isEnabled());
        QCOMPARE(grid->Model()->rowCount(), int(count - 2) + 1);

        // A ballast tank picked in the plan (mimic mode) selects its row of
        // the tank grid; Delete has nothing to discharge there.
        window_->ShowInputTab(2);
        QApplication::processEvents();
        const auto& objects = state_->ShipInfo.PlanObjects;
        int object = -1, tank = -1;
        for (size_t i = 0; i < objects.size() && object < 0; ++i) {
            tank = kv::FindTankByName(state_->TankGroup, 2, objects[i].ObjName.str());
            if (tank >= 0) object = int(i);
        }
        QVERIFY(object >= 0);
        views->SetPlanSelection({object});
        QVERIFY(window_->InputGrid(2)->selectionModel()->isRowSelected(tank, {}));
        QVERIFY(!del->isEnabled());
    }

    // OK of "Cargo Code" after a code's size changed: the items of that code
    // take the new footprint and centre, and the condition is marked
    // modified; the selected code is framed in red in its list. OK without a
    // change leaves the condition unmarked.
    void cargoCodeOkRefitsTheItems() {
        const std::vector<int> pipes = ItemsOfCode("PIPES");
        QVERIFY(!pipes.empty());
        QVERIFY(RunDialog("OptionCargoCode", [](QDialog* d) { d->accept(); }));
        QVERIFY(!state_->ConditionModified);

        bool framed = false;
        QVERIFY(RunDialog("OptionCargoCode", [&](QDialog* d) {
            auto* list = d->findChild<QListWidget*>("lstCode");
            const QList<QListWidgetItem*> found = list->findItems("PIPES", Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            list->setCurrentItem(found.front());
            QApplication::processEvents();
            const QImage img = list->viewport()->grab().toImage();
            const QRect r = list->visualItemRect(found.front());
            framed = img.pixelColor(r.center().x(), r.top() + 1) == QColor(Qt::red) &&
                     img.pixelColor(r.center().x(), r.center().y()) != QColor(Qt::red);
            d->findChild<QLineEdit*>("edtLength")->setText("13.500");
            d->findChild<QPushButton*>("btnUpdate")->click();
            d->accept();
        }));
        QVERIFY2(framed, "the selected code has a red frame over its own colour");
        const kv::cargocode_rec& code = state_->CargoCodeList[size_t(kv::FindCargoCode(state_->CargoCodeList, "PIPES"))];
        QCOMPARE(double(code.Length), 13.5);
        for (int i : pipes) {
            const kv::balecargo_rec& b = state_->LoadData.BaleList[size_t(i)];
            QCOMPARE(b.Corners[1][0], int32_t(std::trunc((b.PosX + 13.5) * 100)));
            QCOMPARE(b.Corners, kv::BaleFootprint(b, code));
        }
        QVERIFY(state_->ConditionModified);
        QVERIFY(window_->isWindowModified());
    }

    // The constant set grid's pop-up "Copy" and "Paste": pasted cells pass the
    // cell check and the closing row follows.
    void constantSetGridCopyAndPaste() {
        QVERIFY(RunDialog("OptionDwc", [&](QDialog* d) {
            auto* dlg = qobject_cast<kvui::TdlgSetDWC*>(d);
            QVERIFY(dlg);
            auto* grid = d->findChild<kvui::GridView*>("grdDWC");
            QCOMPARE(grid->contextMenuPolicy(), Qt::CustomContextMenu);
            const int weight = kv::DwcDialog::GridFixedColumns + kv::DwcWeight;
            grid->setCurrentIndex(grid->Model()->index(0, weight));
            const std::string lcg = grid->Model()->Grid().Cells[1][size_t(weight) + 1];
            QApplication::clipboard()->setText("12.5\tabc\r\n7.25");
            dlg->PasteCells();
            const kv::GridData& g = grid->Model()->Grid();
            QCOMPARE(g.Cells[1][size_t(weight)], std::string("12.5"));
            QCOMPARE(g.Cells[2][size_t(weight)], std::string("7.25"));
            // "abc" is refused.
            QCOMPARE(g.Cells[1][size_t(weight) + 1], lcg);
            double total = 0;
            for (size_t r = 1; r + 1 < g.Cells.size(); ++r) total += std::stod(g.Cells[r][size_t(weight)]);
            QCOMPARE(g.Cells.back()[size_t(weight)], kv::FormatC("%.2f", total));

            grid->selectionModel()->select(QItemSelection(grid->Model()->index(0, weight), grid->Model()->index(1, weight)),
                                           QItemSelectionModel::ClearAndSelect);
            dlg->CopyCells();
            QCOMPARE(QApplication::clipboard()->text(), QString("12.5\r\n7.25"));
        }));
    }

    // The hold mass chart reads out the draft and the mass under the mouse.
    void cargoMassChartCursorReadout() {
        QVERIFY(RunDialog("OptionMassGraph", [&](QDialog* d) {
            auto* chart = d->findChild<kvui::ChartView*>("pbCgoMass");
            auto* draft = d->findChild<QLabel*>("pnlCurDraft");
            auto* mass = d->findChild<QLabel*>("pnlCurWeight");
            QVERIFY(chart && draft && mass);
            chart->grab();
            QVERIFY(!chart->Plots().empty());
            const kv::ChartPlotArea plot = chart->Plots().front();
            const QPoint at(int(plot.Left + plot.Width / 4), int(plot.Top + plot.Height / 2));
            auto move = [chart](const QPoint& to) {
                QMouseEvent e(QEvent::MouseMove, QPointF(to), chart->mapToGlobal(QPointF(to)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(chart, &e);
            };
            move(at);
            const kv::TPoint2D v = plot.ValueAt(at.x(), at.y());
            QCOMPARE(draft->text(), QString::fromStdString(kv::FormatFloat("0.000", v.X)));
            QCOMPARE(mass->text(), QString::fromStdString(kv::FormatFloat("0.0", v.Y)));
            QVERIFY(std::abs(v.X - (plot.X.Lo + (plot.X.Hi - plot.X.Lo) / 4)) <= (plot.X.Hi - plot.X.Lo) / plot.Width);
            move(QPoint(1, 1));
            QVERIFY(draft->text().isEmpty() && mass->text().isEmpty());
        }));
    }
};

KV_UI_TEST(BaleWindowTest)

#include "BaleWindowTest.moc"

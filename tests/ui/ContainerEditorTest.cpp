// The container tab's "Container Information" editor worked through the
// window: slots clicked in the bay view, the editor's edits typed, "Load",
// "Discharge" and "Delete" pressed, the questions answered by the test's
// message sink; the condition's results checked against the command line.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "UiTests.h"
#include "WindowFixture.h"
#include "app/window/BaySlots.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "containers/CheckDigit.h"
#include "containers/ContainerLoading.h"
#include "containers/ContainerPositions.h"
#include "containers/IsoCodes.h"
#include "ui/ContainerEditorPanel.h"
#include "ui/ImdgDatabaseDialog.h"
#include "ui/MainWindow.h"
#include "ui/QtColors.h"
#include "ui/SceneView.h"
#include "ui/ShipViews.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using kv::MsgAnswer;

namespace {

size_t Containers(const kv::KvState& s) {
    size_t n = 0;
    for (const auto& bay : s.LoadData.BayLists) n += bay.size();
    return n;
}

const kv::container_rec* ContainerAt(const kv::KvState& s, const std::string& position) {
    const auto [bay, index] = kv::FindContainer(s.ContInfo, s.LoadData, position);
    return bay < 0 ? nullptr : &s.LoadData.BayLists[size_t(bay)][size_t(index)];
}

// An 11-character id whose check digit is one off.
std::string WrongCheckDigitId() {
    const std::string stem = "KVLU001234";
    const int digit = kv::IsoCheckDigit(stem + "0");
    return stem + char('0' + (digit + 1) % 10);
}

}  // namespace

class ContainerEditorTest : public QObject, protected kvtest::WindowFixture {
    Q_OBJECT

private:
    std::string base_;

    double Displacement() const { return double(state_->CalcData.Displacement); }
    kvui::ContainerEditorPanel* Editor() const { return window_->ContainerEditorBox(); }
    kvui::ShipViews* Views() const { return window_->Views(); }

    void Open(const std::string& file) {
        base_ = Data("Save/" + file);
        QVERIFY(window_->OpenConditionFile(base_));
        window_->ShowPage("bay");
        QApplication::processEvents();
        sink_ = kv::RecordingSink();
    }
    void ChooseBay(const std::string& label) {
        const int bay = kv::FindBay(state_->ContInfo, label);
        QVERIFY(bay >= 0);
        Views()->ChooseBay(bay);
        Views()->FitBay();
        QApplication::processEvents();
    }
    int SlotIndex(const std::string& position) const {
        const auto& all = Views()->Slots().Slots;
        for (size_t i = 0; i < all.size(); ++i)
            if (!all[i].IsBar && kv::Trimmed(all[i].SlotPos) == position) return int(i);
        return -1;
    }
    // A click on the slot as the officer clicks it (press and release).
    void Click(const std::string& position, bool shift = false) {
        const int i = SlotIndex(position);
        QVERIFY2(i >= 0, position.c_str());
        const kv::BaySlot& sl = Views()->Slots().Slots[size_t(i)];
        kvui::SceneView* iv = Views()->BayView();
        kv::BayViewState v = Views()->BayState();
        v.Centre = Views()->BayCentre();
        const kv::BayPicture pic = kv::BayPictureOf(*state_);
        const kv::TPoint2D a = kv::BayToScreen(pic, v, iv->width(), iv->height(), sl.Left(), sl.Top());
        const kv::TPoint2D b = kv::BayToScreen(pic, v, iv->width(), iv->height(), sl.Right(), sl.Bottom());
        const QPoint centre = QRectF(QPointF(a.X, a.Y), QPointF(b.X, b.Y)).toAlignedRect().center();
        QVERIFY2(iv->rect().contains(centre), position.c_str());
        QTest::mouseClick(iv, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, centre);
    }
    void Type(const std::string& id, const std::string& weight, const std::string& pol = "HAM",
              const std::string& pod = "RTM") {
        Editor()->edtContID->setText(QString::fromStdString(id));
        Editor()->edtWeight->setText(QString::fromStdString(weight));
        Editor()->edtPOL->setText(QString::fromStdString(pol));
        Editor()->edtPOD->setText(QString::fromStdString(pod));
    }

private slots:
    void init() {
        OpenWindow(1440, 900);
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        WorkDialogs();
    }
    void cleanup() { CloseWindow(); }

    // Every refusal of "Load" leaves the condition as it was and puts the
    // focus where the answer asks; Yes to the id question loads the same
    // container the command line loads, the slot then shows it, and
    // "Delete" takes it off again to the gram.
    void loadRefusalsThenLoadAsTheCommandLineDoes() {
        Open("BALLAST DEPARTURE.LCF");
        ChooseBay("05");
        const std::string slot = "050102";
        Click(slot);
        const std::string pos = Views()->Slots().Slots[size_t(SlotIndex(slot))].SlotPos;
        QCOMPARE(Editor()->title(), QString::fromStdString("Container Information [" + pos + "]"));
        const double before = Displacement();
        const std::string id = WrongCheckDigitId();
        const std::string overLimit = std::to_string(int(state_->Config.MaxWeight20()) + 1);
        const std::string limitQuestion = kv::WeightLimitQuestion(*state_, false);

        struct Refusal {
            const char* what;
            std::string weight, pod;
            std::vector<MsgAnswer> answers;
            std::vector<std::string> questions;
            QLineEdit* focus;  // where the focus goes, or none
            bool message;      // refused with a message instead of a question
        };
        kvui::ContainerEditorPanel* e = Editor();
        const std::vector<Refusal> refusals = {
            {"id: cancel", "21.5", "RTM", {MsgAnswer::Cancel}, {kv::UncorrectIdQuestion}, nullptr, false},
            {"id: no", "21.5", "RTM", {MsgAnswer::No}, {kv::UncorrectIdQuestion}, e->edtContID, false},
            {"limit: no", overLimit, "RTM", {MsgAnswer::Yes, MsgAnswer::No},
             {kv::UncorrectIdQuestion, limitQuestion}, e->edtWeight, false},
            {"limit: cancel", overLimit, "RTM", {MsgAnswer::Yes, MsgAnswer::Cancel},
             {kv::UncorrectIdQuestion, limitQuestion}, nullptr, false},
            {"negative weight", "-3", "RTM", {}, {}, nullptr, true},
            {"unknown port", "21.5", "XXX", {}, {}, nullptr, true},
        };
        for (const Refusal& r : refusals) {
            sink_ = kv::RecordingSink();
            sink_.answers = r.answers;
            Type(id, r.weight, "HAM", r.pod);
            e->edtPOL->setFocus();
            e->btnOK->click();
            QVERIFY2(sink_.questions == r.questions, r.what);
            QVERIFY2(sink_.messages.size() == (r.message ? 1u : 0u), r.what);
            QVERIFY2(Containers(*state_) == 0, r.what);
            QVERIFY2(!state_->ConditionModified, r.what);
            QVERIFY2(Displacement() == before, r.what);
            if (r.focus) QVERIFY2(r.focus->hasFocus(), r.what);
            else QVERIFY2(e->edtPOL->hasFocus(), r.what);
        }

        sink_ = kv::RecordingSink();
        sink_.answers = {MsgAnswer::Yes};
        Type(id, "21.5");
        e->btnOK->click();
        QCOMPARE(sink_.questions, std::vector<std::string>{kv::UncorrectIdQuestion});
        QCOMPARE(Containers(*state_), size_t(1));
        QVERIFY(state_->ConditionModified);
        // The bay view was rebuilt: the slot shows the container.
        QVERIFY(Views()->Slots().Slots[size_t(SlotIndex(slot))].Occupied());

        const std::string cliOut = Data("Save/cli-load.LCF");
        const json load = CliJson("load " + kvtest::Quoted(base_) + " --slot " + slot + " --id " + id +
                                  " --weight 21.5 --pol HAM --pod RTM --answers yes --out " + kvtest::Quoted(cliOut));
        QCOMPARE(load["Loaded"].size(), size_t(1));
        const double cli = CliDisplacement(cliOut);
        QVERIFY2(std::abs(Displacement() - cli) < 1e-6, qPrintable(QString("%1 vs %2").arg(Displacement()).arg(cli)));
        QVERIFY(std::abs(cli - before - 21.5) < 1e-6);

        // Shown again from the condition, not from what was typed.
        Type("", "", "", "");
        Click("050104");
        Click(slot);
        QCOMPARE(e->edtContID->text(), QString::fromStdString(id));
        QCOMPARE(e->edtWeight->text(), QString("21.500"));
        QCOMPARE(e->edtPOL->text(), QString("HAM"));
        QCOMPARE(e->edtPOD->text(), QString("RTM"));
        QCOMPARE(e->edtLength->text(), QString("20FT"));

        // "Delete" on the container tab is the discharge.
        const QAction* del = window_->Action("EditDelete");
        QVERIFY(del && del->isEnabled());
        sink_ = kv::RecordingSink();
        sink_.answers = {MsgAnswer::Yes};
        QVERIFY(window_->RunCommand("EditDelete"));
        QCOMPARE(sink_.questions, std::vector<std::string>{kv::DischargeQuestion});
        QCOMPARE(Containers(*state_), size_t(0));
        QVERIFY(Views()->BayState().Selected.empty());
        QVERIFY(std::abs(Displacement() - before) < 1e-6);
        // Not on another tab.
        window_->ShowInputTab(2);
        QVERIFY(!window_->Action("EditDelete")->isEnabled());
    }

    // Three selected slots of one stack take three copies; a container with
    // another one above it is not discharged; a selection discharged
    // together goes from the top down.
    void threeSlotsLoadedAndDischargedTopDown() {
        Open("BALLAST DEPARTURE.LCF");
        ChooseBay("05");
        const double before = Displacement();
        Click("050102");
        Click("050104", true);
        Click("050106", true);
        Type("", "10");
        Editor()->btnOK->click();
        QVERIFY(sink_.questions.empty());
        QCOMPARE(Containers(*state_), size_t(3));
        double lastVcg = 0;
        for (const char* p : {"050102", "050104", "050106"}) {
            const kv::container_rec* c = ContainerAt(*state_, p);
            QVERIFY2(c, p);
            QCOMPARE(c->weight, 10.0f);
            QVERIFY2(c->vcg > lastVcg, p);  // each at its own height
            lastVcg = c->vcg;
        }
        const double loaded = Displacement();
        QVERIFY(std::abs(loaded - before - 30) < 1e-6);

        // Only the lowest: refused, nothing changes. (A click into a selected
        // slot keeps the selection: it is dropped first.)
        Views()->ClearBaySelection();
        Click("050102");
        sink_ = kv::RecordingSink();
        sink_.answers = {MsgAnswer::Yes};
        Editor()->btnDischarge->click();
        QCOMPARE(sink_.questions, std::vector<std::string>{kv::DischargeQuestion});
        QCOMPARE(sink_.messages, std::vector<std::string>{kv::FlyingContainerMessage});
        QCOMPARE(Containers(*state_), size_t(3));
        QCOMPARE(Displacement(), loaded);

        // No to the question: nothing.
        Click("050106");
        sink_ = kv::RecordingSink();
        sink_.answers = {MsgAnswer::No};
        Editor()->btnDischarge->click();
        QCOMPARE(Containers(*state_), size_t(3));

        // All three, picked bottom first: discharged top down.
        Click("050102");
        Click("050104", true);
        Click("050106", true);
        sink_ = kv::RecordingSink();
        sink_.answers = {MsgAnswer::Yes};
        Editor()->btnDischarge->click();
        QVERIFY(sink_.messages.empty());
        QCOMPARE(Containers(*state_), size_t(0));
        QVERIFY(std::abs(Displacement() - before) < 1e-6);
    }

    // The full container condition: the lower box of a stack of two stays,
    // the upper one leaves with its weight, as the command line discharges it.
    void fullConditionDischargeMatchesTheCommandLine() {
        Open("FULL CONTAINERS.LCF");
        ChooseBay("06");
        const size_t count = Containers(*state_);
        const double before = Displacement();
        Click("060182");
        sink_.answers = {MsgAnswer::Yes};
        Editor()->btnDischarge->click();
        QCOMPARE(sink_.messages, std::vector<std::string>{kv::FlyingContainerMessage});
        QCOMPARE(Containers(*state_), count);
        QVERIFY(!state_->ConditionModified);

        Click("060184");
        sink_ = kv::RecordingSink();
        sink_.answers = {MsgAnswer::Yes};
        Editor()->btnDischarge->click();
        QVERIFY(sink_.messages.empty());
        QCOMPARE(Containers(*state_), count - 1);
        QVERIFY(!ContainerAt(*state_, "060184"));
        const std::string cliOut = Data("Save/cli-discharge.LCF");
        QCOMPARE(CliJson("discharge " + kvtest::Quoted(base_) + " --slot 060184 --out " + kvtest::Quoted(cliOut))
                     ["Discharged"].size(), size_t(1));
        QVERIFY(std::abs(Displacement() - CliDisplacement(cliOut)) < 1e-6);
        QVERIFY(Displacement() < before - 1);
    }

    // Another condition opened: the caption no longer names the slot of the
    // condition before.
    void anotherConditionTakesTheSlotOffTheCaption() {
        Open("FULL CONTAINERS.LCF");
        ChooseBay("06");
        Click("060184");
        QVERIFY(Editor()->title().startsWith("Container Information ["));
        Open("BALLAST DEPARTURE.LCF");
        QCOMPARE(Editor()->title(), QString("Container Information"));
    }

    // The code list follows the edit entered; a number picks an item, a
    // click copies it with its colours; the length follows the bay; the DG
    // page takes the database's entry, and the loaded container shows its
    // pages marked.
    void codeListLookUpAndPages() {
        Open("BALLAST DEPARTURE.LCF");
        ChooseBay("05");
        kvui::ContainerEditorPanel* e = Editor();
        const auto& ports = state_->ContCodeList;
        QVERIFY(ports.size() >= 2);

        e->EnterEdit(kv::TagPOD);
        QCOMPARE(e->lstCode->count(), int(ports.size()));
        QCOMPARE(e->lstCode->item(1)->text(), QString::fromStdString(ports[1].abbreviation.str()));
        QCOMPARE(e->lstCode->item(1)->background().color(), kvui::FromBgr(ports[1].back_colour));
        e->edtPOD->setText("2");
        e->LeaveEdit(kv::TagPOD);
        QCOMPARE(e->edtPOD->text(), QString::fromStdString(ports[1].abbreviation.str()));
        e->edtPOD->setText(QString::number(ports.size() + 1));  // no such item: stays
        e->LeaveEdit(kv::TagPOD);
        QCOMPARE(e->edtPOD->text(), QString::number(ports.size() + 1));
        e->edtPOD->setText("RTM");

        e->EnterEdit(kv::TagType);
        int rf = -1;
        for (int i = 0; i < e->lstCode->count(); ++i)
            if (e->lstCode->item(i)->text() == "RF") rf = i;
        QVERIFY(rf >= 0);
        e->ClickCode(rf);
        QCOMPARE(e->edtType->text(), QString("RF"));
        QCOMPARE(e->edtType->palette().color(QPalette::Base), kvui::FromBgr(kv::TypeGroupBackColour("RF")));
        QVERIFY(!e->lstCode->toolTip().isEmpty());
        e->LeaveEdit(kv::TagType);

        // A 20-ft bay offers 10 and 20 ft; a 40-ft bay turns "20FT" into "40FT".
        e->EnterEdit(kv::TagLength);
        QCOMPARE(e->lstCode->count(), 2);
        e->ClickCode(1);
        QCOMPARE(e->edtLength->text(), QString("20FT"));
        e->LeaveEdit(kv::TagLength);
        ChooseBay("06");
        QCOMPARE(e->edtLength->text(), QString("40FT"));
        ChooseBay("05");
        QCOMPARE(e->edtLength->text(), QString("20FT"));

        // The UN number look-up opens the database and takes its entry.
        work_["dlgIMDGDB"] = [](QDialog& d) {
            auto& db = static_cast<kvui::TdlgIMDGDB&>(d);
            db.edtUNNO->setText("1017");
            db.Search();
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        e->btnUNNO->click();
        QCOMPARE(e->edtUNNO->text(), QString("1017"));
        QCOMPARE(e->edtClass->text(), QString("2.3"));
        e->edtDGWeight->setText("2.5");
        e->DgButton("Add");
        QCOMPARE(e->lstDG->count(), 1);
        // A weight that is not one is refused, the list unchanged.
        e->edtDGWeight->setText("x");
        e->DgButton("Add");
        QCOMPARE(e->lstDG->count(), 1);
        QCOMPARE(sink_.messages.size(), size_t(1));

        Click("050102");
        Type("", "12");
        e->edtPOD->setText("RTM");
        e->btnOK->click();
        const kv::container_rec* c = ContainerAt(*state_, "050102");
        QVERIFY(c && c->dg_items && c->dg_items->size() == 1);
        QCOMPARE(c->dg_items->front().un_no.str(), std::string("1017"));
        QCOMPARE(kv::IsoTypeGroup(c->iso_code.str()), std::string("RF"));

        // Shown again: the DG page marked, the reefer page in front.
        e->pcPages->setCurrentIndex(3);
        Click("050104");
        Click("050102");
        QCOMPARE(e->pcPages->tabText(3), QString("*DG"));
        QCOMPARE(e->pcPages->tabText(1), QString("OOG"));
        QCOMPARE(e->pcPages->currentIndex(), 0);
        QCOMPARE(e->lstDG->count(), 1);

        // Drawn at the two window sizes into ui-dialogs/ of the build folder.
        const std::string dir = std::string(KORVANEL_BINARY_DIR) + "/ui-dialogs";
        fs::create_directories(dir);
        e->pcPages->setCurrentIndex(3);  // the fullest page
        for (QSize size : {QSize(1440, 900), QSize(1280, 800)}) {
            window_->resize(size);
            QApplication::processEvents();
            window_->grab().save(QString::fromStdString(dir) +
                                 QString("/ContainerEditor-%1x%2.png").arg(size.width()).arg(size.height()));
        }
    }
};

KV_UI_TEST(ContainerEditorTest)

#include "ContainerEditorTest.moc"

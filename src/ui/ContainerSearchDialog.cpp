/*
 * A search dialog builds the criteria form of dropdowns, text edits and three-state check boxes,
 * and reads it into a `kv::SearchFilter`. "Search" runs `kv::SearchContainers` on the filter. No
 * hits shows a message; otherwise a modal container list opens over this dialog. The dialog stays
 * open for further searches, and `changed_` records whether any list discharged or wrote back
 * containers.
 */
#include "ui/ContainerSearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ContainerListDialog.h"

namespace kvui {

namespace {

QComboBox* Choices(const std::vector<std::string>& items, const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const std::string& s : items) c->addItem(QString::fromStdString(s));
    return c;
}

QLineEdit* Edit(const char* name, QWidget* parent, bool whole = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Only the bay, slot and tier edits pass `whole`, so they accept only whole numbers from 0 to
    // 99999. The weight, class and ID edits take any text.
    if (whole) e->setValidator(new QIntValidator(0, 99999, e));
    return e;
}

// A box that asks for the property (checked), for its absence (unchecked) or
// for either (partly checked, the default).
QCheckBox* TriBox(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    b->setTristate(true);
    // Half-checked is the starting state, so an untouched box does not narrow the search.
    b->setCheckState(Qt::PartiallyChecked);
    b->setToolTip("Checked: only containers with it; unchecked: only those without; half: either");
    return b;
}

kv::TriState StateOf(const QCheckBox* b) {
    switch (b->checkState()) {
    case Qt::Checked: return kv::TriState::Yes;
    case Qt::Unchecked: return kv::TriState::No;
    // `Qt::PartiallyChecked` is the only other state, so it becomes Any.
    default: return kv::TriState::Any;
    }
}

// Edit texts are trimmed, so a field holding only spaces counts as empty. Dropdown texts are taken
// as shown.
std::string Text(const QLineEdit* e) { return e->text().trimmed().toStdString(); }
std::string Text(const QComboBox* c) { return c->currentText().toStdString(); }

// A pair of edits "from" "to" in one row of a group.
void RangeRow(QGridLayout* g, int row, const char* caption, QLineEdit* from, QLineEdit* to) {
    // Each range row uses four grid columns: the caption, the "from" edit, a "~" label and the
    // "to" edit. Wider fields in the same group span columns 1 to 3.
    g->addWidget(new QLabel(caption), row, 0);
    g->addWidget(from, row, 1);
    g->addWidget(new QLabel("~"), row, 2);
    g->addWidget(to, row, 3);
}

}  // namespace

TdlgQuery::TdlgQuery(kv::KvState& state, DialogRunner runner, QWidget* parent)
    : QDialog(parent), state_(state), runner_(std::move(runner)) {
    setObjectName("dlgQuery");
    setWindowTitle("Container Search");
    auto* layout = new QGridLayout(this);

    auto* dims = new QGroupBox("Dimensions", this);
    auto* dg = new QGridLayout(dims);
    cboHeight = Choices(kv::SearchHeightChoices(), "cboHeight", dims);
    cboLength = Choices(kv::SearchLengthChoices(), "cboLength", dims);
    dg->addWidget(new QLabel("Height"), 0, 0);
    dg->addWidget(cboHeight, 0, 1);
    dg->addWidget(new QLabel("Length"), 1, 0);
    dg->addWidget(cboLength, 1, 1);
    layout->addWidget(dims, 0, 0);

    auto* ports = new QGroupBox("Port Information", this);
    auto* pg = new QGridLayout(ports);
    cboPOL = Choices(kv::SearchPortChoices(state_.ContCodeList), "cboPOL", ports);
    // Both port dropdowns are built from the same choices, taken from the state's container code
    // list when the dialog is built.
    cboPOD = Choices(kv::SearchPortChoices(state_.ContCodeList), "cboPOD", ports);
    pg->addWidget(new QLabel("Loading Port"), 0, 0);
    pg->addWidget(cboPOL, 0, 1);
    pg->addWidget(new QLabel("Disch. Port"), 1, 0);
    pg->addWidget(cboPOD, 1, 1);
    layout->addWidget(ports, 0, 1);

    auto* pos = new QGroupBox("Container Position", this);
    auto* sg = new QGridLayout(pos);
    edtBayFrom = Edit("edtBayFrom", pos, true);
    edtBayTo = Edit("edtBayTo", pos, true);
    edtSlotFrom = Edit("edtSlotFrom", pos, true);
    edtSlotTo = Edit("edtSlotTo", pos, true);
    edtTierFrom = Edit("edtTierFrom", pos, true);
    edtTierTo = Edit("edtTierTo", pos, true);
    RangeRow(sg, 0, "Bay", edtBayFrom, edtBayTo);
    RangeRow(sg, 1, "Slot", edtSlotFrom, edtSlotTo);
    RangeRow(sg, 2, "Tier", edtTierFrom, edtTierTo);
    layout->addWidget(pos, 1, 0);

    auto* other = new QGroupBox("Other infomations", this);
    auto* og = new QGridLayout(other);
    cboType = Choices(kv::SearchTypeChoices(), "cboType", other);
    edtContID = Edit("edtContID", other);
    edtWeightFrom = Edit("edtWeightFrom", other);
    edtWeightTo = Edit("edtWeightTo", other);
    og->addWidget(new QLabel("Type"), 0, 0);
    og->addWidget(cboType, 0, 1, 1, 3);
    og->addWidget(new QLabel("Container ID"), 1, 0);
    og->addWidget(edtContID, 1, 1, 1, 3);
    RangeRow(og, 2, "Weight", edtWeightFrom, edtWeightTo);
    chkEmpty = TriBox(kv::EmptyBoxCaption, "chkEmpty", other);
    chkReefer = TriBox(kv::ReeferBoxCaption, "chkReefer", other);
    chkOverGauge = TriBox(kv::OutOfGaugeBoxCaption, "chkOverGauge", other);
    og->addWidget(chkEmpty, 3, 0, 1, 4);
    og->addWidget(chkReefer, 4, 0, 1, 4);
    og->addWidget(chkOverGauge, 5, 0, 1, 4);
    layout->addWidget(other, 1, 1);

    auto* imdg = new QGroupBox("IMDG Information", this);
    auto* ig = new QGridLayout(imdg);
    edtIMDGClass = Edit("edtIMDGClass", imdg);
    edtUNNO = Edit("edtUNNO", imdg);
    edtDgWeightFrom = Edit("edtDgWeightFrom", imdg);
    edtDgWeightTo = Edit("edtDgWeightTo", imdg);
    ig->addWidget(new QLabel("IMDG Class"), 0, 0);
    ig->addWidget(edtIMDGClass, 0, 1, 1, 3);
    ig->addWidget(new QLabel("UN NO"), 1, 0);
    ig->addWidget(edtUNNO, 1, 1, 1, 3);
    RangeRow(ig, 2, "Weight", edtDgWeightFrom, edtDgWeightTo);
    // The IMDG group spans both columns below the two rows of paired groups.
    layout->addWidget(imdg, 2, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* search = buttons->addButton("Search", QDialogButtonBox::ActionRole);
    search->setObjectName("btnSearch");
    // As the default button, "Search" also runs when Enter is pressed in the form.
    search->setDefault(true);
    connect(search, &QPushButton::clicked, this, &TdlgQuery::Search);
    // The Close button ends the dialog through `accept`, so `exec` returns Accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(buttons, 3, 0, 1, 2);
}

kv::SearchFilter TdlgQuery::Filter() const {
    kv::SearchFilter f;
    f.Height = Text(cboHeight);
    f.Length = Text(cboLength);
    f.LoadingPort = Text(cboPOL);
    f.DischPort = Text(cboPOD);
    // Each range is kept as its two raw texts, so an empty "from" or "to" edit gives an empty
    // string.
    f.Bay = {Text(edtBayFrom), Text(edtBayTo)};
    f.Slot = {Text(edtSlotFrom), Text(edtSlotTo)};
    f.Tier = {Text(edtTierFrom), Text(edtTierTo)};
    f.Type = Text(cboType);
    f.ContainerID = Text(edtContID);
    f.Weight = {Text(edtWeightFrom), Text(edtWeightTo)};
    f.Empty = StateOf(chkEmpty);
    f.LiveReefer = StateOf(chkReefer);
    f.OutOfGauge = StateOf(chkOverGauge);
    f.ImdgClass = Text(edtIMDGClass);
    f.UnNo = Text(edtUNNO);
    f.DgWeight = {Text(edtDgWeightFrom), Text(edtDgWeightTo)};
    return f;
}

void TdlgQuery::Search() {
    const std::vector<kv::SearchHit> hits = kv::SearchContainers(state_, Filter());
    if (hits.empty()) {
        // With no hits the dialog stays as it was, so the criteria can be changed and searched
        // again.
        MessagesOf(state_).ShowMessage(kv::NoContainersFound);
        return;
    }
    TdlgContList list(state_, hits, this);
    // `RunModal` runs the list through `runner_` and blocks until it closes, so its flags are read
    // only after the list has ended.
    RunModal(runner_, list);
    // `changed_` is only ever set to true, so one changing list is enough for `ContainersChanged`
    // to report it after any number of searches.
    if (list.Discharged() || list.WrittenBack()) changed_ = true;
}

}  // namespace kvui

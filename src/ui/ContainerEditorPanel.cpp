/*
 * Edits one container slot inside a group box. ShowSlot fills the widgets from a SlotDisplay, and
 * Editor() reads them back into a ContainerEditor; the bundle and DG rows live in lists_ and
 * change only through the Add, Update and Delete buttons on their pages. The height, length, POL,
 * POD and type edits share the code list on the right. An event filter calls EnterEdit or
 * LeaveEdit as one of them gains or loses focus, which fills lstCode with that tag's choices for
 * the current bay kind. A click then copies the chosen text into the edit entered last (tag_). The
 * POL, POD and type edits are coloured with their matching choice's colours. The Load and
 * Discharge buttons are connected to LoadClicked and DischargeClicked.
 */
#include "ui/ContainerEditorPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/window/ContainerPage.h"
#include "numerics/Formats.h"
#include "ui/DialogRunner.h"
#include "ui/QtColors.h"

namespace kvui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// A maxLength of 0 keeps Qt's default limit.
QLineEdit* MakeEdit(const char* name, int maxLength = 0, bool upper = false) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    if (upper)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const QString u = t.toUpper();
            if (u == t) return;
            // setText moves the caret to the end, so the caret position is saved and put back.
            const int caret = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(caret);
        });
    return e;
}

QPushButton* MakeButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Auto-default is turned off so that focusing the button does not make it the default button
    // of a dialog the panel sits in.
    b->setAutoDefault(false);
    return b;
}

// The page captions in order: "RF", "OOG", "BN", "DG".
enum Page { PageRF = 0, PageOOG = 1, PageBN = 2, PageDG = 3 };

}  // namespace

ContainerEditorPanel::ContainerEditorPanel(const kv::KvState& state, QWidget* parent)
    : QGroupBox(tr("Container Information"), parent), state_(state) {
    setObjectName("grpContInfo");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(BuildFields());
    left->addWidget(BuildPages(), 1);
    h->addLayout(left, 1);
    h->addWidget(BuildCodeList());
    v->addLayout(h, 1);
    btnOK = MakeButton("btnOK", tr("Load"));
    btnDischarge = MakeButton("btnDischarge", tr("Discharge"));
    connect(btnOK, &QPushButton::clicked, this, &ContainerEditorPanel::LoadClicked);
    connect(btnDischarge, &QPushButton::clicked, this, &ContainerEditorPanel::DischargeClicked);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(btnOK);
    bar->addWidget(btnDischarge);
    v->addLayout(bar);
    // Every tag from TagHeight to TagType must map to an edit in TaggedEdit, since each gets this
    // panel as event filter.
    for (int tag = kv::TagHeight; tag <= kv::TagType; ++tag) TaggedEdit(tag)->installEventFilter(this);
}

QWidget* ContainerEditorPanel::BuildFields() {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    edtContID = MakeEdit("edtContID", 11, true);
    edtWeight = MakeEdit("edtWeight");
    edtHeight = MakeEdit("edtHeight", 0, true);
    edtLength = MakeEdit("edtLength", 0, true);
    edtPOL = MakeEdit("edtPOL", 0, true);
    edtPOD = MakeEdit("edtPOD", 0, true);
    edtType = MakeEdit("edtType", 0, true);
    // eventFilter reads this property to know which edit gained or lost focus.
    edtHeight->setProperty("tag", kv::TagHeight);
    edtLength->setProperty("tag", kv::TagLength);
    edtPOL->setProperty("tag", kv::TagPOL);
    edtPOD->setProperty("tag", kv::TagPOD);
    edtType->setProperty("tag", kv::TagType);
    memRemark = MakeEdit("memRemark", 20);
    cboftx = new QComboBox;
    cboftx->setObjectName("cboftx");
    // The combo's index is the remark kind itself: Editor() stores currentIndex, and ShowSlot sets
    // it back.
    for (const char* k : kv::RemarkKindNames()) cboftx->addItem(k);
    chkEmpty = new QCheckBox(tr("Empty"));
    chkEmpty->setObjectName("chkEmpty");

    auto label = [](const QString& t) { return new QLabel(t); };
    g->addWidget(label(tr("ID")), 0, 0);
    g->addWidget(edtContID, 0, 1);
    g->addWidget(label(tr("Weight")), 0, 2);
    g->addWidget(edtWeight, 0, 3);
    g->addWidget(label(tr("Height")), 1, 0);
    g->addWidget(edtHeight, 1, 1);
    g->addWidget(label(tr("Length")), 1, 2);
    g->addWidget(edtLength, 1, 3);
    g->addWidget(label(tr("POL")), 2, 0);
    g->addWidget(edtPOL, 2, 1);
    g->addWidget(label(tr("POD")), 2, 2);
    g->addWidget(edtPOD, 2, 3);
    g->addWidget(label(tr("Type")), 3, 0);
    g->addWidget(edtType, 3, 1);
    g->addWidget(chkEmpty, 3, 2, 1, 2);
    g->addWidget(label(tr("Remark")), 4, 0);
    g->addWidget(cboftx, 4, 1, 1, 3);
    g->addWidget(memRemark, 5, 1, 1, 3);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    return w;
}

QWidget* ContainerEditorPanel::BuildPages() {
    pcPages = new QTabWidget;
    pcPages->setObjectName("pcPages");
    pcPages->setDocumentMode(true);

    auto* rf = new QWidget;
    auto* rg = new QGridLayout(rf);
    rg->setContentsMargins(4, 4, 4, 4);
    chkLiverf = new QCheckBox(tr("Live reefer"));
    chkLiverf->setObjectName("chkLiverf");
    edtTemp = MakeEdit("edtTemp");
    edtRangeMin = MakeEdit("edtRangeMin");
    edtRangeMax = MakeEdit("edtRangeMax");
    // The temperature unit name is read once, when the panel is built.
    auto* unit = new QLabel(Q(state_.Units.UnitNames[kv::UnitTemperature]));
    unit->setObjectName("lblTempUnit");
    rg->addWidget(chkLiverf, 0, 0, 1, 3);
    rg->addWidget(new QLabel(tr("Temp.")), 1, 0);
    rg->addWidget(edtTemp, 1, 1);
    rg->addWidget(unit, 1, 2);
    rg->addWidget(new QLabel(tr("Range Min/Max")), 2, 0);
    rg->addWidget(edtRangeMin, 2, 1);
    rg->addWidget(edtRangeMax, 2, 2);
    rg->setRowStretch(3, 1);
    pcPages->addTab(rf, "RF");

    auto* oog = new QWidget;
    auto* og = new QGridLayout(oog);
    og->setContentsMargins(4, 4, 4, 4);
    edtOverT = MakeEdit("edtOverT");
    edtOverF = MakeEdit("edtOverF");
    edtOverA = MakeEdit("edtOverA");
    edtOverP = MakeEdit("edtOverP");
    edtOverS = MakeEdit("edtOverS");
    og->addWidget(new QLabel(tr("Unit:Cm")), 0, 0, 1, 3);
    og->addWidget(new QLabel(tr("Top")), 1, 0);
    og->addWidget(edtOverT, 1, 1);
    og->addWidget(new QLabel(tr("Fwd")), 2, 0);
    og->addWidget(edtOverF, 2, 1);
    og->addWidget(new QLabel(tr("After")), 2, 2);
    og->addWidget(edtOverA, 2, 3);
    og->addWidget(new QLabel(tr("Port/Stbd")), 3, 0);
    og->addWidget(edtOverP, 3, 1);
    og->addWidget(edtOverS, 3, 3);
    og->setRowStretch(4, 1);
    pcPages->addTab(oog, "OOG");

    // Each button is named prefix plus action, e.g. "btnBNAdd". Its click passes the action word,
    // Add, Update or Delete, to the member handler, which compares it as a string.
    auto listButtons = [this](QGridLayout* grid, int row, const char* prefix, auto handler) {
        auto* bar = new QHBoxLayout;
        for (const char* which : {"Add", "Update", "Delete"}) {
            auto* b = MakeButton((std::string(prefix) + which).c_str(), tr(which));
            connect(b, &QPushButton::clicked, this, [this, handler, which] { (this->*handler)(which); });
            bar->addWidget(b);
        }
        grid->addLayout(bar, row, 0, 1, 4);
    };

    auto* bn = new QWidget;
    auto* bg = new QGridLayout(bn);
    bg->setContentsMargins(4, 4, 4, 4);
    bg->setVerticalSpacing(2);
    lstbundle = new QListWidget;
    lstbundle->setObjectName("lstbundle");
    edtBNweight = MakeEdit("edtBNweight");
    edtBNID = MakeEdit("edtBNID", 11, true);
    // Selecting a bundle row copies its weight and ID into the fields below.
    connect(lstbundle, &QListWidget::currentRowChanged, this, [this](int row) { ShowBundle(row); });
    bg->addWidget(lstbundle, 0, 0, 1, 4);
    bg->addWidget(new QLabel(tr("Weight")), 1, 0);
    bg->addWidget(edtBNweight, 1, 1);
    bg->addWidget(new QLabel(tr("ID")), 1, 2);
    bg->addWidget(edtBNID, 1, 3);
    listButtons(bg, 2, "btnBN", &ContainerEditorPanel::BundleButton);
    bg->setRowStretch(0, 1);
    pcPages->addTab(bn, "BN");

    auto* dg = new QWidget;
    auto* dgl = new QGridLayout(dg);
    dgl->setContentsMargins(4, 4, 4, 4);
    dgl->setVerticalSpacing(2);
    lstDG = new QListWidget;
    lstDG->setObjectName("lstDG");
    edtDGWeight = MakeEdit("edtDGWeight");
    edtClass = MakeEdit("edtClass", 4);
    edtUNNO = MakeEdit("edtUNNO", 4);
    btnUNNO = new QToolButton;
    btnUNNO->setObjectName("btnUNNO");
    btnUNNO->setText("...");
    btnUNNO->setToolTip(tr("IMDG Database"));
    connect(btnUNNO, &QToolButton::clicked, this, &ContainerEditorPanel::LookUpUnNo);
    edtDGRemark = MakeEdit("edtDGRemark", 70);
    connect(lstDG, &QListWidget::currentRowChanged, this, [this](int row) { ShowDgItem(row); });
    auto* un = new QHBoxLayout;
    un->setSpacing(1);
    un->addWidget(edtUNNO, 1);
    un->addWidget(btnUNNO);
    dgl->addWidget(lstDG, 0, 0, 1, 4);
    // Two lines at least: the lists take what the pages leave.
    for (QListWidget* l : {lstbundle, lstDG}) l->setMinimumHeight(l->fontMetrics().height() * 2 + 2 * l->frameWidth() + 4);
    dgl->addWidget(new QLabel(tr("Weight")), 1, 0);
    dgl->addWidget(edtDGWeight, 1, 1);
    dgl->addWidget(new QLabel(tr("Class")), 1, 2);
    dgl->addWidget(edtClass, 1, 3);
    dgl->addWidget(new QLabel(tr("UN No")), 2, 0);
    dgl->addLayout(un, 2, 1);
    dgl->addWidget(new QLabel(tr("Remark")), 2, 2);
    dgl->addWidget(edtDGRemark, 2, 3);
    listButtons(dgl, 3, "btnDG", &ContainerEditorPanel::DgButton);
    dgl->setRowStretch(0, 1);
    pcPages->addTab(dg, "DG");
    return pcPages;
}

QWidget* ContainerEditorPanel::BuildCodeList() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(new QLabel(tr("Code list")));
    lstCode = new QListWidget;
    lstCode->setObjectName("lstCode");
    // Clicking a code therefore does not take focus from the tagged edit, so no FocusOut reaches
    // LeaveEdit, and ClickCode writes into that edit.
    lstCode->setFocusPolicy(Qt::NoFocus);
    connect(lstCode, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickCode(lstCode->row(item)); });
    v->addWidget(lstCode, 1);
    // Wide enough for the longest choice (4 feet 3 inches, 24FT6, a port).
    w->setFixedWidth(fontMetrics().horizontalAdvance("MMMMMMM") + 16);
    return w;
}

// Returns nullptr for any other tag; each caller checks for it.
QLineEdit* ContainerEditorPanel::TaggedEdit(int tag) const {
    switch (tag) {
        case kv::TagHeight: return edtHeight;
        case kv::TagLength: return edtLength;
        case kv::TagPOL: return edtPOL;
        case kv::TagPOD: return edtPOD;
        case kv::TagType: return edtType;
        default: return nullptr;
    }
}

std::vector<kv::CodeChoice> ContainerEditorPanel::Choices(int tag) const {
    // Choices depend on the bay kind last given to BayChosen and on the voyage's code list.
    return kv::CodeListChoices(tag, bayKind_, state_.ContCodeList);
}

kv::ContainerEditor ContainerEditorPanel::Editor() const {
    kv::ContainerEditor e;
    e.ContID = S(edtContID);
    e.Weight = S(edtWeight);
    e.Height = S(edtHeight);
    e.Length = S(edtLength);
    e.POL = S(edtPOL);
    e.POD = S(edtPOD);
    e.Type = S(edtType);
    e.Remark = S(memRemark);
    // With no current item, currentIndex is -1, which is stored as kind 0.
    e.RemarkKind = std::max(0, cboftx->currentIndex());
    e.Empty = chkEmpty->isChecked();
    e.LiveReefer = chkLiverf->isChecked();
    e.Temp = S(edtTemp);
    e.RangeMin = S(edtRangeMin);
    e.RangeMax = S(edtRangeMax);
    e.OverTop = S(edtOverT);
    e.OverFwd = S(edtOverF);
    e.OverAft = S(edtOverA);
    e.OverPort = S(edtOverP);
    e.OverStbd = S(edtOverS);
    // Bundles and DG items come from lists_, so values left in the page fields without Add or
    // Update are not included.
    e.Bundles = lists_.Bundles;
    e.DgItems = lists_.DgItems;
    return e;
}

void ContainerEditorPanel::ShowSlot(const kv::SlotDisplay& d) {
    setTitle(Q(d.Caption));
    // The title is always updated. Without a container, the fields keep whatever they showed
    // before.
    if (!d.HasContainer) return;
    const kv::ContainerEditor& e = d.Editor;
    edtContID->setText(Q(e.ContID));
    edtWeight->setText(Q(e.Weight));
    edtHeight->setText(Q(e.Height));
    edtLength->setText(Q(e.Length));
    edtPOL->setText(Q(e.POL));
    edtPOD->setText(Q(e.POD));
    edtType->setText(Q(e.Type));
    memRemark->setText(Q(e.Remark));
    cboftx->setCurrentIndex(std::clamp(e.RemarkKind, 0, cboftx->count() - 1));
    chkEmpty->setChecked(e.Empty);
    chkLiverf->setChecked(e.LiveReefer);
    edtTemp->setText(Q(e.Temp));
    edtRangeMin->setText(Q(e.RangeMin));
    edtRangeMax->setText(Q(e.RangeMax));
    edtOverT->setText(Q(e.OverTop));
    edtOverF->setText(Q(e.OverFwd));
    edtOverA->setText(Q(e.OverAft));
    edtOverP->setText(Q(e.OverPort));
    edtOverS->setText(Q(e.OverStbd));
    lists_.Bundles = e.Bundles;
    lists_.DgItems = e.DgItems;
    FillLists();
    pcPages->setTabText(PageOOG, Q(d.OogCaption));
    pcPages->setTabText(PageBN, Q(d.BnCaption));
    pcPages->setTabText(PageDG, Q(d.DgCaption));
    // The RF page is brought to the front only on request; otherwise the current page stays.
    if (d.ReeferPageToFront) pcPages->setCurrentIndex(PageRF);
    for (int tag : {kv::TagPOL, kv::TagPOD, kv::TagType}) ColourFromChoices(tag);
}

void ContainerEditorPanel::NoSlotShown() { setTitle(tr("Container Information")); }

void ContainerEditorPanel::BayChosen(int bayKind) {
    bayKind_ = bayKind;
    kv::ContainerEditor e;
    e.Length = S(edtLength);
    const bool focused = inEdit_ == kv::TagLength;
    // Only the length text passes through EditorBayChosen; focused tells it whether the user is
    // editing that field.
    kv::EditorBayChosen(e, bayKind, focused);
    edtLength->setText(Q(e.Length));
    // A focused length edit is entered again so the code list shows the choices for the new bay
    // kind.
    if (focused) EnterEdit(kv::TagLength);
}

void ContainerEditorPanel::Focus(kv::EditorFocus focus) {
    QLineEdit* e = focus == kv::EditorFocus::ContainerId ? edtContID
                   : focus == kv::EditorFocus::Weight    ? edtWeight
                                                         : nullptr;
    // Any other focus value is ignored.
    if (!e) return;
    e->setFocus();
    e->selectAll();
}

void ContainerEditorPanel::TakeDgEntry(const std::string& unNo, const std::string& dgClass) {
    edtUNNO->setText(Q(unNo));
    edtClass->setText(Q(dgClass));
}

// ---- code list ----------------------------------------------------------------

void ContainerEditorPanel::EnterEdit(int tag) {
    QLineEdit* edit = TaggedEdit(tag);
    if (!edit) return;
    // tag_ keeps the edit for later list clicks. inEdit_ marks the edit that currently has focus
    // and is cleared in LeaveEdit.
    tag_ = inEdit_ = tag;
    choices_ = Choices(tag);
    lstCode->clear();
    for (const kv::CodeChoice& c : choices_) {
        auto* item = new QListWidgetItem(Q(c.Text), lstCode);
        if (tag == kv::TagPOL || tag == kv::TagPOD || tag == kv::TagType) {
            item->setBackground(FromBgr(c.BackColour));
            item->setForeground(FromBgr(c.TextColour));
        }
    }
    // The kept row is derived from the previous index and the new number of choices; a negative
    // result selects nothing.
    codeIndex_ = kv::KeptChoiceIndex(codeIndex_, choices_.size());
    if (codeIndex_ >= 0) lstCode->setCurrentRow(codeIndex_);
    lstCode->setToolTip({});
    // A click into the edit would put the caret over the selection: select
    // once the click is done.
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
}

void ContainerEditorPanel::LeaveEdit(int tag) {
    QLineEdit* edit = TaggedEdit(tag);
    if (!edit) return;
    if (inEdit_ == tag) inEdit_ = 0;
    // The text is passed through ChoiceByNumber with this tag's choices. The edit is rewritten and
    // recoloured only when that changes it.
    const std::string text = kv::ChoiceByNumber(S(edit), Choices(tag));
    if (text != S(edit)) {
        edit->setText(Q(text));
        ColourFromChoices(tag);
    }
}

void ContainerEditorPanel::ClickCode(int row) {
    QLineEdit* edit = TaggedEdit(tag_);
    // Clicks are ignored when no tagged edit has been entered yet or the row is outside the shown
    // choices.
    if (!edit || row < 0 || size_t(row) >= choices_.size()) return;
    codeIndex_ = row;
    lstCode->setCurrentRow(row);
    const kv::CodeChoice& c = choices_[size_t(row)];
    edit->setText(Q(c.Text));
    if (tag_ == kv::TagPOL || tag_ == kv::TagPOD || tag_ == kv::TagType) ColourEdit(edit, &c);
    // Only type choices show their hint as the list's tooltip.
    lstCode->setToolTip(tag_ == kv::TagType ? Q(c.Hint) : QString());
}

void ContainerEditorPanel::ColourEdit(QLineEdit* edit, const kv::CodeChoice* c) {
    // Without a choice the edit takes the window's colours again.
    QPalette p;
    if (c) {
        // With a choice, the edit's own palette is the starting point, so only its base and text
        // colours change.
        p = edit->palette();
        p.setColor(QPalette::Base, FromBgr(c->BackColour));
        p.setColor(QPalette::Text, FromBgr(c->TextColour));
    }
    edit->setPalette(p);
}

void ContainerEditorPanel::ColourFromChoices(int tag) {
    QLineEdit* edit = TaggedEdit(tag);
    const std::vector<kv::CodeChoice> choices = Choices(tag);
    // The choices are recomputed on each call, and a text with no matching choice resets the
    // colours.
    const int i = kv::FindChoice(choices, S(edit));
    ColourEdit(edit, i >= 0 ? &choices[size_t(i)] : nullptr);
}

bool ContainerEditorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const int tag = watched->property("tag").toInt();
        if (event->type() == QEvent::FocusIn) EnterEdit(tag);
        else LeaveEdit(tag);
    }
    // The event is still passed on, so the edit handles its focus change as usual.
    return QGroupBox::eventFilter(watched, event);
}

// ---- bundle and DG pages ----------------------------------------------------

void ContainerEditorPanel::FillLists() {
    // Clearing emits currentRowChanged(-1), which ShowBundle and ShowDgItem ignore, so the fields
    // keep their text.
    lstbundle->clear();
    for (const kv::bundle_rec& b : lists_.Bundles) lstbundle->addItem(Q(kv::BundleItemText(b)));
    lstDG->clear();
    for (const kv::dgitem_rec& d : lists_.DgItems) lstDG->addItem(Q(kv::DgItemText(d)));
}

void ContainerEditorPanel::ShowBundle(int row) {
    if (row < 0 || size_t(row) >= lists_.Bundles.size()) return;
    const kv::bundle_rec& b = lists_.Bundles[size_t(row)];
    // Weights are shown with three to four decimals, as the "0.000#" pattern gives.
    edtBNweight->setText(Q(kv::FormatFloat("0.000#", b.weight)));
    edtBNID->setText(Q(b.container_id.str()));
}

void ContainerEditorPanel::ShowDgItem(int row) {
    if (row < 0 || size_t(row) >= lists_.DgItems.size()) return;
    const kv::dgitem_rec& d = lists_.DgItems[size_t(row)];
    edtDGWeight->setText(Q(kv::FormatFloat("0.000#", d.weight)));
    edtClass->setText(Q(d.dg_class.str()));
    edtUNNO->setText(Q(d.un_no.str()));
    edtDGRemark->setText(Q(d.remark.str()));
}

void ContainerEditorPanel::BundleButton(const std::string& which) {
    kv::MessageSink& messages = MessagesOf(state_);
    const int row = lstbundle->currentRow();
    bool changed = false;
    if (which == "Add") changed = kv::AddBundle(lists_, S(edtBNweight), S(edtBNID), messages);
    else if (which == "Update") changed = kv::UpdateBundle(lists_, row, S(edtBNweight), S(edtBNID), messages);
    else if (which == "Delete") changed = kv::DeleteBundle(lists_, row);
    if (!changed) return;
    FillLists();
    // After a change the row reselected is the last one for Add, otherwise the same row, capped at
    // the last one. For example, deleting row 2 of 3 leaves 2 rows and selects row min(2, 1) = 1;
    // an empty list selects -1, which is no row.
    lstbundle->setCurrentRow(std::min(which == "Add" ? int(lists_.Bundles.size()) - 1 : row,
                                      int(lists_.Bundles.size()) - 1));
}

void ContainerEditorPanel::DgButton(const std::string& which) {
    kv::MessageSink& messages = MessagesOf(state_);
    const int row = lstDG->currentRow();
    bool changed = false;
    if (which == "Add")
        changed = kv::AddDgItem(lists_, S(edtDGWeight), S(edtClass), S(edtUNNO), S(edtDGRemark), messages);
    else if (which == "Update")
        changed = kv::UpdateDgItem(lists_, row, S(edtDGWeight), S(edtClass), S(edtUNNO), S(edtDGRemark), messages);
    else if (which == "Delete")
        changed = kv::DeleteDgItem(lists_, row);
    if (!changed) return;
    FillLists();
    // The DG list is reselected by the same rule as bundles: the last row after Add, otherwise the
    // same row capped at the new last row.
    lstDG->setCurrentRow(std::min(which == "Add" ? int(lists_.DgItems.size()) - 1 : row,
                                  int(lists_.DgItems.size()) - 1));
}

}  // namespace kvui

/*
 * Puts widgets over a PortCodeDialog held in dialog_, which owns the code list, the selected
 * entry, the edit buffer (edits) and the ISO port searches; the widgets only mirror it. Typed text
 * reaches dialog_ only through TakeEdits, which every Add, Update and Delete runs first.
 * Afterwards FillCodes and ShowSelected redraw the list and fields. The ISO list is shown in the
 * order held in isoOrder_, which maps each list row to an index in state_.ContInfo.port_list. OK
 * commits through dialog_.Ok and closes only when that returns true; exceptions from the logic are
 * shown as messages and leave the dialog open.
 */
#include "ui/ContainerCodeDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/BinaryStream.h"
#include "ui/DialogParts.h"
#include "ui/DialogRunner.h"
#include "ui/QtColors.h"

namespace kvui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Packs a colour as 0xBBGGRR, the form FromBgr reads; for example, pure red (255, 0, 0) becomes
// 0x0000FF.
int BgrOfColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

TdlgContCode::TdlgContCode(kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("dlgContCode");
    setWindowTitle("Container Code Setting");
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, "Port Code");
    layout->addWidget(tabs);
    auto* pageLayout = new QHBoxLayout(page);

    lstCode = new QListWidget(page);
    lstCode->setObjectName("lstCode");
    UseColourCodeList(lstCode);
    lstCode->setMaximumWidth(120);
    pageLayout->addWidget(lstCode);

    auto* middle = new QVBoxLayout;
    auto* form = new QGridLayout;
    edtCode = new QLineEdit(page);
    edtCode->setObjectName("edtCode");
    edtCode->setMaxLength(5);
    edtAbbr = new QLineEdit(page);
    edtAbbr->setObjectName("edtAbbr");
    edtAbbr->setMaxLength(3);
    edtPort = new QLineEdit(page);
    edtPort->setObjectName("edtPort");
    edtPort->setMaxLength(50);
    edtRemark = new QLineEdit(page);
    edtRemark->setObjectName("edtRemark");
    edtRemark->setMaxLength(255);
    int row = 0;
    // The four caption and edit pairs take rows 0 to 3, so the colour panel lands in row 4.
    for (auto [caption, edit] : {std::pair{"Code", edtCode}, std::pair{"Abbr", edtAbbr}, std::pair{"Port", edtPort},
                                 std::pair{"Remark", edtRemark}}) {
        form->addWidget(new QLabel(caption, page), row, 0);
        form->addWidget(edit, row++, 1);
    }
    pnlColor = new QPushButton(page);
    pnlColor->setObjectName("pnlColor");
    pnlColor->setMinimumHeight(40);
    pnlColor->setToolTip("Background colour");
    form->addWidget(new QLabel("Colour", page), row, 0);
    form->addWidget(pnlColor, row++, 1);
    middle->addLayout(form);
    auto* edits = new QHBoxLayout;
    for (auto [caption, name] : {std::pair{"Add", "btnAdd"}, std::pair{"Update", "btnUpdate"}, std::pair{"Delete", "btnDelete"}}) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(name);
        edits->addWidget(b);
        const std::string n = name;
        // The captured object name picks the action. Any name other than btnAdd or btnUpdate means
        // Delete.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == "btnAdd") Add();
            else if (n == "btnUpdate") Update();
            else Delete();
        });
    }
    middle->addLayout(edits);
    middle->addStretch();
    pageLayout->addLayout(middle, 1);

    auto* iso = new QGroupBox("ISO Port Database", page);
    auto* isoLayout = new QVBoxLayout(iso);
    auto* order = new QHBoxLayout;
    rdoByCode = new QRadioButton("by ISO Code", iso);
    rdoByCode->setObjectName("rdoByCode");
    rdoByName = new QRadioButton("by Port name", iso);
    rdoByName->setObjectName("rdoByName");
    rdoByCode->setChecked(true);
    order->addWidget(rdoByCode);
    order->addWidget(rdoByName);
    isoLayout->addLayout(order);
    lstIso = new QListWidget(iso);
    lstIso->setObjectName("lstIso");
    // Several rows can be selected at once, so DeleteFromIsoDb can remove them together.
    lstIso->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstIso->setContextMenuPolicy(Qt::CustomContextMenu);
    isoLayout->addWidget(lstIso, 1);
    auto* tools = new QGroupBox("Search tools", iso);
    auto* toolsLayout = new QHBoxLayout(tools);
    edtSearch = new QLineEdit(tools);
    edtSearch->setObjectName("edtSearch");
    toolsLayout->addWidget(edtSearch);
    isoLayout->addWidget(tools);
    pageLayout->addWidget(iso, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgContCode::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Row -1 comes when the list is cleared or loses its current row; it is ignored, so dialog_
    // keeps its selection.
    connect(lstCode, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r < 0) return;
        dialog_.Select(r);
        ShowSelected();
    });
    // textEdited fires only for typing, not for setText, so the colour panel's caption follows
    // what the user types in the abbreviation.
    connect(edtAbbr, &QLineEdit::textEdited, this, [this] { pnlColor->setText(edtAbbr->text()); });
    connect(pnlColor, &QPushButton::clicked, this, [this] {
        // The colour chooser opens on the current background colour; a cancelled chooser returns
        // an invalid colour and changes nothing.
        const QColor c = QColorDialog::getColor(FromBgr(dialog_.edits.BackColour), this);
        if (c.isValid()) SetBackColour(BgrOfColour(c));
    });
    // toggled fires when rdoByCode is either checked or unchecked, so this one connection refills
    // the list for both orders.
    connect(rdoByCode, &QRadioButton::toggled, this, [this] { FillIso(); });
    connect(lstIso, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { PickIso(lstIso->row(i)); });
    connect(edtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The result is used as a row of lstIso in the current order; a negative result leaves the
        // selection as it is.
        const int k = dialog_.SearchIso(state_.ContInfo, rdoByName->isChecked(), text.toStdString());
        if (k >= 0) lstIso->setCurrentRow(k, QItemSelectionModel::ClearAndSelect);
    });
    connect(lstIso, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* del = menu.addAction("Delete from ISO DB");
        // The menu position comes in viewport coordinates, hence the viewport's mapToGlobal.
        if (menu.exec(lstIso->viewport()->mapToGlobal(at)) == del) DeleteFromIsoDb();
    });

    // dialog_ must be activated with the code list before the widgets are filled from it.
    dialog_.Activate(state_.ContCodeList);
    FillCodes();
    ShowSelected();
    FillIso();
}

void TdlgContCode::FillCodes() {
    // Blocking signals stops clear() and setCurrentRow from reaching the currentRowChanged
    // handler, which would call dialog_.Select and overwrite the edits.
    const QSignalBlocker block(lstCode);
    lstCode->clear();
    for (const kv::portcode_rec& p : dialog_.Entries()) {
        auto* item = new QListWidgetItem(Q(p.code.str()), lstCode);
        item->setBackground(FromBgr(p.back_colour));
        item->setForeground(FromBgr(p.font_colour));
    }
    if (dialog_.Selected() >= 0) lstCode->setCurrentRow(dialog_.Selected());
}

void TdlgContCode::ShowSelected() {
    const int s = dialog_.Selected();
    // With no valid selection the fields keep their text, and only the colour panel is refreshed.
    if (s < 0 || s >= int(dialog_.Entries().size())) {
        ShowColour();
        return;
    }
    const kv::PortCodeDialog::Edits& e = dialog_.edits;
    edtCode->setText(Q(e.Code));
    edtAbbr->setText(Q(e.Abbr));
    edtPort->setText(Q(e.Port));
    edtRemark->setText(Q(e.Remark));
    ShowColour();
}

void TdlgContCode::ShowColour() {
    pnlColor->setText(edtAbbr->text());
    // Background and text colours come from the edit buffer's BGR values, not from the list entry.
    pnlColor->setStyleSheet(QString("background-color: %1; color: %2;")
                                .arg(FromBgr(dialog_.edits.BackColour).name(), FromBgr(dialog_.edits.FontColour).name()));
}

void TdlgContCode::SetBackColour(int bgr) {
    dialog_.SetBackColour(bgr);
    ShowColour();
}

void TdlgContCode::FillIso() {
    lstIso->clear();
    // The list is refilled from scratch each time, so isoOrder_ always matches the rows shown.
    isoOrder_ = dialog_.IsoList(state_.ContInfo, rdoByName->isChecked());
    for (int i : isoOrder_) {
        const kv::port_rec& p = state_.ContInfo.port_list[size_t(i)];
        lstIso->addItem(Q(p.code.str()) + "  " + Q(p.name.str()));
    }
}

void TdlgContCode::PickIso(int row) {
    if (row < 0 || row >= int(isoOrder_.size())) return;
    // Picking fills Code, Abbr and Port from the chosen port; Remark keeps its text.
    dialog_.PickIsoPort(state_.ContInfo, isoOrder_[size_t(row)]);
    edtCode->setText(Q(dialog_.edits.Code));
    edtAbbr->setText(Q(dialog_.edits.Abbr));
    edtPort->setText(Q(dialog_.edits.Port));
    ShowColour();
}

void TdlgContCode::TakeEdits() {
    // dialog_ reads only edits, so this must run before any of its list operations.
    dialog_.edits.Code = edtCode->text().toStdString();
    dialog_.edits.Abbr = edtAbbr->text().toStdString();
    dialog_.edits.Port = edtPort->text().toStdString();
    dialog_.edits.Remark = edtRemark->text().toStdString();
}

void TdlgContCode::Focus(kv::PortCodeDialog::Focus f) {
    // The list is refilled after every Add or Update, whatever the result. Only the Abbreviation
    // focus moves the caret.
    FillCodes();
    if (f == kv::PortCodeDialog::Focus::Abbreviation) edtAbbr->setFocus();
}

void TdlgContCode::Add() {
    TakeEdits();
    Focus(dialog_.Add(MessagesOf(state_)));
}

void TdlgContCode::Update() {
    TakeEdits();
    Focus(dialog_.Update(MessagesOf(state_)));
}

void TdlgContCode::Delete() {
    // Nothing happens unless a code row is current.
    if (!lstCode->currentItem()) return;
    TakeEdits();
    if (dialog_.Delete()) {
        FillCodes();
        ShowSelected();
    }
}

void TdlgContCode::DeleteFromIsoDb() {
    std::vector<int> ports;
    for (const QModelIndex& i : lstIso->selectionModel()->selectedRows())
        if (i.row() < int(isoOrder_.size())) ports.push_back(isoOrder_[size_t(i.row())]);
    if (ports.empty()) return;
    try {
        dialog_.DeleteFromIsoDb(state_, ports);
    } catch (const std::exception& e) {
        MessagesOf(state_).ShowMessage(e.what());
    }
    // The ISO list is refilled even when the deletion threw.
    FillIso();
}

void TdlgContCode::Ok() {
    try {
        // A false result keeps the dialog open; dialog_.Ok is expected to have reported why.
        if (!dialog_.Ok(state_, MessagesOf(state_))) return;
    } catch (const std::exception& e) {
        MessagesOf(state_).ShowMessage(e.what());
        return;
    }
    accept();
}

}  // namespace kvui

/*
 * Qt front end of the cargo code editor. The kv::CargoCodeDialog logic holds the working list and
 * its selection. On each show, the logic is activated from the state's cargo code list, and the
 * list and fields are filled from it. The Add, Update and Delete buttons pass the typed fields to
 * the logic, then refill everything. StoreList hands the working list back to the state and the
 * Cargo.code file. Colours are kept as BGR integers and converted for display.
 */
#include "ui/CargoCodeDialog.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QDialogButtonBox>

#include "model/ViewData.h"
#include "ui/DialogParts.h"
#include "ui/QtColors.h"

namespace kvui {

namespace {

// The colour panel opens the colour dialog on a click.
class ColorPanel : public QLabel {
public:
    using QLabel::QLabel;
    // Set by the dialog; an unset callback makes the click do nothing.
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && clicked) clicked();
    }
};

// Turns the chosen QColor into the BGR integer that the cargo code records store.
int32_t ToBgr(const QColor& c) { return kv::BgrOf(c.red(), c.green(), c.blue()); }

}  // namespace

TdlgCargoCode::TdlgCargoCode(kv::KvState& state, kv::CargoCodeDialog& logic, QWidget* parent)
    : QDialog(parent), state_(state), logic_(logic) {
    setObjectName("dlgCargoCode");
    setWindowTitle("Cargo Code");
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    lstCode_ = new QListWidget(this);
    lstCode_->setObjectName("lstCode");
    lstCode_->setFixedWidth(120);
    UseColourCodeList(lstCode_);
    h->addWidget(lstCode_);
    auto* group = new QGroupBox("Cargo Code", this);
    auto* g = new QGridLayout(group);
    edtCode_ = new QLineEdit(group);
    edtCode_->setObjectName("edtCode");
    edtCode_->setMaxLength(10);
    edtName_ = new QLineEdit(group);
    edtName_->setObjectName("edtName");
    edtName_->setMaxLength(25);
    memRemark_ = new QPlainTextEdit(group);
    memRemark_->setObjectName("memRemark");
    // Fixed to three text lines plus 12 pixels for the frame.
    memRemark_->setFixedHeight(memRemark_->fontMetrics().lineSpacing() * 3 + 12);
    g->addWidget(new QLabel("Code"), 0, 0);
    g->addWidget(edtCode_, 0, 1);
    g->addWidget(new QLabel("Name"), 1, 0);
    g->addWidget(edtName_, 1, 1, 1, 3);
    g->addWidget(new QLabel("Remark"), 2, 0);
    g->addWidget(memRemark_, 2, 1, 1, 3);
    int row = 3;
    // Places a label and its editor in column pair col; row is captured by reference, so each
    // ++row below moves the next pair down.
    auto number = [&](const char* name, const char* caption, int col) {
        auto* e = new NumberEdit(name, "0.000", group);
        g->addWidget(new QLabel(caption), row, col * 2);
        g->addWidget(e, row, col * 2 + 1);
        return e;
    };
    edtLength_ = number("edtLength", "Length", 0);
    edtLCG_ = number("edtLCG", "LCG", 1);
    ++row;
    edtWidth_ = number("edtWidth", "Width", 0);
    edtTCG_ = number("edtTCG", "TCG", 1);
    ++row;
    edtHeight_ = number("edtHeight", "Height", 0);
    edtVCG_ = number("edtVCG", "VCG", 1);
    ++row;
    auto* panel = new ColorPanel(group);
    panel->setObjectName("pnlColor");
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(40);
    panel->setFrameShape(QFrame::Panel);
    panel->setToolTip("Click to choose the colour");
    // The colour dialog opens on the current colour. Cancel returns an invalid colour and leaves
    // color_ unchanged. Only the background colour is chosen here; the text colour comes from the
    // shown record.
    panel->clicked = [this] {
        const QColor c = QColorDialog::getColor(FromBgr(color_), this, "Color");
        if (!c.isValid()) return;
        color_ = ToBgr(c);
        PaintPanel();
    };
    pnlColor_ = panel;
    g->addWidget(pnlColor_, row, 0, 1, 4);
    h->addWidget(group, 1);
    v->addLayout(h);

    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Add", "Update", "Delete"}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("btn") + caption);
        buttons->addWidget(b);
        // The caption is copied into the closure and compared as text to pick the action. Add and
        // Update return the field that should take the focus. Delete acts on the code typed in the
        // edit, not on the highlighted list row.
        connect(b, &QPushButton::clicked, this, [this, which = std::string(caption)] {
            if (which == "Add") Focus(logic_.Add(Typed(), Messages()));
            else if (which == "Update") Focus(logic_.Update(Typed(), Messages()));
            else logic_.Delete(edtCode_->text().toStdString());
            // After any action, the list and fields are rebuilt from the logic's working list and
            // selection.
            FillList();
            ShowSelected();
        });
    }
    buttons->addStretch(1);
    buttons->addWidget(OkCancelButtons(this));
    v->addLayout(buttons);

    connect(lstCode_, &QListWidget::currentRowChanged, this, [this](int r) {
        // A negative row comes from an emptied list. The row already selected in the logic needs
        // no reload, which would overwrite the typed fields.
        if (r < 0 || r == logic_.Selected()) return;
        logic_.Select(r);
        ShowSelected();
    });
    // The colour panel shows the code text, so it follows each keystroke.
    connect(edtCode_, &QLineEdit::textEdited, this, [this] { PaintPanel(); });
}

void TdlgCargoCode::showEvent(QShowEvent* e) {
    logic_.Activate(state_.CargoCodeList);
    FillList();
    ShowSelected();
    QDialog::showEvent(e);
}

void TdlgCargoCode::FillList() {
    // Blocks currentRowChanged so that clear() and setCurrentRow() do not call back into Select.
    const QSignalBlocker block(lstCode_);
    lstCode_->clear();
    for (const kv::cargocode_rec& r : logic_.Working()) {
        auto* item = new QListWidgetItem(QS(r.Code.str()), lstCode_);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(FromBgr(r.Color));
        item->setForeground(FromBgr(r.TextColor));
    }
    lstCode_->setCurrentRow(logic_.Selected());
}

void TdlgCargoCode::ShowSelected() {
    const kv::CargoCodeFields f = logic_.Shown();
    edtCode_->setText(QS(f.Code));
    edtName_->setText(QS(f.Name));
    memRemark_->setPlainText(QS(f.Remark));
    edtLength_->SetValue(f.Length);
    edtWidth_->SetValue(f.Width);
    edtHeight_->SetValue(f.Height);
    edtLCG_->SetValue(f.LCG);
    edtTCG_->SetValue(f.TCG);
    edtVCG_->SetValue(f.VCG);
    // The colours are copied into the members, which PaintPanel and Typed use until the next
    // selection.
    color_ = f.Color;
    textColor_ = f.TextColor;
    PaintPanel();
}

void TdlgCargoCode::PaintPanel() {
    pnlColor_->setText(edtCode_->text());
    pnlColor_->setStyleSheet(QString("background-color: %1; color: %2;")
                                 .arg(FromBgr(color_).name(), FromBgr(textColor_).name()));
}

// Number fields that do not parse become 0.
kv::CargoCodeFields TdlgCargoCode::Typed() const {
    kv::CargoCodeFields f;
    f.Code = edtCode_->text().toStdString();
    f.Name = edtName_->text().toStdString();
    f.Remark = memRemark_->toPlainText().toStdString();
    f.Length = edtLength_->ValueOr(0);
    f.Width = edtWidth_->ValueOr(0);
    f.Height = edtHeight_->ValueOr(0);
    f.LCG = edtLCG_->ValueOr(0);
    f.TCG = edtTCG_->ValueOr(0);
    f.VCG = edtVCG_->ValueOr(0);
    f.Color = color_;
    f.TextColor = textColor_;
    return f;
}

void TdlgCargoCode::Focus(kv::CodeDialogFocus f) {
    if (f == kv::CodeDialogFocus::Name) edtName_->setFocus();
    else if (f == kv::CodeDialogFocus::Code) edtCode_->setFocus();
}

// The state's message sink is used when one is set; otherwise the dialog's own sink, parented to
// the dialog, shows the messages.
kv::MessageSink& TdlgCargoCode::Messages() {
    if (kv::MessageSink* m = state_.Messages()) return *m;
    return sink_;
}

void TdlgCargoCode::StoreList() {
    // The file path is the executable path, then the project folder, then "Cargo.code".
    logic_.Ok(state_.CargoCodeList, state_.ExePath + state_.ProjectDir + "Cargo.code");
}

}  // namespace kvui

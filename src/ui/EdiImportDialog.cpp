/*
 * Qt front end of kv::EdiImportDialog, plus an input-box prompt for port names. The constructor
 * activates the logic on the file and shows its header and message lines. Each Continue passes the
 * merge choice, steps the logic on and redraws through Show. Show also enables or disables the
 * buttons from the logic's state.
 */
#include "ui/EdiImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/DialogRunner.h"

namespace kvui {

namespace {

// Joins the lines with newlines; an empty vector gives an empty text.
QString Lines(const std::vector<std::string>& lines) {
    QStringList l;
    for (const std::string& s : lines) l << QString::fromStdString(s);
    return l.join('\n');
}

}  // namespace

std::optional<std::string> QtPortNameInput::PortName(const std::string& prompt) {
    bool ok = false;
    const QString name = QInputDialog::getText(parent_, "EDI Import", QString::fromStdString(prompt), QLineEdit::Normal,
                                               {}, &ok);
    // Cancel gives nullopt; an accepted name is cut to 100 characters.
    if (!ok) return std::nullopt;
    return name.left(100).toStdString();
}

TdlgEDIImport::TdlgEDIImport(kv::KvState& state, kv::EdiHeader& shared, const std::string& fileName,
                             kv::PortNameInput* names, QWidget* parent)
    : QDialog(parent), prompt_(this), logic_(state, shared, MessagesOf(state), names ? *names : prompt_) {
    setObjectName("dlgEDIImport");
    setWindowTitle(kv::EdiImportDialog::Caption);
    resize(640, 620);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGroupBox("Header Information", this);
    auto* headerLayout = new QVBoxLayout(header);
    memHeader = new QPlainTextEdit(header);
    memHeader->setObjectName("memHeader");
    memHeader->setReadOnly(true);
    memHeader->setFont(QFont("Monospace"));
    headerLayout->addWidget(memHeader);
    layout->addWidget(header, 3);
    pgsImport = new QProgressBar(this);
    pgsImport->setObjectName("pgsImport");
    pgsImport->setRange(0, 100);
    layout->addWidget(pgsImport);
    memMessage = new QPlainTextEdit(this);
    memMessage->setObjectName("memMessage");
    memMessage->setReadOnly(true);
    layout->addWidget(memMessage, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Merge option", this));
    cboMerge = new QComboBox(this);
    cboMerge->setObjectName("cboMerge");
    for (const char* t : kv::EdiMergeTexts) cboMerge->addItem(t);
    bottom->addWidget(cboMerge, 1);
    btnContinue = new QPushButton("Continue", this);
    btnContinue->setObjectName("btnContinue");
    bottom->addWidget(btnContinue);
    layout->addLayout(bottom);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // activated fires only on a user's choice, so the setCurrentIndex call in Show doesn't feed
    // back into the logic.
    connect(cboMerge, qOverload<int>(&QComboBox::activated), this, [this](int i) { logic_.SetMergeIndex(i); });
    connect(btnContinue, &QPushButton::clicked, this, &TdlgEDIImport::Continue);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The file is activated only after all widgets exist, because Show fills them at once.
    logic_.Activate(fileName);
    Show();
}

void TdlgEDIImport::Continue() {
    logic_.SetMergeIndex(cboMerge->currentIndex());
    pgsImport->setValue(0);
    logic_.Continue();
    // The bar shows 100 while the new text is drawn if Continue produced an outcome, and is set
    // back to 0 afterwards.
    pgsImport->setValue(logic_.Outcome() ? 100 : 0);
    Show();
    pgsImport->setValue(0);
}

void TdlgEDIImport::Show() {
    memHeader->setPlainText(Lines(logic_.HeaderMemo()));
    memMessage->setPlainText(Lines(logic_.MessageMemo()));
    btnContinue->setEnabled(logic_.ContinueEnabled());
    cboMerge->setEnabled(logic_.MergeEnabled());
    cboMerge->setCurrentIndex(logic_.MergeIndex());
    // Once imported, the condition has changed: OK closes and the window
    // shows the new condition.
    const bool done = logic_.Outcome().has_value();
    // OK becomes usable once any outcome exists. Cancel is disabled only after the import has
    // committed, when the condition has already changed.
    btnOK->setEnabled(done);
    btnCancel->setEnabled(!Imported());
}

}  // namespace kvui

/*
 * Draws the IMDG class label pictures and runs the IMDG database dialog. ImdgPicture paints a
 * coloured diamond for indexes 0 to 22 from the label table and the colour rules. Search turns the
 * three edits into a query, keeps the hit indexes into ContInfo.imdg_list in hits_, and lists one
 * line per hit. Selecting a row runs ShowHit, which decodes that entry for the text pane and up to
 * four pictures. OK stores the chosen entry's UN number and primary class before accepting.
 */
#include "ui/ImdgDatabaseDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "containers/ImdgDatabase.h"
#include "ui/DialogRunner.h"

namespace kvui {

namespace {

// Index i of this table is picture index i. The three "7" entries (17 to 19) share one text and
// are told apart by index in ColoursOf and ImdgPicture.
const char* const kPictureLabels[23] = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "2.1", "2.2",
                                        "2.3", "3",   "4.1", "4.2", "4.3", "5.1", "5.2", "6.1",
                                        "6.2", "7",   "7",   "7",   "8",   "9",   "MP"};

// The label's colours: top half and bottom half, and the text colour.
struct LabelColours {
    QColor top, bottom, text;
};

// The index is tested before the label's first character. 22 gives white with black text; 17 gives
// a white top and 18 or 19 a yellow one, all over white. Other labels go by their class digit, and
// 2.x, 4.x and 5.x are split further by the full label: "4.2" gives a white top over a red bottom.
LabelColours ColoursOf(const std::string& label, int index) {
    const QColor orange(255, 140, 0), red(220, 30, 30), green(0, 150, 70), white(Qt::white), black(Qt::black),
        yellow(255, 220, 0), blue(0, 90, 200);
    // Handled first, because "MP" has no class digit for the switch below.
    if (index == 22) return {white, white, black};
    if (index >= 17 && index <= 19) return {index == 17 ? white : yellow, white, black};
    switch (label[0]) {
    case '1': return {orange, orange, black};
    case '2': return label == "2.1" ? LabelColours{red, red, white}
                                    : label == "2.2" ? LabelColours{green, green, white} : LabelColours{white, white, black};
    case '3': return {red, red, white};
    case '4': return label == "4.1" ? LabelColours{red, white, black}
                                    : label == "4.2" ? LabelColours{white, red, black} : LabelColours{blue, blue, white};
    case '5': return label == "5.1" ? LabelColours{yellow, yellow, black} : LabelColours{red, yellow, black};
    case '6': return {white, white, black};
    case '8': return {white, black, white};
    default: return {white, white, black};
    }
}

}  // namespace

QPixmap ImdgPicture(int index, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    // An out-of-range index returns the blank transparent square without reading the table.
    if (index < 0 || index > 22) return pm;
    const std::string label = kPictureLabels[index];
    const LabelColours col = ColoursOf(label, index);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // m is the centre and r the half-diagonal, kept 2 pixels short so the 1.5-pixel outline fits.
    // For size 64, m = 32 and r = 30, so the corners lie at 2 and 62.
    const qreal m = size / 2.0, r = size / 2.0 - 2;
    QPainterPath diamond;
    diamond.moveTo(m, m - r);
    diamond.lineTo(m + r, m);
    diamond.lineTo(m, m + r);
    diamond.lineTo(m - r, m);
    diamond.closeSubpath();
    // Clipped to the diamond, the two rectangles colour only its upper and lower halves. Clipping
    // is then switched off so the outline is drawn in full.
    p.setClipPath(diamond);
    p.fillRect(QRectF(0, 0, size, m), col.top);
    p.fillRect(QRectF(0, m, size, m), col.bottom);
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(diamond);
    QFont f = p.font();
    f.setBold(true);
    // The font is a fifth of the size, at least 8 pixels: 12 pixels at size 64.
    f.setPixelSize(std::max(8, size / 5));
    p.setFont(f);
    p.setPen(col.text);
    QString text = QString::fromStdString(label);
    // The three "7" labels read "7 I", "7 II" and "7 III" instead of the bare "7".
    if (index >= 17 && index <= 19) text = QString("7 ") + QString(index == 17 ? "I" : index == 18 ? "II" : "III");
    // The class number sits in the lower corner, on the lower half's colour.
    p.drawText(QRectF(0, m + size * 0.05, size, size * 0.3), Qt::AlignCenter, text);
    return pm;
}

TdlgIMDGDB::TdlgIMDGDB(const kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("dlgIMDGDB");
    setWindowTitle("IMDG Database : IMDG Amendment 33");
    resize(820, 600);
    auto* layout = new QVBoxLayout(this);
    auto* query = new QHBoxLayout;
    edtUNNO = new QLineEdit(this);
    edtUNNO->setObjectName("edtUNNO");
    edtClass = new QLineEdit(this);
    edtClass->setObjectName("edtClass");
    edtPSN = new QLineEdit(this);
    edtPSN->setObjectName("edtPSN");
    // Each caption goes before its edit; the PSN edit gets stretch 3 against 1 for the others.
    for (auto [caption, edit] : {std::pair{"UNNO", edtUNNO}, std::pair{"Class", edtClass}, std::pair{"PSN", edtPSN}}) {
        query->addWidget(new QLabel(caption, this));
        query->addWidget(edit, edit == edtPSN ? 3 : 1);
    }
    auto* search = new QPushButton("Search", this);
    search->setObjectName("btnSearch");
    search->setDefault(true);
    query->addWidget(search);
    layout->addLayout(query);
    lblResult = new QLabel(this);
    lblResult->setObjectName("lblResult");
    layout->addWidget(lblResult);
    lstResult = new QListWidget(this);
    lstResult->setObjectName("lstResult");
    lstResult->setFont(QFont("Monospace"));
    layout->addWidget(lstResult, 2);
    auto* info = new QHBoxLayout;
    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName("memInfo");
    memInfo->setReadOnly(true);
    memInfo->setFont(QFont("Monospace"));
    info->addWidget(memInfo, 1);
    auto* pics = new QVBoxLayout;
    // Four picture slots; ShowHit fills only as many as the entry has pictures, up to four.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("imgClass%1").arg(i));
        l->setFixedSize(64, 64);
        pics->addWidget(l);
        pictures.push_back(l);
    }
    pics->addStretch();
    info->addLayout(pics);
    layout->addLayout(info, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(search, &QPushButton::clicked, this, &TdlgIMDGDB::Search);
    // Search's setCurrentRow(0) shows the first hit's details through this connection.
    connect(lstResult, &QListWidget::currentRowChanged, this, &TdlgIMDGDB::ShowHit);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgIMDGDB::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TdlgIMDGDB::Search() {
    kv::ImdgQuery q;
    q.UnNo = edtUNNO->text().toStdString();
    q.Class = edtClass->text().toStdString();
    q.Psn = edtPSN->text().toStdString();
    lstResult->clear();
    memInfo->clear();
    for (QLabel* l : pictures) l->clear();
    // The search runs, and replaces hits_, before the empty-query check. An empty query then only
    // moves the focus back to the UN number edit and leaves the result label as it was.
    hits_ = kv::SearchImdgDatabase(state_.ContInfo, q, MessagesOf(state_));
    if (q.Empty()) {
        edtUNNO->setFocus();
        return;
    }
    lblResult->setText(QString::fromStdString(kv::ImdgResultLabel(hits_.size())));
    for (int i : hits_)
        lstResult->addItem(QString::fromStdString(kv::ImdgResultLine(kv::DecodeImdgEntry(state_.ContInfo.imdg_list[size_t(i)]))));
    if (!hits_.empty()) lstResult->setCurrentRow(0);
}

void TdlgIMDGDB::ShowHit(int row) {
    memInfo->clear();
    for (QLabel* l : pictures) l->clear();
    // An out-of-range row, including -1 from an empty list, leaves the panes cleared.
    if (row < 0 || row >= int(hits_.size())) return;
    const kv::ImdgEntry e = kv::DecodeImdgEntry(state_.ContInfo.imdg_list[size_t(hits_[size_t(row)])]);
    QStringList lines;
    for (const std::string& s : kv::ImdgInformationLines(e)) lines << QString::fromStdString(s);
    memInfo->setPlainText(lines.join('\n'));
    const std::vector<int> pics = kv::ImdgPictures(e);
    for (size_t i = 0; i < pics.size() && i < pictures.size(); ++i) pictures[i]->setPixmap(ImdgPicture(pics[i]));
}

void TdlgIMDGDB::Ok() {
    const int row = lstResult->currentRow();
    // With no valid row, OK still accepts, and the chosen values keep whatever they held before.
    if (row >= 0 && row < int(hits_.size())) {
        const kv::ImdgEntry e = kv::DecodeImdgEntry(state_.ContInfo.imdg_list[size_t(hits_[size_t(row)])]);
        chosenUnNo_ = e.UnNo;
        chosenClass_ = e.PrimaryClass;
    }
    accept();
}

}  // namespace kvui

/*
 * Shared widgets for the dialogs. A list delegate paints each code line with the item's own
 * background, foreground and alignment, and marks the selected line with a red frame. PanelGroup
 * keeps a growing grid of label and value rows: SetPanels refills it and hides the rows beyond the
 * given count, and Value reads a row back by its label. NumberEdit formats and parses its number
 * only through the kv formatting functions. OkCancelButtons wires a button box to a dialog's
 * accept and reject.
 */
#include "ui/DialogParts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "numerics/Formats.h"

namespace kvui {

namespace {

class ColourCodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base paint is never called, so the style's selection highlight is not drawn. The item's
    // brushes show through, and selection shows only as the red frame.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        p->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        const QVariant align = index.data(Qt::TextAlignmentRole);
        // Only the horizontal bits of the item's alignment are kept, and vertical centring is
        // always forced. With no alignment set, the text goes to the left.
        const int h = align.isValid() ? align.toInt() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
        p->drawText(option.rect.adjusted(4, 0, -2, 0), h | Qt::AlignVCenter, index.data().toString());
        if (option.state & QStyle::State_Selected) {
            p->setPen(QPen(Qt::red, 2));
            p->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        p->restore();
    }
};

}  // namespace

// The delegate is parented to the list, so the list deletes it.
void UseColourCodeList(QListWidget* list) { list->setItemDelegate(new ColourCodeDelegate(list)); }

PanelGroup::PanelGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    grid_ = new QGridLayout(this);
    grid_->setColumnStretch(1, 1);
}

void PanelGroup::SetPanels(const std::vector<kv::AuxPanel>& panels) {
    // Rows are only ever added, never removed. With 5 rows and 3 panels, rows 3 and 4 stay in the
    // grid and are hidden by the loop below.
    while (rows_.size() < panels.size()) {
        const int row = int(rows_.size());
        auto* label = new QLabel(this);
        auto* value = new QLabel(this);
        value->setObjectName(QString("pnl%1").arg(row));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The width fits a long sample value plus 8 pixels for the frame, so the panels don't
        // resize as their values change.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance("-00000.000 CuFT/LT") + 8);
        grid_->addWidget(label, row, 0);
        grid_->addWidget(value, row, 1);
        rows_.emplace_back(label, value);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i < panels.size();
        rows_[i].first->setVisible(shown);
        rows_[i].second->setVisible(shown);
        if (!shown) continue;
        rows_[i].first->setText(QS(panels[i].Label));
        rows_[i].second->setText(QS(panels[i].Text));
        // Non-red panels are set back to black, so a row reused after a red panel does not stay
        // red.
        rows_[i].second->setStyleSheet(panels[i].Red ? "color: #ff0000;" : "color: #000000;");
    }
}

QString PanelGroup::Value(const QString& label) const {
    // Hidden rows are skipped, so text left from an earlier, longer fill is never returned. The
    // first visible match wins.
    for (const auto& [l, v] : rows_)
        if (!l->isHidden() && l->text() == label) return v->text();
    return {};
}

NumberEdit::NumberEdit(const QString& name, const char* format, QWidget* parent)
    : QLineEdit(parent), format_(format) {
    setObjectName(name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumberEdit::SetValue(kv::Extended v) { setText(QS(kv::FormatFloat(format_, v))); }

bool NumberEdit::Value(kv::Extended& v) const {
    kv::Extended r = 0;
    // r is copied into v only on success; ValueOr relies on this to keep its fallback.
    if (!kv::TryTextToFloat(text().trimmed().toStdString(), r)) return false;
    v = r;
    return true;
}

kv::Extended NumberEdit::ValueOr(kv::Extended fallback) const {
    kv::Extended v = fallback;
    Value(v);
    return v;
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool cancel) {
    // With cancel false, only OK appears. The box belongs to the dialog, but the caller still has
    // to place it in a layout.
    auto* buttons = new QDialogButtonBox(cancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok,
                                         dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace kvui

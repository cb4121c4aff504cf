/*
 * Turns a grid's view data into a Qt table. GridModel serves texts, colours, alignment, choices
 * and editability straight from the data, with model rows counted after the heading rows, whose
 * texts become the column headings. GridView shows the model and edits a cell with choices through
 * ChoiceDelegate's drop-down. A typed text goes from the delegate through setData to the model's
 * edit function. The model never stores that text itself: the cell shows it only once the owner
 * calls SetGrid again. Column widths come from ColumnNeeds, and FitColumns shares any spare
 * viewport width by the grid's ColWidths on each viewport resize and when the widths or spans
 * change.
 */
#include "ui/GridModel.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

#include "ui/QtColors.h"

namespace kvui {

namespace {

// Numbers read right-aligned, words left.
bool LooksNumeric(const std::string& s) {
    // Leading spaces are skipped, and a blank or empty text is not numeric. Example: " -3" has '-'
    // followed by '3', so it counts and aligns right; "-x" or a lone "." does not.
    const size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    const char c = s[i];
    return (c >= '0' && c <= '9') || ((c == '-' || c == '+' || c == '.') && i + 1 < s.size() && s[i + 1] >= '0' &&
                                      s[i + 1] <= '9');
}

// A cell with choices is edited in an editable drop-down; the text typed or
// chosen goes to the model as a typed text does. Other cells keep the
// ordinary line edit.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The editor is chosen per cell: a cell without choices gets the base delegate's ordinary
    // editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList choices = index.data(ChoicesRole).toStringList();
        if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setObjectName("cboCellChoice");
        combo->setEditable(true);
        // NoInsert keeps a typed text out of the list, but it still reaches the model through
        // currentText in setModelData.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(choices);
        // A choice taken from the list ends the edit at once.
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo] {
            // createEditor is const, while the signals need a non-const object. Commit comes
            // before close so the chosen text is stored before the editor goes away.
            auto* self = const_cast<ChoiceDelegate*>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // A text found in the list selects that entry. A text not in the list is still shown
            // through setEditText, and selecting all of it lets typing replace it.
            const int at = combo->findText(text);
            if (at >= 0) combo->setCurrentIndex(at);
            combo->setEditText(text);
            if (combo->lineEdit()) combo->lineEdit()->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // For an editable combo, currentText is the edit text, so a typed text that is not
            // among the choices is handed on as typed.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

}  // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::SetGrid(const kv::GridData& grid) {
    // The widest row sets the column count, so rows may differ in length; cells past a row's end
    // read as empty in data.
    int columns = 0;
    for (const auto& row : grid.Cells) columns = std::max(columns, int(row.size()));
    // Same column count, row count and heading rows means no reset: views keep selection, scroll
    // position and open editors, and only redraw through dataChanged and headerDataChanged. Any
    // other change resets the model.
    const bool sameShape = columns == columns_ && grid.Cells.size() == grid_.Cells.size() &&
                           grid.FixedRows == grid_.FixedRows;
    if (!sameShape) beginResetModel();
    grid_ = grid;
    columns_ = columns;
    if (!sameShape) {
        endResetModel();
        return;
    }
    // An empty grid would give index(-1, ...), so the signal is skipped.
    if (rowCount() > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
    if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Heading rows are not model rows, and fewer rows than FixedRows gives zero rather than a
    // negative count. Example: 3 rows with FixedRows 1 give 2 model rows.
    return parent.isValid() ? 0 : std::max(0, int(grid_.Cells.size()) - grid_.FixedRows);
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const size_t r = size_t(DataRow(index.row())), c = size_t(index.column());
    // A cell past its row's end or past the last row reads as an empty text.
    const std::string text = r < grid_.Cells.size() && c < grid_.Cells[r].size() ? grid_.Cells[r][c] : std::string();
    const kv::CellStyle& st = grid_.Style(r, c);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(text);
    case ChoicesRole: {
        QStringList choices;
        for (const std::string& choice : grid_.ChoicesOf(r, c)) choices << QString::fromStdString(choice);
        return choices;
    }
    case Qt::BackgroundRole:
        // Colours are stored as BGR integers and converted by FromBgr; NoColor leaves the view's
        // default.
        if (st.Color != kv::NoColor) return QBrush(FromBgr(st.Color));
        return {};
    case Qt::ForegroundRole:
        if (st.TextColor != kv::NoColor) return QBrush(FromBgr(st.TextColor));
        // An explicit text colour wins over the red marking; a red cell is also bold through
        // FontRole.
        if (grid_.IsRed(r, c)) return QBrush(Qt::red);
        return {};
    case Qt::FontRole:
        if (grid_.IsRed(r, c)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole: {
        Qt::Alignment h = Qt::AlignLeft;
        switch (st.Align) {
        case kv::CellAlign::Left: h = Qt::AlignLeft; break;
        case kv::CellAlign::Center: h = Qt::AlignHCenter; break;
        case kv::CellAlign::Right: h = Qt::AlignRight; break;
        // Without an explicit alignment, the text decides: numbers right, everything else left.
        case kv::CellAlign::Default: h = LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft; break;
        }
        return int(h | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the display text is built here; other roles keep the base class's answer.
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // GridView hides the vertical header, so rows carry no heading.
    if (orientation == Qt::Vertical) return {};
    QStringList lines;
    // Each heading row adds one line for this column when its text is non-empty. Example: headings
    // "Tank" and "" over two rows show the single line "Tank".
    for (int r = 0; r < grid_.FixedRows && r < int(grid_.Cells.size()); ++r)
        if (section < int(grid_.Cells[size_t(r)].size()) && !grid_.Cells[size_t(r)][size_t(section)].empty())
            lines << QString::fromStdString(grid_.Cells[size_t(r)][size_t(section)]);
    return lines.join('\n');
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only while an edit function is set and its style allows input.
    // StopEditing clears the function, which makes every cell read-only.
    if (edit_ && grid_.Style(size_t(DataRow(index.row())), size_t(index.column())).Editable) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The flags check also refuses edits on read-only cells and after StopEditing, so an empty
    // function is never called.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    // The core decides; a refused text leaves the cell as the data shows it.
    const bool accepted = edit_(DataRow(index.row()), index.column(), value.toString().toStdString());
    // On refusal the view redraws the cell from the unchanged data, dropping the typed text. On
    // acceptance the cell waits for the owner's next SetGrid.
    if (!accepted) emit dataChanged(index, index);
    return accepted;
}

GridView::GridView(const QString& name, QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new ChoiceDelegate(this));
    verticalHeader()->hide();
    // Rows are as tall as one text line plus a 6-pixel margin.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // AnyKeyPressed lets plain typing start an edit on the current cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
}

void GridView::StopEditing() {
    // Without an edit function, flags drops ItemIsEditable, so no new editor opens and setData
    // refuses everything.
    model_->SetEditFunction({});
    // reset() lets go of every open editor unsaved (its focus no longer
    // commits it); the model's data stay as they are.
    reset();
}

void GridView::SetGrid(const kv::GridData& grid) {
    // Compared before model_->SetGrid replaces the old data. An empty model counts as changed, so
    // the first fill always fits the columns.
    const bool widthsChanged = grid.ColWidths != model_->Grid().ColWidths ||
                               model_->columnCount() == 0;
    const bool spansChanged = grid.Spans != model_->Grid().Spans;
    model_->SetGrid(grid);
    if (spansChanged) {
        clearSpans();
        // Spans are given in grid rows. Spans on heading rows are skipped, and the rest move up by
        // FixedRows to model rows, each covering one row.
        for (const kv::CellSpan& s : grid.Spans)
            if (s.Row >= grid.FixedRows && s.Columns > 1) setSpan(s.Row - grid.FixedRows, s.Col, 1, s.Columns);
    }
    if (widthsChanged || spansChanged) FitColumns();
}

kv::GridSelection GridView::SelectedBlock() const {
    kv::GridSelection sel;
    const QModelIndexList picked = selectionModel()->selectedIndexes();
    if (picked.isEmpty()) return sel;
    const int fixed = model_->Grid().FixedRows;
    // The block starts at the first index and widens over all of them, in grid rows. Example:
    // model rows 0 to 2 with FixedRows 2 give Top 2 and Bottom 4.
    sel.Top = sel.Bottom = picked.front().row() + fixed;
    sel.Left = sel.Right = picked.front().column();
    for (const QModelIndex& i : picked) {
        sel.Top = std::min(sel.Top, i.row() + fixed);
        sel.Bottom = std::max(sel.Bottom, i.row() + fixed);
        sel.Left = std::min(sel.Left, i.column());
        sel.Right = std::max(sel.Right, i.column());
    }
    return sel;
}

bool GridView::viewportEvent(QEvent* e) {
    // The viewport changes with the view and when a scroll bar comes or goes.
    if (e->type() == QEvent::Resize) FitColumns();
    return QTableView::viewportEvent(e);
}

std::vector<int> GridView::ColumnNeeds() const {
    const kv::GridData& g = model_->Grid();
    const int columns = model_->columnCount();
    // Each column at least as wide as its heading and its texts.
    const QFontMetrics fm(font());
    const QFontMetrics hfm(horizontalHeader()->font());
    auto textWidth = [&](int r, int c) {
        int w = 0;
        // A cell past a short row's end needs no width.
        if (c >= int(g.Cells[size_t(r)].size())) return w;
        const QString text = QString::fromStdString(g.Cells[size_t(r)][size_t(c)]);
        // A multi-line text counts by its widest line; heading rows are measured in the header's
        // font.
        for (const QString& line : text.split('\n')) w = std::max(w, (r < g.FixedRows ? hfm : fm).horizontalAdvance(line));
        return w;
    };
    // A span counts only when it lies in a data row, covers more than one column and fits inside
    // the grid.
    auto spans = [&](const kv::CellSpan& s) {
        return s.Row >= g.FixedRows && s.Row < int(g.Cells.size()) && s.Columns > 1 && s.Col >= 0 &&
               s.Col + s.Columns <= columns;
    };
    std::vector<int> need(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        int w = 0;
        for (int r = 0; r < int(g.Cells.size()); ++r) {
            // The first cell of a valid span is left out of its column's own need, because its
            // text is counted across the span below.
            const bool spanned = std::any_of(g.Spans.begin(), g.Spans.end(),
                                             [&](const kv::CellSpan& s) { return spans(s) && s.Row == r && s.Col == c; });
            if (!spanned) w = std::max(w, textWidth(r, c));
        }
        // Padding of 12 pixels, and never below the header's minimum section size.
        need[size_t(c)] = std::max(w + 12, horizontalHeader()->minimumSectionSize());
    }
    // A text spanning several columns widens the last of them where they
    // are together narrower than the text.
    for (const kv::CellSpan& s : g.Spans) {
        if (!spans(s)) continue;
        int covered = 0;
        for (int c = s.Col; c < s.Col + s.Columns; ++c) covered += need[size_t(c)];
        // Example: a span over columns needing 40 and 50, with a text 120 wide, has 90 covered
        // against a need of 132, so the last column grows by 42 to 92.
        need[size_t(s.Col + s.Columns - 1)] += std::max(0, textWidth(s.Row, s.Col) + 12 - covered);
    }
    return need;
}

int GridView::NeededWidth() const {
    const std::vector<int> need = ColumnNeeds();
    // A scroll bar's width is always added, whether or not one is shown.
    return std::accumulate(need.begin(), need.end(), 0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void GridView::FitColumns() {
    const kv::GridData& g = model_->Grid();
    const int columns = model_->columnCount();
    if (columns == 0) return;
    // The grid's widths share out what the view has beyond the columns' needs.
    const std::vector<int> need = ColumnNeeds();
    // A column without a positive entry in ColWidths weighs 80.
    std::vector<int> want(size_t(columns), 80);
    for (int c = 0; c < columns; ++c)
        if (size_t(c) < g.ColWidths.size() && g.ColWidths[size_t(c)] > 0) want[size_t(c)] = g.ColWidths[size_t(c)];
    const int needSum = std::accumulate(need.begin(), need.end(), 0);
    const int wantSum = std::accumulate(want.begin(), want.end(), 0);
    // When the viewport is narrower than the needs, there is no spare: each column gets just its
    // need and the view scrolls.
    const int spare = std::max(0, viewport()->width() - needSum);
    // Example: viewport 500, needs 100 and 200, weights 80 and 120 give spare 200 and widths 180
    // and 320. Integer division can leave a few pixels unassigned.
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, need[size_t(c)] + (wantSum > 0 ? spare * want[size_t(c)] / wantSum : 0));
}

}  // namespace kvui

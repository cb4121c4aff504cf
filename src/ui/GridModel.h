// The one table model of the window: shows a grid's view data (texts,
// colours, alignment, which cells take input) and hands a typed text to the
// core's edit function, which accepts or refuses it. The heading rows of the
// data become the column headings.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

#include "app/window/GridClipboard.h"
#include "model/ViewData.h"

namespace kvui {

// The core's edit of one cell (row and column of the grid data, heading
// rows included): true when the text was accepted. The grid's data is then
// set again by whoever refreshes the display.
using CellEditFunction = std::function<bool(int row, int col, const std::string& text)>;

// The role under which a cell gives the texts its drop-down offers (a
// QStringList, empty for a cell without one).
inline constexpr int ChoicesRole = Qt::UserRole + 1;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    void SetGrid(const kv::GridData& grid);
    const kv::GridData& Grid() const { return grid_; }
    void SetEditFunction(CellEditFunction edit) { edit_ = std::move(edit); }
    // The row of the grid data shown as a model row.
    int DataRow(int modelRow) const { return modelRow + grid_.FixedRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    kv::GridData grid_;
    CellEditFunction edit_;
    int columns_ = 0;
};

// A table view over a GridModel whose columns share the width as the grid's
// column widths say (stretched when the view is wider than their sum). A
// cell with choices is edited in an editable drop-down of them.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(const QString& name, QWidget* parent = nullptr);
    GridModel* Model() const { return model_; }
    // Closes an open cell editor without handing its text to the model and
    // takes the model's edit function away, so that nothing typed reaches
    // the grid's owner after this: for an owner that goes before its grids.
    void StopEditing();
    void SetGrid(const kv::GridData& grid);
    // The block spanned by the selected cells, in rows and columns of the
    // grid data (heading rows included); empty without a selection.
    kv::GridSelection SelectedBlock() const;
    // The width that shows every column whole, with the frame and a
    // vertical scroll bar.
    int NeededWidth() const;

protected:
    bool viewportEvent(QEvent* e) override;

private:
    // Each column's least width: its heading and its texts (a text that
    // spans columns counts in the last of them).
    std::vector<int> ColumnNeeds() const;
    void FitColumns();
    GridModel* model_;
};

}  // namespace kvui

// "Tween Deck in Hold Setting": the arrangement of the tween deck panels,
// set by type or cell by cell, with the panels' totals.
#pragma once

#include <QDialog>

#include "containers/TweenDeck.h"

class QComboBox;
class QLabel;
class QTableView;

namespace kvui {

class GridModel;

class TdlgTDSet : public QDialog {
    Q_OBJECT
public:
    explicit TdlgTDSet(kv::KvState& state, QWidget* parent = nullptr);

    // A double click on a cell of the grid (grid column and row).
    void CellDoubleClicked(int column, int row);
    // OK: the panels go to the condition; the levels to offer for bale cargo.
    void Ok();
    const kv::TweenDeckLevels& Levels() const { return levels_; }
    const kv::TweenDeckDialog& Logic() const { return dialog_; }

    QComboBox* cboType = nullptr;
    QTableView* grdTD = nullptr;
    GridModel* model = nullptr;
    QLabel *lblWeight = nullptr, *lblLCG = nullptr, *lblVCG = nullptr;

private:
    void Refresh();

    kv::KvState& state_;
    kv::TweenDeckDialog dialog_;
    kv::TweenDeckLevels levels_;
};

}  // namespace kvui

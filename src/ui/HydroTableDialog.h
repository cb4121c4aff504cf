// The hydrostatic table and its curves (TdlgHydroTable): the table of the
// chosen trim, the values read at a draft or displacement by "Calc", and the
// curve of one item. Table units throughout.
#pragma once

#include <QDialog>

#include <vector>

#include "app/forms/HydroTableDialog.h"
#include "model/kvGlobal.h"

class QComboBox;
class QRadioButton;

namespace kvui {

class ChartView;
class GridView;
class NumberEdit;

class TdlgHydroTable : public QDialog {
    Q_OBJECT
public:
    explicit TdlgHydroTable(kv::KvState& state, QWidget* parent = nullptr);
    // "Calc": every item read at the key and the trim.
    void Calc();

private:
    void ShowTable();
    kv::KvState& state_;
    std::vector<kv::HydroDialogValue> results_;
    QComboBox* cboTrim_;
    NumberEdit* edtTrim_;
    QRadioButton* rdoDraft_;
    QRadioButton* rdoDisp_;
    NumberEdit* edtDraft_;
    NumberEdit* edtDisp_;
    QComboBox* cboItem_;
    GridView* grdHydro_;
    ChartView* curve_;
};

}  // namespace kvui

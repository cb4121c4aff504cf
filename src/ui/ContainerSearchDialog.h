// "Container Search": the search criteria; the containers found open in the
// container list.
#pragma once

#include <QDialog>

#include "containers/ContainerSearch.h"
#include "ui/DialogRunner.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kvui {

class TdlgQuery : public QDialog {
    Q_OBJECT
public:
    TdlgQuery(kv::KvState& state, DialogRunner runner, QWidget* parent = nullptr);

    // The criteria as the edits, lists and boxes hold them.
    kv::SearchFilter Filter() const;
    // The search button: no hit shows the message, otherwise the list opens.
    void Search();
    // Containers were discharged from a list, or edits written back.
    bool ContainersChanged() const { return changed_; }

    QComboBox *cboHeight, *cboLength, *cboPOL, *cboPOD, *cboType;
    QLineEdit *edtBayFrom, *edtBayTo, *edtSlotFrom, *edtSlotTo, *edtTierFrom, *edtTierTo;
    QLineEdit *edtContID, *edtWeightFrom, *edtWeightTo;
    QCheckBox *chkEmpty, *chkReefer, *chkOverGauge;
    QLineEdit *edtIMDGClass, *edtUNNO, *edtDgWeightFrom, *edtDgWeightTo;

private:
    kv::KvState& state_;
    DialogRunner runner_;
    bool changed_ = false;
};

}  // namespace kvui

// "Container Code Setting": the voyage's port codes with their colours, and
// the ISO port database to pick codes from.
#pragma once

#include <QDialog>

#include "containers/PortCodes.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kvui {

class TdlgContCode : public QDialog {
    Q_OBJECT
public:
    explicit TdlgContCode(kv::KvState& state, QWidget* parent = nullptr);

    // The buttons as they are pressed.
    void Add();
    void Update();
    void Delete();
    void Ok();
    // A click on row of the ISO database list.
    void PickIso(int row);
    // The colour panel chose a background colour (0xBBGGRR).
    void SetBackColour(int bgr);

    const kv::PortCodeDialog& Logic() const { return dialog_; }

    QListWidget* lstCode = nullptr;
    QLineEdit *edtCode = nullptr, *edtAbbr = nullptr, *edtPort = nullptr, *edtRemark = nullptr;
    QPushButton* pnlColor = nullptr;
    QRadioButton *rdoByCode = nullptr, *rdoByName = nullptr;
    QListWidget* lstIso = nullptr;
    QLineEdit* edtSearch = nullptr;

private:
    void FillCodes();
    void ShowSelected();
    void FillIso();
    void TakeEdits();
    void ShowColour();
    void Focus(kv::PortCodeDialog::Focus f);
    void DeleteFromIsoDb();

    kv::KvState& state_;
    kv::PortCodeDialog dialog_;
    std::vector<int> isoOrder_;
};

}  // namespace kvui

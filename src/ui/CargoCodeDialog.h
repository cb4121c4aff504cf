// "Cargo Code" (TdlgCargoCode): the cargo codes of bale cargo, edited on a
// working copy that OK takes over.
#pragma once

#include <QDialog>

#include "app/forms/CargoCodeDialog.h"
#include "model/kvGlobal.h"
#include "ui/QtMessageSink.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kvui {

class NumberEdit;

class TdlgCargoCode : public QDialog {
    Q_OBJECT
public:
    // The logic outlives the window: it keeps the selection between showings.
    TdlgCargoCode(kv::KvState& state, kv::CargoCodeDialog& logic, QWidget* parent = nullptr);
    // OK: the working list becomes the cargo code list and is written.
    void StoreList();

protected:
    void showEvent(QShowEvent* e) override;

private:
    kv::CargoCodeFields Typed() const;
    void FillList();
    void ShowSelected();
    void PaintPanel();
    void Focus(kv::CodeDialogFocus f);
    kv::MessageSink& Messages();

    kv::KvState& state_;
    kv::CargoCodeDialog& logic_;
    QListWidget* lstCode_;
    QLineEdit* edtCode_;
    QLineEdit* edtName_;
    QPlainTextEdit* memRemark_;
    NumberEdit *edtLength_, *edtWidth_, *edtHeight_, *edtLCG_, *edtTCG_, *edtVCG_;
    QLabel* pnlColor_;
    int32_t color_ = 0, textColor_ = 0;
    QtMessageSink sink_{this};
};

}  // namespace kvui

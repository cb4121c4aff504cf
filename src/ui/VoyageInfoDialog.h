// "Voyage Information" (TdlgVoyageInfo): the seven voyage texts of the
// condition, loaded each time the dialog is shown.
#pragma once

#include <QDialog>

#include "app/forms/VoyageInfoDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace kvui {

class TdlgVoyageInfo : public QDialog {
    Q_OBJECT
public:
    explicit TdlgVoyageInfo(const kv::loaddata_rec& load, QWidget* parent = nullptr);
    // The texts as typed.
    kv::VoyageInfoFields Fields() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    const kv::loaddata_rec& load_;
    QLineEdit *edtVoyageNo_, *edtFrom_, *edtTo_, *edtBy_, *edtDate_, *edtDesc_;
    QPlainTextEdit* memRemarks_;
};

}  // namespace kvui

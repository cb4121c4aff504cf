// "Define Deadweight Constant" (TdlgSetDWC): the named sets of constant
// weights, edited on a working copy that OK takes over.
#pragma once

#include <QDialog>

#include <memory>

#include "app/forms/DwcDialog.h"
#include "model/kvGlobal.h"
#include "ui/QtMessageSink.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kvui {

class GridView;

class TdlgSetDWC : public QDialog {
    Q_OBJECT
public:
    // The logic outlives the window: it keeps the selection between showings.
    TdlgSetDWC(kv::KvState& state, kv::DwcDialog& logic, QWidget* parent = nullptr);
    // OK: the working list becomes the constant set list and is written.
    void StoreList();
    // The grid's pop-up menu: "Copy" puts the selected cells on the
    // clipboard, "Paste" types the clipboard's cells in from the current cell.
    void CopyCells();
    void PasteCells();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FillList();
    void ShowSet();
    void ShowGrid();
    kv::MessageSink& Messages();

    kv::KvState& state_;
    kv::DwcDialog& logic_;
    QListWidget* lstDWC_;
    QLineEdit* edtCode_;
    QPlainTextEdit* memRemark_;
    GridView* grdDWC_;
    QtMessageSink sink_{this};
};

}  // namespace kvui

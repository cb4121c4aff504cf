// The container page's "Container Information" editor beside the bay view:
// the container's edits, the remark, the "RF", "OOG", "BN" and "DG" pages,
// the code list of the focused edit and the "Load" and "Discharge" buttons.
// It shows what the window gives it and reads back what was typed; loading
// and discharging are the window's.
#pragma once

#include <QGroupBox>

#include <string>
#include <vector>

#include "containers/ContainerEditor.h"
#include "containers/ContainerLoading.h"
#include "model/kvGlobal.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kvui {

class ContainerEditorPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ContainerEditorPanel(const kv::KvState& state, QWidget* parent = nullptr);

    // What the edits and the editor's own lists hold.
    kv::ContainerEditor Editor() const;
    // A selected slot: the caption, and the container's data when it has one
    // (otherwise what was typed stays for loading into it).
    void ShowSlot(const kv::SlotDisplay& display);
    // The caption without a slot's position (another condition shown); the
    // fields keep their texts for the next load.
    void NoSlotShown();
    // Another bay was chosen (its kind): the length edit follows it.
    void BayChosen(int bayKind);
    // Puts the focus where a load answered No wants it.
    void Focus(kv::EditorFocus focus);
    // The look-up of the "DG" page took a database entry.
    void TakeDgEntry(const std::string& unNo, const std::string& dgClass);

    // The code list: entering and leaving one of the five tagged edits, and a
    // click on an item (as the edits' focus and the list's click do).
    void EnterEdit(int tag);
    void LeaveEdit(int tag);
    void ClickCode(int row);
    int CodeTag() const { return tag_; }

    // The buttons of the "BN" and "DG" pages ("Add", "Update", "Delete").
    void BundleButton(const std::string& which);
    void DgButton(const std::string& which);

    QLineEdit* edtContID = nullptr;
    QLineEdit* edtWeight = nullptr;
    QLineEdit* edtHeight = nullptr;
    QLineEdit* edtLength = nullptr;
    QLineEdit* edtPOL = nullptr;
    QLineEdit* edtPOD = nullptr;
    QLineEdit* edtType = nullptr;
    QLineEdit* memRemark = nullptr;
    QComboBox* cboftx = nullptr;
    QCheckBox* chkEmpty = nullptr;
    QTabWidget* pcPages = nullptr;
    QCheckBox* chkLiverf = nullptr;
    QLineEdit* edtTemp = nullptr;
    QLineEdit* edtRangeMin = nullptr;
    QLineEdit* edtRangeMax = nullptr;
    QLineEdit* edtOverT = nullptr;
    QLineEdit* edtOverF = nullptr;
    QLineEdit* edtOverA = nullptr;
    QLineEdit* edtOverP = nullptr;
    QLineEdit* edtOverS = nullptr;
    QListWidget* lstbundle = nullptr;
    QLineEdit* edtBNweight = nullptr;
    QLineEdit* edtBNID = nullptr;
    QListWidget* lstDG = nullptr;
    QLineEdit* edtDGWeight = nullptr;
    QLineEdit* edtClass = nullptr;
    QLineEdit* edtUNNO = nullptr;
    QToolButton* btnUNNO = nullptr;
    QLineEdit* edtDGRemark = nullptr;
    QListWidget* lstCode = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnDischarge = nullptr;

signals:
    void LoadClicked();
    void DischargeClicked();
    void LookUpUnNo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFields();
    QWidget* BuildPages();
    QWidget* BuildCodeList();
    QLineEdit* TaggedEdit(int tag) const;
    std::vector<kv::CodeChoice> Choices(int tag) const;
    void ColourEdit(QLineEdit* edit, const kv::CodeChoice* choice);
    void ColourFromChoices(int tag);
    void FillLists();
    void ShowBundle(int row);
    void ShowDgItem(int row);

    const kv::KvState& state_;
    int bayKind_ = 0;
    int tag_ = 0;            // the tagged edit the code list belongs to
    int inEdit_ = 0;         // the tagged edit being edited (0: none)
    int codeIndex_ = -1;     // the code list's last selection
    std::vector<kv::CodeChoice> choices_;
    kv::ContainerEditor lists_;  // the bundle and DG lists being edited
};

}  // namespace kvui

// "IMDG Database": the query of the dangerous goods database of the stowage
// geometry file, the hits, the information of the chosen entry and its class
// label pictures.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <string>
#include <vector>

#include "model/kvGlobal.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kvui {

// One of the 23 pictures: the class labels "1.1" ... "6.2", "7.1", "7.2",
// "7.3", "8", "9" (0 to 21) and the marine pollutant mark (22), drawn as a
// labelled diamond.
QPixmap ImdgPicture(int index, int size = 64);

class TdlgIMDGDB : public QDialog {
    Q_OBJECT
public:
    explicit TdlgIMDGDB(const kv::KvState& state, QWidget* parent = nullptr);

    // The search button.
    void Search();
    // Shows the information of hit row of the result list.
    void ShowHit(int row);
    // OK with a chosen hit: its UN number and primary class.
    std::string ChosenUnNo() const { return chosenUnNo_; }
    std::string ChosenClass() const { return chosenClass_; }

    QLineEdit* edtUNNO = nullptr;
    QLineEdit* edtClass = nullptr;
    QLineEdit* edtPSN = nullptr;
    QLabel* lblResult = nullptr;
    QListWidget* lstResult = nullptr;
    QPlainTextEdit* memInfo = nullptr;
    std::vector<QLabel*> pictures;

private:
    void Ok();
    const kv::KvState& state_;
    std::vector<int> hits_;
    std::string chosenUnNo_, chosenClass_;
};

}  // namespace kvui

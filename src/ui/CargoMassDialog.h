// "Max and Min allowable mass of cargo" (TdlgCgoMass): the hold masses of the
// condition against their limits, one hold or two adjacent holds, with the
// chart of the selected one.
#pragma once

#include <QDialog>

#include "model/kvGlobal.h"

class QButtonGroup;
class QComboBox;
class QLabel;

namespace kvui {

class ChartView;
class GridView;

class TdlgCgoMass : public QDialog {
    Q_OBJECT
public:
    explicit TdlgCgoMass(kv::KvState& state, QWidget* parent = nullptr);
    // The read-out of the chart for the mouse at that pixel of the chart.
    void ShowCursor(const QPoint& pixel);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Rebuild(bool rows);
    kv::KvState& state_;
    QButtonGroup* rgpKind_;
    QComboBox* cboHold_;
    GridView* grid_;
    ChartView* chart_;
    QLabel* pnlCurDraft_;
    QLabel* pnlCurWeight_;
};

}  // namespace kvui

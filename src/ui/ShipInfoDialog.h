// "Vessel's Informations" (TdlgShipInfo): particulars, current results and
// the weight groups, rebuilt each time the dialog is shown. It only shows.
#pragma once

#include <QDialog>

#include "model/kvGlobal.h"

namespace kvui {

class GridView;
class PanelGroup;

class TdlgShipInfo : public QDialog {
    Q_OBJECT
public:
    explicit TdlgShipInfo(const kv::KvState& state, QWidget* parent = nullptr);
    void Rebuild();

protected:
    void showEvent(QShowEvent* e) override;

private:
    const kv::KvState& state_;
    PanelGroup* vessel_;
    PanelGroup* variables_;
    GridView* grid_;
};

}  // namespace kvui

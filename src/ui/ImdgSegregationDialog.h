// "IMDG Segregation": the segregation table of the classes, each mark on its
// colour; 1.2, 1.5 and 1.6 are hidden behind the 1.1 and 1.3 labels.
#pragma once

#include <QDialog>

class QTableView;

namespace kvui {

class GridModel;

class TdlgIMDGSeg : public QDialog {
    Q_OBJECT
public:
    explicit TdlgIMDGSeg(QWidget* parent = nullptr);
    QTableView* Grid() const { return grid_; }

private:
    void Layout();
    QTableView* grid_;
    GridModel* model_;
};

}  // namespace kvui

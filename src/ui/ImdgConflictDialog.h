// "IMDGConflict View": the dangerous goods entries of the condition that
// violate the segregation rules, each with the entries it conflicts with.
#pragma once

#include <QDialog>

#include "containers/Segregation.h"

namespace kvui {

class GridView;

class TdlgIMDGConflict : public QDialog {
    Q_OBJECT
public:
    explicit TdlgIMDGConflict(const std::vector<kv::ImdgConflict>& conflicts, QWidget* parent = nullptr);
    GridView* Grid() const { return grid_; }

private:
    GridView* grid_;
};

}  // namespace kvui

// "Container List": the containers found by the search with their counts;
// some cells can be edited and written back, and the whole list discharged.
#pragma once

#include <QDialog>

#include "containers/ContainerSearch.h"

class QPushButton;

namespace kvui {

class GridView;

class TdlgContList : public QDialog {
    Q_OBJECT
public:
    TdlgContList(kv::KvState& state, const std::vector<kv::SearchHit>& hits, QWidget* parent = nullptr);

    // "Discharge" and OK as their buttons do.
    void Discharge();
    void Ok();

    // Containers left the condition, or edited cells were written back.
    bool Discharged() const { return discharged_; }
    bool WrittenBack() const { return writtenBack_; }
    const kv::ContainerListDialog& List() const { return list_; }
    GridView* CountGrid() const { return count_; }
    GridView* ListGrid() const { return grid_; }

private:
    void Refresh();
    bool EditCell(int row, int col, const std::string& text);

    kv::KvState& state_;
    kv::ContainerListDialog list_;
    GridView* count_;
    GridView* grid_;
    bool discharged_ = false;
    bool writtenBack_ = false;
};

}  // namespace kvui

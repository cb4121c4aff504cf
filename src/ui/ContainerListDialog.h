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
    // A heading click: sorts by the column, a second click on the same
    // column the other way; Esc (or ResetSorting) shows the list's order.
    void SortByColumn(int column);
    void ResetSorting();
    int SortColumn() const { return sortColumn_; }
    GridView* CountGrid() const { return count_; }
    GridView* ListGrid() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Refresh();
    void ShowList();
    bool EditCell(int row, int col, const std::string& text);

    kv::KvState& state_;
    kv::ContainerListDialog list_;
    GridView* count_;
    GridView* grid_;
    std::vector<int> order_;  // list rows in the order shown; empty: the list's
    int sortColumn_ = -1;
    bool ascending_ = true;
    bool discharged_ = false;
    bool writtenBack_ = false;
};

}  // namespace kvui

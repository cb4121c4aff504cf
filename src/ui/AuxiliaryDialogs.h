// "Propeller Immersion", "Air Draft" and "Visibility Information": the
// results of the last calculation beside the drafts; none of them calculates.
#pragma once

#include <QDialog>

#include "model/kvGlobal.h"

namespace kvui {

class NumberEdit;
class PanelGroup;

class TdlgPropImm : public QDialog {
    Q_OBJECT
public:
    explicit TdlgPropImm(const kv::KvState& state, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    const kv::KvState& state_;
    PanelGroup* panels_;
};

// The two inputs (distance from AP, height above BL, displayed length unit)
// are kept by the caller for as long as the program runs.
class TdlgAirDraft : public QDialog {
    Q_OBJECT
public:
    TdlgAirDraft(const kv::KvState& state, kv::Extended& distX, kv::Extended& heightY, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Refresh();
    const kv::KvState& state_;
    kv::Extended& distX_;
    kv::Extended& heightY_;
    PanelGroup* panels_;
    NumberEdit* edtDistX_;
    NumberEdit* edtHeightY_;
};

class TdlgVisibility : public QDialog {
    Q_OBJECT
public:
    explicit TdlgVisibility(const kv::KvState& state, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    const kv::KvState& state_;
    PanelGroup* panels_;
};

}  // namespace kvui

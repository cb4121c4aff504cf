// One chart view for every chart of the window: draws a chart's view data
// (curves, allowable lines, legend, ticks, marks) with QPainter, scaled to
// the widget, one value axis per panel.
#pragma once

#include <QWidget>

#include "model/ViewData.h"

namespace kvui {

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(const QString& name, QWidget* parent = nullptr);
    void SetChart(const kv::ChartData& chart);
    const kv::ChartData& Chart() const { return chart_; }
    // Shown instead of a chart when there is nothing to draw.
    void SetEmptyText(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    kv::ChartData chart_;
    QString emptyText_;
};

}  // namespace kvui

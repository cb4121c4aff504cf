// One chart view for every chart of the window: draws a chart's view data
// (curves, allowable lines, legend, ticks, marks) with QPainter, scaled to
// the widget, one value axis per panel.
#pragma once

#include <QWidget>

#include <vector>

#include "app/window/ChartMapping.h"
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
    // The plot area of each panel as last drawn (top panel first; none
    // before the first painting or without a chart).
    const std::vector<kv::ChartPlotArea>& Plots() const { return plots_; }

signals:
    // The mouse moved over the view (pixel in the view).
    void CursorMoved(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    kv::ChartData chart_;
    std::vector<kv::ChartPlotArea> plots_;
    QString emptyText_;
};

}  // namespace kvui

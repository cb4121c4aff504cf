/*
 * Draws a chart's curves, dashed limit lines, marks, titles and legend into the widget, scaled to
 * its current size. SetChart and SetEmptyText store what to draw and schedule a repaint.
 * paintEvent then lays out, from the top down, an optional title, a wrapped legend, one or more
 * stacked panels that share one x range but each have their own y range, and an x axis of tick
 * texts or plain numbers. Every paint rebuilds plots_, the pixel box and value ranges of each
 * panel, so callers can map a mouse pixel back to values. mouseMoveEvent only reports the pixel
 * through CursorMoved.
 */
#include "ui/ChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/window/ChartMapping.h"
#include "numerics/Formats.h"
#include "ui/QtColors.h"

namespace kvui {

namespace {

// Default colours for curves that carry no colour of their own, taken in turn by the curve's index
// modulo 6.
const QColor kCurveColors[] = {QColor(0, 0, 160), QColor(0, 128, 0), QColor(160, 0, 160), QColor(0, 128, 128),
                               QColor(128, 64, 0), QColor(0, 0, 0)};

// A step of 1, 2 or 5 times a power of ten giving about `count` intervals.
double NiceStep(double span, int count) {
    // A zero, negative or NaN span gives 1, because the negated comparison is also true for NaN.
    if (!(span > 0)) return 1;
    const double raw = span / std::max(1, count);
    // p is the power of ten at or below raw. For example, span 37 with count 4 gives raw 9.25 and
    // p 1, so the step is 10; with count 8, raw is 4.625 and the step is 5.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

QString Number(double v, double step) {
    // Decimals follow the step: a step of 1 or more shows none, 0.2 shows one (ceil 0.70), 0.05
    // shows two (ceil 1.30), and never more than 6.
    const int decimals = step >= 1 ? 0 : std::min(6, int(std::ceil(-std::log10(step))));
    // The pattern is "0", or "0." followed by one zero per decimal, e.g. "0.00" for two.
    return QString::fromStdString(kv::FormatFloat(decimals == 0 ? "0" : "0." + std::string(size_t(decimals), '0'), v));
}

}  // namespace

// Autofill with a white Window colour gives the plot a white ground. Mouse tracking makes
// mouseMoveEvent, and so CursorMoved, fire without a pressed button.
ChartView::ChartView(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ChartView::SetChart(const kv::ChartData& chart) {
    // The repaint that follows rebuilds plots_; until it runs, Plots() still describes the
    // previous chart.
    chart_ = chart;
    update();
}

void ChartView::SetEmptyText(const QString& text) {
    emptyText_ = text;
    update();
}

void ChartView::mouseMoveEvent(QMouseEvent* e) {
    // The position is in widget coordinates, rounded to whole pixels.
    emit CursorMoved(e->position().toPoint());
    QWidget::mouseMoveEvent(e);
}

void ChartView::paintEvent(QPaintEvent*) {
    // Cleared first, so every early return below leaves Plots() empty rather than stale.
    plots_.clear();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int lineH = fm.height();

    bool any = false;
    // Only points on curves count: a chart with limits or marks but no curve points shows the
    // empty text.
    for (const auto& s : chart_.Curves) any |= !s.Points.empty();
    if (!any) {
        p.setPen(Qt::darkGray);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
        return;
    }

    // The title (the first caption of a one-panel chart) and the legend lines.
    int top = 4;
    // A single caption is a title only when there are no panel titles; with panel titles, the last
    // caption names the x axis instead.
    if (chart_.PanelTitles.empty() && !chart_.Captions.empty()) {
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(Qt::black);
        p.drawText(QRect(0, top, width(), lineH), Qt::AlignHCenter, QString::fromStdString(chart_.Captions.front()));
        p.setFont(font());
        top += lineH + 2;
    }
    if (!chart_.Legend.empty()) {
        // The legend items in one line where they fit, else in as many lines
        // as they need, never cut at an edge.
        const QFontMetrics fm(font());
        const QString gap = QStringLiteral("     ");
        QStringList lines;
        for (const auto& l : chart_.Legend) {
            const QString item = QString::fromStdString(l);
            // Greedy packing: an item joins the current line if the line still fits within the
            // width minus 8 px on each side. Otherwise it starts a new line, even when it is wider
            // than that on its own.
            if (!lines.isEmpty() && fm.horizontalAdvance(lines.back() + gap + item) <= width() - 16)
                lines.back() += gap + item;
            else
                lines << item;
        }
        p.setPen(Qt::black);
        for (const QString& line : lines) {
            p.drawText(QRect(8, top, width() - 16, lineH), Qt::AlignHCenter, line);
            top += lineH;
        }
        top += 2;
    }

    const int panels = kv::ChartPanelCount(chart_);
    kv::AxisRange xr;
    // Without an x range only the title and legend are drawn, and plots_ stays empty.
    if (!kv::ChartXRange(chart_, xr)) return;

    // The left margin holds a value label as wide as "-0000000", plus 8 px.
    const int left = fm.horizontalAdvance(QStringLiteral("-0000000")) + 8;
    const int right = 12;
    // Below the panels there is one text line for the axis numbers, or two when there are ticks
    // (tick texts plus a caption line).
    const int bottom = height() - (chart_.Ticks.empty() ? lineH + 6 : 2 * lineH + 8);
    const int gap = 6;
    // The free height, less the gaps, is split evenly, with at least 20 px per panel. For example,
    // top 40, bottom 400, 3 panels and a gap of 6 give (360 - 12) / 3 = 116.
    const int panelH = std::max(20, (bottom - top - gap * (panels - 1)) / panels);
    const double plotW = std::max(20, width() - left - right);
    auto X = [&](double x) { return left + (x - xr.Lo) / (xr.Hi - xr.Lo) * plotW; };

    for (int k = 0; k < panels; ++k) {
        const kv::AxisRange yr = kv::ChartYRange(chart_, k);
        const int pTop = top + k * (panelH + gap);
        const QRectF box(left, pTop, plotW, panelH);
        // Pushed before drawing, so the Y lambda, which reads plots_.back(), maps with this
        // panel's box and range.
        plots_.push_back({double(left), double(pTop), plotW, double(panelH), xr, yr});
        auto Y = [&](double v) { return plots_.back().PixelY(v); };

        // Grid lines and value labels.
        const double step = NiceStep(yr.Hi - yr.Lo, std::max(2, panelH / (lineH * 2)));
        p.setPen(QPen(QColor(225, 225, 225), 1));
        // The loop starts at the first multiple of step at or above Lo. The 1e-9 tolerance keeps
        // the top value despite summed rounding. For example, Lo -3, Hi 17 and step 5 give lines
        // at 0, 5, 10 and 15.
        for (double v = std::ceil(yr.Lo / step) * step; v <= yr.Hi + step * 1e-9; v += step) {
            const double yy = Y(v);
            // The pen is reset on every pass because the label drawn below switches it to black.
            p.setPen(QPen(QColor(225, 225, 225), 1));
            p.drawLine(QPointF(left, yy), QPointF(left + plotW, yy));
            p.setPen(Qt::black);
            // A label at the top or bottom edge moved inside the widget.
            const double ty = std::clamp(yy - lineH / 2.0, 0.0, double(height() - lineH));
            p.drawText(QRectF(0, ty, left - 4, lineH), Qt::AlignRight | Qt::AlignVCenter,
                       Number(std::abs(v) < step * 1e-9 ? 0.0 : v, step));
        }
        for (const auto& t : chart_.Ticks) {
            const double xx = X(double(t.first));
            p.setPen(QPen(QColor(235, 235, 235), 1));
            p.drawLine(QPointF(xx, pTop), QPointF(xx, pTop + panelH));
        }
        // A zero line is drawn only when the range spans zero.
        if (yr.Lo < 0 && yr.Hi > 0) {
            p.setPen(QPen(Qt::gray, 1));
            p.drawLine(QPointF(left, Y(0)), QPointF(left + plotW, Y(0)));
        }
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);

        // The clip keeps curves and marks within the box plus 1 px. restore() removes it before
        // the panel title is drawn.
        p.save();
        p.setClipRect(box.adjusted(-1, -1, 1, 1));
        // The legend at the panel's top right, under the panel's title where
        // the plot is too narrow for both on one line.
        int legendRow = 0;
        if (k < int(chart_.PanelTitles.size())) {
            QFont bold = font();
            bold.setBold(true);
            const int titleRight =
                left + 6 + QFontMetrics(bold).horizontalAdvance(QString::fromStdString(chart_.PanelTitles[size_t(k)]));
            // The legend moves down one row when the title's right end comes within 4 px of the
            // legend column, which starts 160 px left of the plot's right edge.
            if (titleRight + 4 > left + plotW - 160) legendRow = 1;
        }
        auto drawSeries = [&](const kv::ChartSeries& s, QPen pen) {
            // The series' panel number is clamped into range, so an out-of-range number draws on
            // the first or last panel.
            if (std::clamp(s.Panel, 0, panels - 1) != k || s.Points.empty()) return;
            QPainterPath path;
            bool started = false;
            for (const auto& pt : s.Points) {
                // A non-finite point breaks the line: the next finite point starts a new subpath
                // with moveTo, which leaves a gap.
                if (!std::isfinite(pt.X) || !std::isfinite(pt.Y)) {
                    started = false;
                    continue;
                }
                const QPointF q(X(pt.X), Y(pt.Y));
                if (started) path.lineTo(q);
                else path.moveTo(q);
                started = true;
            }
            p.setPen(pen);
            p.drawPath(path);
            // Each labelled series on this panel adds a legend row: an 18 px sample in the series'
            // own pen, then its label 22 px in. Rows stack downwards.
            if (!s.Label.empty()) {
                const QRectF r(left + plotW - 160, pTop + 3 + legendRow * lineH, 155, lineH);
                // On a lightened ground: the text stands out, the curves under it still show.
                const QFontMetrics fm(font());
                p.fillRect(QRectF(r.left() - 2, r.top(), 22 + fm.horizontalAdvance(QString::fromStdString(s.Label)) + 4, r.height()),
                           QColor(255, 255, 255, 130));
                p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.left() + 18, r.center().y()));
                p.drawText(r.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(s.Label));
                ++legendRow;
            }
        };
        // ci counts every curve, including those on other panels and those without points, so a
        // curve keeps the same default colour in every panel.
        int ci = 0;
        for (const auto& s : chart_.Curves) {
            const QColor own = s.Color == kv::NoColor ? kCurveColors[ci % 6] : FromBgr(s.Color);
            ++ci;
            drawSeries(s, QPen(own, 2));
        }
        for (const auto& s : chart_.Limits)
            drawSeries(s, QPen(s.Color == kv::NoColor ? QColor(Qt::red) : FromBgr(s.Color), 1.5, Qt::DashLine));
        // Marks are placed only in the first panel, using that panel's y range.
        if (k == 0)
            for (const auto& m : chart_.Marks) {
                const QPointF q(X(m.At.X), Y(m.At.Y));
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(Qt::red);
                p.drawEllipse(q, 3.5, 3.5);
                p.drawText(q + QPointF(6, -4), QString::fromStdString(m.Label));
                p.setBrush(Qt::NoBrush);
            }
        p.restore();

        // Panel titles are drawn after restore(), outside the clip, in bold over the left half of
        // the plot.
        if (k < int(chart_.PanelTitles.size())) {
            QFont bold = font();
            bold.setBold(true);
            p.setFont(bold);
            p.setPen(Qt::black);
            p.drawText(QRectF(left + 6, pTop + 2, plotW / 2, lineH), Qt::AlignLeft,
                       QString::fromStdString(chart_.PanelTitles[size_t(k)]));
            p.setFont(font());
        }
    }

    // The x axis: the chart's ticks where they do not overlap, else numbers.
    const int axisY = top + panels * panelH + (panels - 1) * gap + 2;
    p.setPen(Qt::black);
    // Every label inside the widget: one at either end is moved inward.
    auto drawLabels = [&](const std::vector<std::pair<double, QString>>& labels) {
        std::vector<double> centres, widths;
        for (const auto& [x, text] : labels) {
            centres.push_back(x);
            widths.push_back(fm.horizontalAdvance(text));
        }
        // PlaceAxisLabels returns a left x for each label from its centre, its width and the
        // widget width; a negative value drops that label.
        const std::vector<double> at = kv::PlaceAxisLabels(centres, widths, width());
        for (size_t i = 0; i < labels.size(); ++i)
            if (at[i] >= 0) p.drawText(QRectF(at[i], axisY, widths[i], lineH), Qt::AlignCenter, labels[i].second);
    };
    std::vector<std::pair<double, QString>> labels;
    if (!chart_.Ticks.empty()) {
        // With ticks, each tick's text sits at its x value.
        for (const auto& t : chart_.Ticks) labels.push_back({X(double(t.first)), QString::fromStdString(t.second)});
        drawLabels(labels);
        // A chart of panels names its x axis in its last caption.
        if (!chart_.PanelTitles.empty() && chart_.Captions.size() > 1)
            p.drawText(QRectF(left, axisY + lineH, plotW, lineH), Qt::AlignHCenter,
                       QString::fromStdString(chart_.Captions.back()));
    } else {
        // Without ticks, plain numbers are used, about one interval per 80 px of plot; for
        // example, a 400 px plot asks for 5.
        const double step = NiceStep(xr.Hi - xr.Lo, std::max(2, int(plotW / 80)));
        for (double v = std::ceil(xr.Lo / step) * step; v <= xr.Hi + step * 1e-9; v += step)
            labels.push_back({X(v), Number(v, step)});
        drawLabels(labels);
    }
}

}  // namespace kvui

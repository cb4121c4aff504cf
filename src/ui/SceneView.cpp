/*
 * Paints view scenes and turns a widget's mouse and key input into handler calls. PaintScene walks
 * the scene's items in order, drawing polygons (axis-aligned rectangles as fast pixel fills),
 * polylines, pictures and texts, skipping the items OverdrawnItems flags unless everyItem is set.
 * SceneView asks its builder for a scene of its present size on every paint; presses, moves,
 * releases, rubber-band drags and keys go to the handlers its owner set, and each handler left
 * unset is simply skipped.
 */
#include "ui/SceneView.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

#include "ui/QtColors.h"

namespace kvui {

namespace {

QPolygonF PolygonOf(const std::vector<kv::TPoint2D>& pts) {
    QPolygonF poly;
    poly.reserve(qsizetype(pts.size()));
    for (const kv::TPoint2D& p : pts) poly << QPointF(p.X, p.Y);
    return poly;
}

// A polygon that is an axis-aligned rectangle (four corners, as the scene's
// Rect gives them) as the whole pixels a polygon fill covers: those whose
// centres lie inside. Filling that rectangle gives the same pixels as
// filling the polygon, much faster.
bool PixelRect(const std::vector<kv::TPoint2D>& pts, QRect& r) {
    if (pts.size() != 4) return false;
    // Across means the first edge is horizontal and the second vertical, down the other way round;
    // either order of the four corners is accepted.
    const bool across = pts[0].Y == pts[1].Y && pts[1].X == pts[2].X && pts[2].Y == pts[3].Y && pts[3].X == pts[0].X;
    const bool down = pts[0].X == pts[1].X && pts[1].Y == pts[2].Y && pts[2].X == pts[3].X && pts[3].Y == pts[0].Y;
    if (!across && !down) return false;
    // Corners 0 and 2 are opposite in both orders, so they alone give the bounds.
    const double x0 = std::min(pts[0].X, pts[2].X), x1 = std::max(pts[0].X, pts[2].X);
    const double y0 = std::min(pts[0].Y, pts[2].Y), y1 = std::max(pts[0].Y, pts[2].Y);
    // Non-finite or very large coordinates fall back to the polygon fill, which keeps the
    // conversions to int below in range.
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return false;
    if (std::fabs(x0) > 1e6 || std::fabs(x1) > 1e6 || std::fabs(y0) > 1e6 || std::fabs(y1) > 1e6) return false;
    // ceil(v - 0.5) is the first pixel whose centre lies at or beyond v: x from 2.3 to 5.7 gives
    // left 2 and right 6, so pixels 2 to 5 with centres 2.5 to 5.5, all inside.
    const int left = int(std::ceil(x0 - 0.5)), right = int(std::ceil(x1 - 0.5));
    const int top = int(std::ceil(y0 - 0.5)), bottom = int(std::ceil(y1 - 0.5));
    r = QRect(left, top, right - left, bottom - top);
    return true;
}

QFont FontOf(const kv::ViewScene& sc, const kv::SceneItem& it) {
    // An item with a pixel height uses Arial at that size and ignores the scene font's bold and
    // italic; other items use the scene font at its point size; both sizes are at least 1, and the
    // item's own Bold always applies.
    QFont f(QString::fromStdString(it.PixelHeight > 0 ? std::string("Arial") : sc.Font.Name));
    if (it.PixelHeight > 0) f.setPixelSize(std::max(1, int(std::lround(it.PixelHeight))));
    else f.setPointSize(std::max(1, sc.Font.PointSize));
    f.setBold(it.Bold || (it.PixelHeight <= 0 && sc.Font.Bold));
    f.setItalic(it.PixelHeight <= 0 && sc.Font.Italic);
    return f;
}

}  // namespace

void PaintScene(QPainter& p, const kv::ViewScene& sc, bool everyItem) {
    p.save();
    // Clipping keeps every item inside the scene's width and height.
    p.setClipRect(0, 0, sc.Width, sc.Height);
    p.fillRect(0, 0, sc.Width, sc.Height, FromBgr(sc.Background));
    double lastRight = 0;  // where a continued text goes on
    // Texts mostly share their font: it is made again only when it changes.
    double fontHeight = -1;
    bool fontBold = false;
    QFont font;
    QFontMetricsF fm(font);
    // One hidden flag per item; with everyItem all flags are zero.
    std::vector<char> hidden = everyItem ? std::vector<char>(sc.Items.size(), 0) : kv::OverdrawnItems(sc);
    for (size_t i = 0; i < sc.Items.size(); ++i) {
        if (hidden[i]) continue;
        const kv::SceneItem& it = sc.Items[i];
        switch (it.Kind) {
            case kv::SceneKind::Polygon: {
                const QPolygonF poly = PolygonOf(it.Points);
                QRect pixels;
                // A rectangle is filled with fillRect; an empty pixel rectangle, one covering no
                // pixel centre, fills nothing at all.
                if (it.Fill != kv::NoColor && PixelRect(it.Points, pixels)) {
                    if (!pixels.isEmpty()) {
                        if (it.Hatched) p.fillRect(pixels, QBrush(FromBgr(it.Fill), Qt::BDiagPattern));
                        else p.fillRect(pixels, FromBgr(it.Fill));
                    }
                } else if (it.Fill != kv::NoColor) {
                    if (it.Hatched) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(QBrush(FromBgr(it.Fill), Qt::BDiagPattern));
                    } else {
                        p.setPen(Qt::NoPen);
                        p.setBrush(FromBgr(it.Fill));
                    }
                    p.drawPolygon(poly);
                }
                // The outline comes after the fill, with mitred corners, and with the brush
                // cleared so the polygon is not filled a second time.
                if (it.Pen != kv::NoColor) {
                    QPen pen(FromBgr(it.Pen), it.PenWidth);
                    pen.setJoinStyle(Qt::MiterJoin);
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawPolygon(poly);
                }
                break;
            }
            case kv::SceneKind::Polyline: {
                QPen pen(FromBgr(it.Pen), it.PenWidth);
                if (it.Dotted) pen.setStyle(Qt::DotLine);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(PolygonOf(it.Points));
                break;
            }
            case kv::SceneKind::Picture: {
                // The picture is loaded from its file on each paint into the box of its first two
                // points; a file that does not load draws nothing.
                const QImage img(QString::fromStdString(it.File));
                const QRectF box(QPointF(it.Points[0].X, it.Points[0].Y), QPointF(it.Points[1].X, it.Points[1].Y));
                if (!img.isNull()) p.drawImage(box, img);
                break;
            }
            case kv::SceneKind::Text: {
                if (it.Text.empty()) break;
                // The font is made again only when the pixel height or bold differs from those of
                // the text it was last made for.
                if (it.PixelHeight != fontHeight || it.Bold != fontBold) {
                    fontHeight = it.PixelHeight;
                    fontBold = it.Bold;
                    font = FontOf(sc, it);
                    fm = QFontMetricsF(font);
                    p.setFont(font);
                }
                const QString text = QString::fromStdString(it.Text);
                // The width is measured only where it places this text or
                // the next one (measuring shapes the text a second time).
                const bool nextContinues = i + 1 < sc.Items.size() && sc.Items[i + 1].Continues;
                const bool measured = it.HAlign != kv::TextHAlign::Left || nextContinues;
                const double w = measured ? fm.horizontalAdvance(text) : 0, h = fm.height();
                double x = it.Points[0].X, y = it.Points[0].Y + it.Line * h;
                // A continued text starts at lastRight, which is right because nextContinues made
                // the previous text measure its width.
                if (it.Continues) x = lastRight;
                else if (it.HAlign == kv::TextHAlign::Center) x -= w / 2;
                else if (it.HAlign == kv::TextHAlign::Right) x -= w;
                if (it.VAlign == kv::TextVAlign::Middle) y -= h / 2;
                else if (it.VAlign == kv::TextVAlign::Bottom) y -= h;
                p.setPen(FromBgr(it.TextColor));
                // drawText places the baseline, so the ascent is added to put the text's top at y.
                p.drawText(QPointF(x, y + fm.ascent()), text);
                lastRight = x + w;
                break;
            }
        }
    }
    p.restore();
}

SceneView::SceneView(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMinimumSize(120, 80);
    // Opaque painting is allowed because PaintScene fills the whole scene with its background;
    // mouse tracking sends moves without a held button to the move handler, and strong focus lets
    // keys reach the key handler.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

kv::ViewScene SceneView::Scene() const {
    // Without a builder the scene is empty at the widget's size, so only its background is
    // painted.
    if (!builder_) {
        kv::ViewScene sc;
        sc.Width = width();
        sc.Height = height();
        return sc;
    }
    return builder_(width(), height());
}

void SceneView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintScene(p, Scene());
}

void SceneView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // The press handler runs first; a band starts only when a band test is set and accepts the
    // press point, and the rubber band is made once and reused.
    if (press_) press_({pos, shift});
    banding_ = wantsBand_ && wantsBand_(pos);
    bandStart_ = pos;
    if (banding_) {
        if (!rubber_) rubber_ = new QRubberBand(QRubberBand::Rectangle, this);
        rubber_->setGeometry(QRect(pos, QSize()));
        rubber_->show();
    }
}

void SceneView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (banding_ && rubber_) rubber_->setGeometry(QRect(bandStart_, pos).normalized());
    if (move_) move_({pos, bool(e->modifiers() & Qt::ShiftModifier)});
}

void SceneView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (banding_) {
        if (rubber_) rubber_->hide();
        banding_ = false;
        // The band is given only when the release lies more than 2 pixels (Manhattan) from the
        // start, so a plain click is no band; the release handler runs either way.
        if (band_ && (pos - bandStart_).manhattanLength() > 2) band_(bandStart_, pos, shift);
    }
    if (release_) release_({pos, shift});
}

void SceneView::keyPressEvent(QKeyEvent* e) {
    // A key handler returning true consumes the key; otherwise the widget's default key handling
    // runs.
    if (key_ && key_(e->key(), e->modifiers() & Qt::ShiftModifier)) return;
    QWidget::keyPressEvent(e);
}

}  // namespace kvui

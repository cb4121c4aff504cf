// One painter for every ship drawing: a widget that asks its builder for the
// scene of its present size on each repaint and paints it (polygons, hatched
// fills, lines, pictures, texts). Mouse and key events are forwarded to
// handlers set by the window; the widget itself keeps nothing drawn.
#pragma once

#include <QWidget>

#include <functional>

#include "app/window/ViewScene.h"

class QPainter;
class QRubberBand;

namespace kvui {

// Paints a scene with its top left corner at the painter's origin. Polygons
// that later ones paint over are left out unless everyItem is set (the same
// picture either way; everyItem is there to show that).
void PaintScene(QPainter& p, const kv::ViewScene& scene, bool everyItem = false);

class SceneView : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<kv::ViewScene(int width, int height)>;
    struct MouseEvent {
        QPoint Pos;
        bool Shift = false;
    };
    using MouseHandler = std::function<void(const MouseEvent&)>;
    using BandHandler = std::function<void(const QPoint& from, const QPoint& to, bool shift)>;
    using KeyHandler = std::function<bool(int key, bool shift)>;

    explicit SceneView(const QString& name, QWidget* parent = nullptr);
    void SetBuilder(Builder b) {
        builder_ = std::move(b);
        update();
    }
    // The scene for the present size (what the next repaint draws).
    kv::ViewScene Scene() const;

    // A press; a band is drawn while the mouse moves with the button held
    // when `band` returns true for the press point, and given on release.
    void OnPress(MouseHandler h) { press_ = std::move(h); }
    void OnMove(MouseHandler h) { move_ = std::move(h); }
    void OnRelease(MouseHandler h) { release_ = std::move(h); }
    void OnBand(std::function<bool(const QPoint&)> wants, BandHandler h) {
        wantsBand_ = std::move(wants);
        band_ = std::move(h);
    }
    void OnKey(KeyHandler h) { key_ = std::move(h); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Builder builder_;
    MouseHandler press_, move_, release_;
    std::function<bool(const QPoint&)> wantsBand_;
    BandHandler band_;
    KeyHandler key_;
    QRubberBand* rubber_ = nullptr;
    QPoint bandStart_;
    bool banding_ = false;
};

}  // namespace kvui

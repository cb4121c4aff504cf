#include "app/window/ViewScene.h"

#include <utility>

namespace kv {

SceneItem& ViewScene::Polygon(std::vector<TPoint2D> points, int32_t fill, int32_t pen) {
    SceneItem& it = Items.emplace_back();
    it.Kind = SceneKind::Polygon;
    it.Points = std::move(points);
    it.Fill = fill;
    it.Pen = pen;
    return it;
}

SceneItem& ViewScene::Rect(double left, double top, double right, double bottom, int32_t fill, int32_t pen) {
    return Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, fill, pen);
}

SceneItem& ViewScene::Line(std::vector<TPoint2D> points, int32_t pen, int width) {
    SceneItem& it = Items.emplace_back();
    it.Kind = SceneKind::Polyline;
    it.Points = std::move(points);
    it.Pen = pen;
    it.PenWidth = width;
    return it;
}

SceneItem& ViewScene::Text(double x, double y, std::string text, int32_t color, TextHAlign h, TextVAlign v) {
    SceneItem& it = Items.emplace_back();
    it.Kind = SceneKind::Text;
    it.Points = {{x, y}};
    it.Text = std::move(text);
    it.TextColor = color;
    it.HAlign = h;
    it.VAlign = v;
    return it;
}

SceneItem& ViewScene::Picture(double left, double top, double right, double bottom, std::string file) {
    SceneItem& it = Items.emplace_back();
    it.Kind = SceneKind::Picture;
    it.Points = {{left, top}, {right, bottom}};
    it.File = std::move(file);
    return it;
}

std::vector<std::string> ViewScene::Texts() const {
    std::vector<std::string> out;
    for (const SceneItem& it : Items)
        if (it.Kind == SceneKind::Text) out.push_back(it.Text);
    return out;
}

}  // namespace kv

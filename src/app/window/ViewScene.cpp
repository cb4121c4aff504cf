/*
 * Builds a scene item by item and finds the polygons that later ones paint over. Each builder
 * appends one item to Items and returns a reference to it for further settings; that reference
 * holds only until the next item is appended, since the vector may then move its items. Texts
 * reads the items back in painting order. OverdrawnItems walks them from last to first, so that a
 * map keyed by corners and pen width holds, at each polygon, only what is painted after it.
 */
#include "app/window/ViewScene.h"

#include <unordered_map>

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
    // The corners go top left, top right, bottom right, bottom left: Rect(0, 0, 10, 5, ...) gives
    // (0,0), (10,0), (10,5), (0,5).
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

std::vector<char> OverdrawnItems(const ViewScene& scene) {
    // What the polygons painted later on the same corners and pen width
    // cover, keyed by those.
    struct Cover {
        bool solidWithPen = false;  // solid fill and an outline: covers anything
        bool solid = false;         // solid fill: covers a polygon without outline
        std::vector<const SceneItem*> drawings;  // the distinct drawings seen
    };
    auto keyOf = [](const SceneItem& it) {
        // The key is the raw bytes of the points, so corners must match bit for bit: 0.0 and -0.0,
        // or 10.0 and 10.0000001, give different keys.
        std::string key(reinterpret_cast<const char*>(it.Points.data()), it.Points.size() * sizeof(TPoint2D));
        key.append(reinterpret_cast<const char*>(&it.PenWidth), sizeof(it.PenWidth));
        return key;
    };
    auto sameDrawing = [](const SceneItem& a, const SceneItem& b) {
        return a.Fill == b.Fill && a.Pen == b.Pen && a.Hatched == b.Hatched;
    };
    std::vector<char> hidden(scene.Items.size(), 0);
    std::unordered_map<std::string, Cover> later;
    for (size_t i = scene.Items.size(); i-- > 0;) {
        const SceneItem& it = scene.Items[i];
        if (it.Kind != SceneKind::Polygon || it.Points.empty()) continue;
        Cover& c = later[keyOf(it)];
        // A solid fill without an outline of its own hides only polygons without a pen. For
        // example, of two equal containers that are both solid with a black pen, the earlier one
        // is hidden.
        bool covered = c.solidWithPen || (it.Pen == NoColor && c.solid);
        for (size_t k = 0; !covered && k < c.drawings.size(); ++k) covered = sameDrawing(*c.drawings[k], it);
        if (covered) {
            // A hidden polygon adds nothing to the cover, because the later polygon that hides it
            // is already counted there.
            hidden[i] = 1;
            continue;
        }
        const bool solid = it.Fill != NoColor && !it.Hatched;
        c.solid = c.solid || solid;
        c.solidWithPen = c.solidWithPen || (solid && it.Pen != NoColor);
        c.drawings.push_back(&it);
    }
    return hidden;
}

}  // namespace kv

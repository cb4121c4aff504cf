// A drawing as plain data: filled or outlined polygons, lines, pictures and
// texts in pixels of a drawing of a known size, in painting order. The ship
// views and the bay view are built into scenes by the application layer; the
// desktop program only paints them, so what a view shows is tested without a
// display and a repaint never changes the condition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ViewData.h"
#include "numerics/GeoTypes.h"

namespace kv {

enum class SceneKind { Polygon, Polyline, Picture, Text };
enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct SceneItem {
    SceneKind Kind = SceneKind::Polygon;
    std::vector<TPoint2D> Points;  // pixels; a picture's two corners
    int32_t Fill = NoColor;        // polygons (0xBBGGRR); NoColor: not filled
    int32_t Pen = NoColor;         // outline or line colour; NoColor: no outline
    int PenWidth = 1;
    bool Hatched = false;  // filled with diagonal lines in Fill instead of solid
    bool Dotted = false;
    // Texts: the anchor point is Points[0]; Line moves the text by whole
    // line heights of its font (down for positive, up for negative).
    std::string Text;
    int32_t TextColor = 0;
    TextHAlign HAlign = TextHAlign::Left;
    TextVAlign VAlign = TextVAlign::Top;
    int Line = 0;
    double PixelHeight = 0;  // 0: the scene's font
    bool Bold = false;
    // Texts that continue on the same line after the previous text item
    // (the coloured tags of a status line).
    bool Continues = false;
    std::string File;  // pictures: the image file stretched over the box
};

struct SceneFont {
    std::string Name = "Arial";
    int PointSize = 9;
    bool Bold = false, Italic = false;
    int32_t Color = 0;
};

struct ViewScene {
    int Width = 0, Height = 0;
    int32_t Background = 0xFFFFFF;
    SceneFont Font;
    std::vector<SceneItem> Items;

    // Builders: each appends one item and returns it for further settings.
    SceneItem& Polygon(std::vector<TPoint2D> points, int32_t fill, int32_t pen = NoColor);
    SceneItem& Rect(double left, double top, double right, double bottom, int32_t fill, int32_t pen = NoColor);
    SceneItem& Line(std::vector<TPoint2D> points, int32_t pen, int width = 1);
    SceneItem& Text(double x, double y, std::string text, int32_t color, TextHAlign h = TextHAlign::Left,
                    TextVAlign v = TextVAlign::Top);
    SceneItem& Picture(double left, double top, double right, double bottom, std::string file);

    // The texts of the scene, in order (for tests and read-outs).
    std::vector<std::string> Texts() const;
};

// Polygons whose every pixel a later polygon paints over regardless of what
// lies beneath: a later polygon on the same corners with the same pen width
// that is either the same drawing, or solidly filled with an outline (or, for
// a polygon without outline, solidly filled). Leaving them out paints the
// same picture; the ship views draw stacks of containers on one another in
// the profile, section and plan, most of which are hidden this way. The
// result has one flag per item, true for an item that need not be painted.
std::vector<char> OverdrawnItems(const ViewScene& scene);

}  // namespace kv

// The container bay view and the bay selector strip above it, without
// painting: the picture's mapping of the bay's (y, z) metres, its zoom and
// scroll, the zoom box, the colour of a weight, and the strip's boxes by
// bay kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CalcData.h"
#include "model/ContInfo.h"
#include "numerics/GeoTypes.h"

namespace kv {

// ---- the bay picture -------------------------------------------------------

// The picture of W x H pixels the bay is drawn into: y from 0 to Breadth/2
// runs from column trunc(W/2) to W - trunc(W/24), z from 0 to Depth from row
// H - trunc(H/12) upward over trunc((W - trunc(W/24) - trunc(W/2)) Depth /
// (Breadth/2)) rows. Not Valid (and mapping to the middle column and the
// bottom row) for a picture or a ship without extent.
struct BayPicture {
    double MidColumn = 0, PixelsPerMetreY = 0;
    double BottomRow = 0, PixelsPerMetreZ = 0;
    bool Valid = false;

    TPoint2D ToPicture(double y, double z) const;
    // Metres (y, z) of a picture point; (0, 0) when not Valid.
    TPoint2D ToBay(const TPoint2D& picture) const;
};
BayPicture MapBayPicture(int width, int height, double breadth, double depth);

// The picture on the screen: shown at `zoom` and scrolled so that the picture
// point `centre` lies at the middle of a view of viewW x viewH pixels. A zoom
// that is not above 0 counts as 1.
TPoint2D PictureToScreen(const TPoint2D& picture, double zoom, const TPoint2D& centre, int viewW, int viewH);
TPoint2D ScreenToPicture(const TPoint2D& screen, double zoom, const TPoint2D& centre, int viewW, int viewH);

// ---- the zoom box ----------------------------------------------------------

// The zoom box's list: "25%" to "600%", padded with leading blanks to five
// characters.
const std::vector<std::string>& ZoomItems();

// The text the box shows for a zoom: round(zoom x 100) followed by "%".
std::string ZoomText(double zoom);

struct ZoomEdit {
    double Zoom = 1;
    std::string Text;
    int Caret = 0;  // before the "%"
    bool Accepted = false;
};

// A typed zoom: "%" and blanks are removed and the rest read as a whole
// number a; from 1 to 2000 the zoom becomes a / 100, anything else keeps the
// current zoom (a current zoom that is not above 0 becomes 1). The text is
// rewritten either way.
ZoomEdit ParseZoomText(const std::string& text, double current);

// ---- colours by weight -----------------------------------------------------

struct SlotColours {
    int32_t Text = 0;  // 0xBBGGRR
    int32_t Fill = 0xFFFFFF;
    bool operator==(const SlotColours&) const = default;
};

// Grey by weight (t): g = trunc(255 - 253 w / 50), a negative weight counting
// as 0 and g held at 0 for the heaviest; white text on a fill below 0x808080,
// else black.
SlotColours WeightColour(double tonnes);

// ---- the bay selector strip ------------------------------------------------

// One box of the strip, in cells counted from the right edge.
struct StripBox {
    int Bay = -1;        // -1: the counter box
    int FirstCell = 0;   // the rightmost cell the box covers
    int Cells = 1;
    // Where a 40-ft bay of kind 4 shares its cells with the bays beside it,
    // its box takes the upper half of the strip and theirs the lower half.
    bool UpperHalf = false, LowerHalf = false;
};

struct StripLayout {
    int CellCount = 0;
    std::vector<StripBox> Boxes;  // the bays in order, the counter box last

    // Pixel extent of a box in a strip of width x height.
    struct Rect {
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    Rect BoxRect(const StripBox& box, int width, int height) const;
    // The bay whose box holds the point, -1 for none (or the counter box).
    int BayAt(double x, double y, int width, int height) const;
};

// Bays of kind 0 to 2 take one cell, kind 3 two, kind 4 none of its own (its
// box covers the cells of the bays before and after it). An empty cell
// follows a bay whose first slot lies more than 12.192 m from the next
// bay's; the counter box (two cells) follows the first empty cell of a gap of
// more than 13.716 m, else it ends the strip.
StripLayout LayoutBayStrip(const continfo_rec& geo);

// The counter box's texts, "%5d/%5d" with the count on deck and in the hold:
// [0] 40-ft and the other length class together, [1] 20-ft.
std::array<std::string, 2> StripCounterTexts(const contsummary_rec& counts);

}  // namespace kv

// The container bay view as data: the slot list of one bay (each slot's
// rectangle in metres of the bay view, the container shown in it, its
// colours by view mode and its texts), the row and tier labels, and the
// scenes of the bay picture and of the bay selector strip.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/forms/BayViewLayout.h"
#include "app/window/ViewScene.h"
#include "model/kvGlobal.h"

namespace kv {

// The bay view's colour modes (the "cboView" items).
enum BayViewMode { ModePod = 0, ModePol = 1, ModeWeight = 2, ModeType = 3 };
inline constexpr int BayViewModeCount = 4;
const std::array<const char*, BayViewModeCount>& BayViewModeNames();

// The colours of a container in a view mode: the voyage port list's display
// colours of its discharge or loading port, WeightColour of its weight, or
// its type group's colours. White with black text where nothing is known.
SlotColours ContainerColours(const KvState& state, const container_rec& c, int mode);

struct BaySlot {
    std::array<TPoint2D, 4> Outline{};  // (y, z) in metres, counter-clockwise from bottom left
    std::string SlotPos;
    int Section = 0, Row = 0, Tier = 0;
    bool IsBar = false;
    bool Blocked = false;
    bool Marker = false;
    std::array<bool, 5> OverMarks{};  // front, back, right, left, top
    std::array<SlotColours, BayViewModeCount> ModeColors{};
    std::string PolText, PodText, WeightText, TypeText;
    int ContBay = -1, ContIndex = -1;
    int32_t BarColor = 0;

    bool Occupied() const { return ContIndex >= 0; }
    double Left() const { return Outline[0].X; }
    double Right() const { return Outline[2].X; }
    double Bottom() const { return Outline[0].Y; }
    double Top() const { return Outline[2].Y; }
};

// A row or tier label of the bay view, anchored at (y, z) metres.
struct BayLabel {
    TPoint2D At{};
    std::string Text;
    bool Red = false;  // a stack heavier than the row's limit: red and bold
};

struct BaySlotList {
    int Bay = -1;
    std::vector<BaySlot> Slots;
    std::vector<BayLabel> Labels;
};

// Stack starts: on deck 14.9219 m, in the hold 1.8269 m; an empty slot is
// 2.438 m high, an occupied one as high as its container's ISO height.
inline constexpr double DeckStackBase = 14.9219;
inline constexpr double HoldStackBase = 1.8269;
inline constexpr double EmptySlotHeight = 2.438;
inline constexpr double SlotHalfWidth = 1.219;

// The slot list of bay `bay` (empty for a bay the geometry lacks).
BaySlotList BuildBaySlots(const KvState& state, int bay);

// ---- the bay picture -------------------------------------------------------

// What the bay view shows beyond the slot list: the mode, the zoom, the
// scroll and the selection (indexes into the slot list).
struct BayViewState {
    int Mode = ModePod;
    double Zoom = 1;
    TPoint2D Centre{};  // picture point at the middle of the view
    std::vector<int> Selected;
};

// The bay picture's mapping for the state's ship and settings.
BayPicture BayPictureOf(const KvState& state);

// Screen pixels of a bay view of viewW x viewH for a point in metres, and back.
TPoint2D BayToScreen(const BayPicture& pic, const BayViewState& view, int viewW, int viewH, double y, double z);
TPoint2D ScreenToBay(const BayPicture& pic, const BayViewState& view, int viewW, int viewH, const TPoint2D& p);

// The index of the slot (not a bar) under the screen point, -1 for none.
int SlotAt(const BaySlotList& list, const BayPicture& pic, const BayViewState& view, int viewW, int viewH,
           const TPoint2D& screen);
// Every slot whose area meets the screen rectangle between the two points.
std::vector<int> SlotsInBand(const BaySlotList& list, const BayPicture& pic, const BayViewState& view, int viewW,
                             int viewH, const TPoint2D& a, const TPoint2D& b);
// A press: inside a selected slot keeps the selection; otherwise the
// selection is cleared (unless `shift`) and the slot under the point added.
void PressBaySelection(const BaySlotList& list, const BayPicture& pic, const BayViewState& view, int viewW,
                       int viewH, const TPoint2D& screen, bool shift, std::vector<int>& selected);
// Arrow keys move a single selection to the nearest slot in that direction
// (dx, dy of -1, 0 or 1, dy = 1 upward); with nothing selected the first
// slot is chosen. False when nothing changed.
bool StepBaySelection(const BaySlotList& list, int dx, int dy, std::vector<int>& selected);

// The largest whole-percent zoom (1 to 600) at which the bay's slots and
// their labels fit into a view of viewW x viewH pixels.
int FitBayZoomPercent(const KvState& state, const BaySlotList& list, int viewW, int viewH);

// "X:" + y + ", Y:" + z, both "0.000" metres.
std::string BayReadout(double y, double z);

// The bay view scene of a view of viewW x viewH pixels.
ViewScene BayScene(const KvState& state, const BaySlotList& list, const BayViewState& view, int viewW, int viewH);

// The pixel height of the strip's counter texts: at most 12 px and 80 % of
// the cell's height, and small enough (not under 6 px) for the wider of the
// two texts to fit a cell cellWidth pixels wide.
double CounterPixelHeight(const std::string& a, const std::string& b, double cellWidth, double cellHeight);

// The bay selector strip's scene (width x height pixels) with `chosen` bay.
ViewScene BayStripScene(const KvState& state, const StripLayout& layout, int chosen, int width, int height);

}  // namespace kv

// The ship drawings painted offscreen and probed pixel by pixel: the
// waterline's row, a tank's fill, the tilt of a trimmed or heeled ship, and
// the bay view's selection outline under the mouse.
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "TestSupport.h"
#include "UiTests.h"
#include "WindowFixture.h"
#include "app/window/BaySlots.h"
#include "app/window/ShipScenes.h"
#include "app/window/ViewSettings.h"
#include "base/Messages.h"
#include "startup/Initialize.h"
#include "ui/MainWindow.h"
#include "ui/SceneView.h"
#include "ui/ShipViews.h"

namespace fs = std::filesystem;

namespace {

QImage Paint(const kv::ViewScene& sc, bool everyItem = false) {
    QImage img(sc.Width, sc.Height, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    kvui::PaintScene(p, sc, everyItem);
    return img;
}

// The first pixel where two pictures differ, for a failure message.
QString FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return QString("pixel %1,%2 differs").arg(x).arg(y);
    return {};
}

QRgb Rgb(int32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A box-shaped ship of 100 x 20 x 10 m with one outline in each view.
kv::KvState BoxShip() {
    kv::KvState s;
    kv::shipinfo_rec& ship = s.ShipInfo;
    ship.LOA = 100;
    ship.LBP = 100;
    ship.AftEndX = 0;
    ship.ForeEndX = 100;
    ship.Breadth = 20;
    ship.Depth = 10;
    kv::UseSoundViewSettings(s.Config);
    s.CalcData.Visibility = -1;  // no line of sight
    s.CalcData.DraftAtLCF = 5;
    s.CalcData.LCF = 50;
    return s;
}

kv::object_rec Outline(const std::string& name, int group, bool closed, int32_t colour, kv::TPolygon2D pts) {
    kv::object_rec o;
    o.ObjName.set(name);
    o.ObjGroup = group;
    o.ObjClosed = closed ? 1 : 0;
    o.ObjColor = colour;
    o.PointCount = int32_t(pts.size());
    o.Outline = std::move(pts);
    return o;
}

// The rows of the first and last pixel of a colour in the image's leftmost
// and rightmost columns that hold it.
std::pair<int, int> EndRows(const QImage& img, QRgb colour) {
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) == colour) {
                if (left < 0) left = y;
                right = y;
                break;
            }
    return {left, right};
}

}  // namespace

class ShipViewsTest : public QObject {
    Q_OBJECT

private slots:
    // The navy waterline lies on row trunc(3H/4), sky above, sea below.
    void waterlineRow() {
        const kv::KvState s = BoxShip();
        for (auto [w, h] : {std::pair{800, 400}, std::pair{640, 333}}) {
            for (const kv::ViewScene& sc : {kv::ProfileScene(s, {}, w, h), kv::SectionScene(s, {}, w, h)}) {
                const QImage img = Paint(sc);
                const int row = 3 * h / 4;
                QCOMPARE(img.pixel(w / 3, row), qRgb(0, 0, 128));
                QCOMPARE(img.pixel(w / 3, row - 2), Rgb(kv::DefaultSkyColor));
                QCOMPARE(img.pixel(w / 3, row + 2), Rgb(kv::DefaultSeaColor));
            }
        }
    }

    // A tank at 50 % fills half of its outline in the group colour.
    void tankFilledToHalf() {
        kv::KvState s = BoxShip();
        const int32_t white = 0xFFFFFF;
        s.ShipInfo.PlanObjects = {Outline("T1", 2, true, white, {{20, -5}, {60, -5}, {60, 5}, {20, 5}})};
        s.TankGroup.Groups[2].Tanks.resize(1);
        s.TankGroup.Groups[2].Tanks[0].TankName.set("T1");
        s.CalcData.Summaries[3].Items.resize(1);
        kv::ShipViewInputs in;
        in.Tag = 2;
        const QRgb fill = Rgb(s.Config.TankColors[0]);
        for (double percent : {0.0, 50.0, 100.0}) {
            s.CalcData.Summaries[3].Items[0].Percent = percent;
            const QImage img = Paint(kv::PlanScene(s, in, 1000, 400));
            int filled = 0, inside = 0;
            for (int x = 0; x < img.width(); ++x)
                for (int y = 0; y < img.height(); ++y) {
                    const QRgb p = img.pixel(x, y);
                    filled += p == fill;
                    inside += p == fill || p == qRgb(255, 255, 255);
                }
            QVERIFY(inside > 1000);
            QVERIFY2(std::abs(double(filled) / inside - percent / 100) < 0.03,
                     qPrintable(QString("%1 %: %2 of %3").arg(percent).arg(filled).arg(inside)));
        }
    }

    // A deck line runs level on an even keel, down toward the bow trimmed
    // by the head, and toward the heeled side in the section.
    void trimmedAndHeeledShipsTilt() {
        kv::KvState s = BoxShip();
        const int32_t magenta = 0xFF00FF;
        s.ShipInfo.ProfileObjects = {Outline("DECK", -1, false, magenta, {{0, 8}, {100, 8}})};
        s.ShipInfo.SectionObjects = {Outline("DECK", -1, false, magenta, {{-10, 8}, {10, 8}})};
        auto profile = [&s] { return EndRows(Paint(kv::ProfileScene(s, {}, 900, 400)), qRgb(255, 0, 255)); };
        auto section = [&s] { return EndRows(Paint(kv::SectionScene(s, {}, 500, 400)), qRgb(255, 0, 255)); };
        auto [aft, fore] = profile();
        QVERIFY(aft >= 0);
        QCOMPARE(aft, fore);
        auto [left, right] = section();
        QVERIFY(left >= 0);
        QCOMPARE(left, right);
        s.CalcData.Trim = 2;  // by the head
        std::tie(aft, fore) = profile();
        QVERIFY2(fore > aft + 5, qPrintable(QString("aft row %1, fore row %2").arg(aft).arg(fore)));
        s.CalcData.Trim = -2;
        std::tie(aft, fore) = profile();
        QVERIFY2(aft > fore + 5, qPrintable(QString("aft row %1, fore row %2").arg(aft).arg(fore)));
        s.CalcData.Heel = 5;
        std::tie(left, right) = section();
        QVERIFY2(std::abs(left - right) > 5, qPrintable(QString("rows %1 and %2").arg(left).arg(right)));
    }

    // Rectangles are filled as whole pixels, the polygons hidden under later
    // ones are not painted: neither changes a pixel. Rectangles at fractional
    // corners against the same rectangles given as five-cornered polygons
    // (the last corner repeated), which the painter fills as polygons.
    void rectanglesFillTheSamePixelsAsPolygons() {
        kv::ViewScene four, five;
        four.Width = five.Width = 120;
        four.Height = five.Height = 90;
        const double cases[][4] = {{10.5, 10.5, 40.5, 30.5},   {10.49, 10.51, 40.49, 30.51}, {-5.3, -7.7, 20.2, 12.6},
                                   {50.0, 40.0, 50.4, 60.0},   {60.6, 5.2, 119.9, 89.9},     {30.25, 70.75, 30.75, 70.25},
                                   {100.7, 80.3, 150.0, 120.0}, {0, 0, 0, 0}};
        int32_t colour = 0x102030;
        for (const auto& c : cases) {
            for (bool hatched : {false, true}) {
                colour += 0x050301;
                four.Rect(c[0], c[1], c[2], c[3], colour).Hatched = hatched;
                five.Polygon({{c[0], c[1]}, {c[2], c[1]}, {c[2], c[3]}, {c[0], c[3]}, {c[0], c[1]}}, colour).Hatched =
                    hatched;
                // the other way round, with an outline
                four.Polygon({{c[0], c[1]}, {c[0], c[3]}, {c[2], c[3]}, {c[2], c[1]}}, colour ^ 0xFFFFFF, colour);
                five.Polygon({{c[0], c[1]}, {c[0], c[3]}, {c[2], c[3]}, {c[2], c[1]}, {c[0], c[1]}}, colour ^ 0xFFFFFF,
                             colour);
            }
        }
        const QImage a = Paint(four, true), b = Paint(five, true);
        QVERIFY2(a == b, qPrintable(FirstDifference(a, b)));
    }

    // On the full container condition most containers of the profile,
    // section and plan are hidden under others; painting without them gives
    // the picture painted with every item. The strip's counters fit.
    void fullConditionDrawings() {
        kvtest::TempDir dir;
        fs::copy(KORVANEL_R549_DATA, dir.path(), fs::copy_options::recursive);
        kv::RecordingSink sink;
        kv::KvState s;
        s.SetMessages(&sink);
        kv::InitShipData(s, dir.path());
        kvui::TfrmMain window(s);
        QVERIFY(window.OpenConditionFile(dir.path() + "/Save/FULL CONTAINERS.LCF"));
        kv::ShipViewInputs in;
        const std::pair<const char*, kv::ViewScene> scenes[] = {{"profile", kv::ProfileScene(s, in, 760, 300)},
                                                                {"section", kv::SectionScene(s, in, 250, 300)},
                                                                {"plan", kv::PlanScene(s, in, 1000, 220)}};
        // The strip's counter texts fit their cells (half the counter box)
        // in the font they are painted in, at a wide and a narrow strip.
        const kv::StripLayout layout = kv::LayoutBayStrip(s.ContInfo);
        for (int width : {1000, 700}) {
            const kv::ViewScene strip = kv::BayStripScene(s, layout, 0, width, 36);
            const auto counter = std::find_if(layout.Boxes.begin(), layout.Boxes.end(),
                                              [](const kv::StripBox& b) { return b.Bay < 0; });
            QVERIFY(counter != layout.Boxes.end());
            const auto r = layout.BoxRect(*counter, width, 36);
            int counted = 0;
            for (const kv::SceneItem& it : strip.Items) {
                if (it.Kind != kv::SceneKind::Text || it.Text.find('/') == std::string::npos) continue;
                QFont f("Arial");
                f.setPixelSize(std::max(1, int(std::lround(it.PixelHeight))));
                const double w = QFontMetricsF(f).horizontalAdvance(QString::fromStdString(it.Text));
                QVERIFY2(w <= (r.Right - r.Left) / 2, qPrintable(QString("%1 px strip: \"%2\" is %3 px in a %4 px cell")
                                                                      .arg(width)
                                                                      .arg(QString::fromStdString(it.Text))
                                                                      .arg(w)
                                                                      .arg((r.Right - r.Left) / 2)));
                ++counted;
            }
            QCOMPARE(counted, 2);
        }
        for (const auto& [name, sc] : scenes) {
            const std::vector<char> hidden = kv::OverdrawnItems(sc);
            const auto count = std::count(hidden.begin(), hidden.end(), 1);
            QVERIFY2(count > 100, qPrintable(QString("%1: %2 hidden").arg(name).arg(count)));
            const QImage all = Paint(sc, true), some = Paint(sc);
            QVERIFY2(all == some, qPrintable(QString(name) + ": " + FirstDifference(all, some)));
        }
    }
};

// The window's bay view on the full container condition: a click selects and
// outlines a slot, Shift-click adds one, the strip chooses the bay.
class BayViewWindowTest : public QObject, protected kvtest::WindowFixture {
    Q_OBJECT

private slots:
    void init() {
        OpenWindow(1440, 900);
        QVERIFY(window_->OpenConditionFile(Data("Save/FULL CONTAINERS.LCF")));
        window_->ShowPage("bay");
        QApplication::processEvents();
    }
    void cleanup() { CloseWindow(); }

    void clickSelectsAndOutlinesASlot() {
        kvui::ShipViews* views = window_->Views();
        // The first bay with a container.
        int bay = -1;
        for (size_t b = 0; b < state_->ContInfo.bays.size() && bay < 0; ++b)
            if (b < state_->LoadData.BayLists.size() && !state_->LoadData.BayLists[b].empty()) bay = int(b);
        QVERIFY(bay >= 0);
        views->ChooseBay(bay);
        views->SetZoomText("50");
        QApplication::processEvents();
        kvui::SceneView* iv = views->BayView();
        const kv::BaySlotList& list = views->Slots();
        int a = -1, b = -1;
        for (size_t i = 0; i < list.Slots.size(); ++i)
            if (list.Slots[i].Occupied()) (a < 0 ? a : b) = int(i);
        QVERIFY(a >= 0 && b >= 0);
        // Click the centre of slot a as the view maps it.
        const QPoint pa = SlotCentre(a);
        QVERIFY2(iv->rect().contains(pa), "slot a in view");
        QTest::mouseClick(iv, Qt::LeftButton, Qt::NoModifier, pa);
        QCOMPARE(views->BayState().Selected, std::vector<int>({a}));
        const QPoint pb = SlotCentre(b);
        QTest::mouseClick(iv, Qt::LeftButton, Qt::ShiftModifier, pb);
        QCOMPARE(views->BayState().Selected, std::vector<int>({a, b}));
        QTest::mouseClick(iv, Qt::LeftButton, Qt::NoModifier, pb);
        QCOMPARE(views->BayState().Selected, std::vector<int>({a, b}));
        // The selected slot's edge is drawn in the selection colour.
        const QImage img = iv->grab().toImage();
        const QRect r = SlotRect(a);
        const QRgb edge = img.pixel(r.center().x(), r.top());
        QCOMPARE(edge, qRgb(255, 0, 0));
        // The read-out follows the mouse in metres of the bay view.
        QTest::mouseMove(iv, pa);
        QVERIFY2(views->Readout().startsWith("X:"), qPrintable(views->Readout()));
    }

private:
    // Pixel box of slot i in the bay view, from the view's own mapping.
    QRect SlotRect(int i) const {
        kvui::ShipViews* views = window_->Views();
        const kv::BaySlot& sl = views->Slots().Slots[size_t(i)];
        const kv::TPoint2D wantA = Corner(sl.Left(), sl.Top()), wantB = Corner(sl.Right(), sl.Bottom());
        return QRectF(QPointF(wantA.X, wantA.Y), QPointF(wantB.X, wantB.Y)).toAlignedRect();
    }
    QPoint SlotCentre(int i) const { return SlotRect(i).center(); }
    kv::TPoint2D Corner(double y, double z) const {
        kvui::ShipViews* views = window_->Views();
        kvui::SceneView* iv = views->BayView();
        kv::BayViewState v = views->BayState();
        v.Centre = views->BayCentre();
        return kv::BayToScreen(kv::BayPictureOf(*state_), v, iv->width(), iv->height(), y, z);
    }
};

KV_UI_TEST(ShipViewsTest)
KV_UI_TEST(BayViewWindowTest)

#include "ShipViewsTest.moc"

/*
 * Moves the environment options between the stored configuration and the dialog's fields.
 * LoadEnvOptions converts stored values to display units and the ship's sign conventions, ZoneStep
 * reads the chosen load-line zone from the ship's load-line table, and StoreEnvOptions converts
 * the fields back. The table holds one page per zone with headed columns, looked up by heading
 * text. ZoneStep also writes the zone's draft into the fields' maximum draft. StoreEnvOptions
 * changes nothing if an integer field fails to parse; otherwise it writes the configuration, the
 * load's sea density and the maximum displacement, then refreshes the units.
 */
#include "app/forms/EnvOptionsDialog.h"

#include <charconv>

#include "model/ShipConventions.h"
#include "model/UnitSettings.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

std::string Fmt(const char* format, Extended v) { return FormatC(format, v); }

// Column index (1-based) of a heading of the table, or 0.
int ColumnOf(const xyztable_rec& t, const std::string& heading) {
    // Headings are 1-based; the search stops at ColCount or at the last stored heading, whichever
    // comes first.
    for (int c = 1; c <= t.ColCount && c < int(t.ColHeads.size()); ++c)
        if (t.ColHeads[size_t(c)].str() == heading) return c;
    return 0;
}

// The value at page, column, row 1, when the table holds it.
bool PageValue(const xyztable_rec& t, int page, int col, Extended& v) {
    // Values are indexed [page][column][row]; column 0 from ColumnOf means the heading is absent,
    // and row 1 needs at least two entries.
    if (col <= 0 || page <= 0 || size_t(page) >= t.Values.size()) return false;
    const auto& cols = t.Values[size_t(page)];
    if (size_t(col) >= cols.size() || cols[size_t(col)].size() < 2) return false;
    v = cols[size_t(col)][1];
    return true;
}

bool ParseInt(const std::string& text, int32_t& out) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    // An optional plus sign, as the integer edits have always taken it.
    if (b + 1 < e && text[b] == '+' && text[b + 1] != '-') ++b;
    // Only blanks are trimmed, and the plus sign is skipped unless a minus follows it, so "+-5"
    // fails. Example: " +12 " gives 12, while "12a" fails because from_chars must stop exactly at
    // e; values outside int32 fail too.
    if (b == e) return false;
    int32_t v = 0;
    const auto [end, err] = std::from_chars(text.data() + b, text.data() + e, v);
    if (err != std::errc() || end != text.data() + e) return false;
    out = v;
    return true;
}

}  // namespace

std::vector<std::string> ZoneNames(const shipinfo_rec& ship) {
    const xyztable_rec& t = ship.ShipTables.LoadLineTable();
    std::vector<std::string> names;
    // One name per load-line page, from layer heading 1 to LayerCount.
    for (int p = 1; p <= t.LayerCount && p < int(t.LayerHeads.size()); ++p) names.push_back(t.LayerHeads[size_t(p)].str());
    return names;
}

EnvOptionsFields LoadEnvOptions(const config_rec& c, const UnitState& units, const shipinfo_rec& ship,
                                ZoneInfo& zone) {
    EnvOptionsFields f;
    Extended lf = units.Length(), wf = units.Weight();
    f.Fonts = c.Fonts;
    f.SeaDensity = c.SeaDensity;
    f.ShowMaxOnGraph = c.ShowMaxOnGraph != 0;
    f.XLabelMode = c.XLabelMode;
    f.LengthUnit = c.LengthUnit;
    f.VolumeUnit = c.VolumeUnit;
    f.WeightUnit = c.WeightUnit;
    // DensityUnit 0 means density; any other value n enables the stowage factor with unit n - 1.
    // Example: 3 selects unit 2.
    f.DensityChoice = c.DensityUnit == 0 ? 0 : 1;
    f.StowageFactorEnabled = c.DensityUnit != 0;
    f.StowageFactorUnit = c.DensityUnit != 0 ? c.DensityUnit - 1 : 0;
    f.SeaColor = c.SeaColor;
    f.SkyColor = c.SkyColor;
    f.SeaPicture = c.SeaPicture.str();
    f.SkyPicture = c.SkyPicture.str();
    f.TankColors = c.TankColors;
    // The zone step first, then the stored limits: opening the dialog shows
    // the stored "Maximum draft", and only choosing a zone puts its draft
    // there.
    f.Zone = c.LoadLineIndex;
    zone = ZoneStep(ship, units, f);
    f.MinDraftFwd = c.MinDraftFwd() * lf;
    f.MaxDraft = c.MaxDraft() * lf;
    int trimSign = SignOf(ship.TrimSign), heelSign = SignOf(ship.HeelSign);
    // Trim limits are multiplied by the ship's trim sign, and StoreEnvOptions divides by the same
    // sign.
    f.ByStern = trimSign * c.TrimLimitStern() * lf;
    f.ByHead = trimSign * c.TrimLimitHead() * lf;
    f.MaxHeel = heelSign * c.MaxHeel();
    f.MaxGM = c.MaxGM() * lf;
    f.MaxWeight20 = c.MaxWeight20() * wf;
    f.MaxWeight40 = c.MaxWeight40() * wf;
    f.ContVCGPercent = c.ContVCGPercent;
    f.HatchHeight = c.HatchHeight * lf;
    f.MaxFontSize = std::to_string(c.MaxFontSize);
    f.ContViewWidth = std::to_string(c.ContViewWidth);
    f.ContViewHeight = std::to_string(c.ContViewHeight);
    return f;
}

ZoneInfo ZoneStep(const shipinfo_rec& ship, const UnitState& units, EnvOptionsFields& f) {
    ZoneInfo z;
    z.MaxDisplacement = ship.DesignDisplacement;
    const xyztable_rec& t = ship.ShipTables.LoadLineTable();
    // Zone 0 is page 1; a zone without a page returns only the design displacement.
    int page = f.Zone + 1;
    if (page < 1 || t.LayerCount < page) return z;
    Extended lf = units.Length(), wf = units.Weight(), v = 0;
    if (PageValue(t, page, ColumnOf(t, "FB"), v)) {
        z.FreeboardShown = true;
        z.Freeboard = Fmt("%.3f", v * lf);
    }
    if (PageValue(t, page, ColumnOf(t, "DRAFT"), v)) {
        z.DraftShown = true;
        z.Draft = Fmt("%.3f", v * lf);
        // "Maximum draft" takes the draft as shown.
        TryTextToFloat(z.Draft, f.MaxDraft);
    }
    // The zone's displacement is kept in tonnes (it is compared with the
    // displacement in tonnes); only the two texts are in the display unit.
    Extended disp = 0;
    if (PageValue(t, page, ColumnOf(t, "DWT"), v)) {
        // The DWT column wins over DISP. Example: light weight 5000 and DWT 12000 give 17000 t,
        // with the deadweight shown as 12000 times wf. With neither column, the texts stay empty
        // and the maximum stays the design displacement.
        disp = ship.LightWeight + v;
    } else if (PageValue(t, page, ColumnOf(t, "DISP"), v)) {
        disp = v;
    } else {
        return z;
    }
    z.Displacement = Fmt("%.1f", disp * wf);
    z.Deadweight = Fmt("%.1f", (disp - ship.LightWeight) * wf);
    z.MaxDisplacement = disp;
    return z;
}

Extended ClampSeaDensity(Extended value) {
    if (value < 0.5L) return 0.5L;
    if (value > 1.5L) return 1.5L;
    return value;
}

Extended CheckByStern(Extended value, int32_t trimSign) {
    int s = SignOf(trimSign);
    Extended signedValue = value * s;
    // In the ship's sign convention, the stern trim must lie between -5 and 0; otherwise it
    // becomes -5 in that convention. Example: trimSign 1 and value 2 give -5, while trimSign -1
    // and value 3 (signed -3) is kept.
    if (signedValue < -5 || signedValue > 0) return -5.0L * s;
    return value;
}

Extended CheckByHead(Extended value, int32_t trimSign) {
    int s = SignOf(trimSign);
    Extended signedValue = value * s;
    // The signed head trim must lie between 0 and 1; otherwise it becomes 1 in the ship's
    // convention.
    if (signedValue < 0 || signedValue > 1) return Extended(s);
    return value;
}

std::string StoreEnvOptions(const EnvOptionsFields& f, const ZoneInfo& zone, const shipinfo_rec& ship,
                            config_rec& c, UnitState& units, loaddata_rec& load, double& maxDisplacement) {
    int32_t fontSize = 0, viewWidth = 0, viewHeight = 0;
    // All three integers are parsed before anything is stored, so a bad entry leaves the
    // configuration untouched and the message quotes the text.
    for (auto [text, out] : {std::pair{&f.MaxFontSize, &fontSize}, std::pair{&f.ContViewWidth, &viewWidth},
                             std::pair{&f.ContViewHeight, &viewHeight}})
        if (!ParseInt(*text, *out)) return "'" + *text + "' is not a valid integer value";

    // lf and wf are read before RefreshUnits at the end, so the fields are converted with the
    // units the dialog was shown in.
    Extended lf = units.Length(), wf = units.Weight();
    int trimSign = SignOf(ship.TrimSign), heelSign = SignOf(ship.HeelSign);
    c.Fonts = f.Fonts;
    c.SeaDensity = f.SeaDensity;
    load.SeaDensity = f.SeaDensity;
    c.ShowMaxOnGraph = f.ShowMaxOnGraph ? 1 : 0;
    c.XLabelMode = f.XLabelMode;
    c.LengthUnit = f.LengthUnit;
    c.VolumeUnit = f.VolumeUnit;
    c.WeightUnit = f.WeightUnit;
    c.DensityUnit = f.DensityChoice == 0 ? 0 : f.StowageFactorUnit + 1;
    c.SeaColor = f.SeaColor;
    c.SkyColor = f.SkyColor;
    c.TankColors = f.TankColors;
    c.SeaPicture.set(f.SeaPicture);
    c.SkyPicture.set(f.SkyPicture);
    c.LoadLineIndex = f.Zone;
    c.ContVCGPercent = float(f.ContVCGPercent);
    // The zone's maximum displacement is already in tonnes, so it is not divided by wf.
    maxDisplacement = double(zone.MaxDisplacement);
    c.Limits[LimMinDraftFwd] = double(f.MinDraftFwd / lf);
    c.Limits[LimMaxDraft] = double(f.MaxDraft / lf);
    c.Limits[LimTrimLimitStern] = double(f.ByStern / (trimSign * lf));
    c.Limits[LimTrimLimitHead] = double(f.ByHead / (trimSign * lf));
    c.Limits[LimMaxHeel] = double(f.MaxHeel / heelSign);
    c.Limits[LimMaxGM] = double(f.MaxGM / lf);
    c.Limits[LimMaxWeight20] = double(f.MaxWeight20 / wf);
    c.Limits[LimMaxWeight40] = double(f.MaxWeight40 / wf);
    c.HatchHeight = f.HatchHeight / lf;
    c.MaxFontSize = fontSize;
    c.ContViewWidth = viewWidth;
    c.ContViewHeight = viewHeight;
    // Runs last, so the new unit choices take effect only after every value has been converted
    // with the old factors.
    RefreshUnits(c, units);
    return {};
}

}  // namespace kv

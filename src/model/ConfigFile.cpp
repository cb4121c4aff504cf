/*
 * Converts the settings record to and from its fixed ConfigFileSize-byte image through the field
 * tables below, and reads and writes the settings file. ReadConfigFile decodes into a local
 * record, checks it against the table's rules and assigns the caller's record only at the end, so
 * a short or invalid file throws and leaves it untouched. A missing file yields default settings.
 * WriteConfigFile encodes the whole record and replaces the file atomically.
 */
#include "model/ConfigFile.h"

#include "model/RecordCodec.h"

namespace kv {

template <>
struct RecordLayout<font_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.Name, "Name");
        v(52, r.Size, "Size");
        v(56, r.Style, "Style");
        v(60, r.Color, "Color");
    }
};

// "config.cfg": the settings one after another without gaps. The warning
// limits, the sea water density of new conditions and the container VCG
// enter calculations and judgements; the rest is shown or kept.
template <>
struct RecordLayout<config_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(427, r.SeaDensity, "SeaDensity", NonNegative);
        v(437, r.ShowMaxOnGraph, "ShowMaxOnGraph");
        // Each font is a nested font_rec placed FontRecSize bytes after the previous one, starting
        // at 438, so the three must end by 630, where LengthUnit starts.
        for (size_t i = 0; i < 3; ++i) v.Nested(438 + FontRecSize * i, r.Fonts[i], FieldName("Fonts", i));
        v(630, r.LengthUnit, "LengthUnit");
        v(634, r.VolumeUnit, "VolumeUnit");
        v(638, r.WeightUnit, "WeightUnit");
        v(642, r.DensityUnit, "DensityUnit");
        v(646, r.TemperatureUnit, "TemperatureUnit");
        v(650, r.PressureUnit, "PressureUnit");
        v(658, r.SeaColor, "SeaColor");
        v(662, r.SkyColor, "SkyColor");
        v(666, r.SeaPicture, "SeaPicture");
        v(717, r.SkyPicture, "SkyPicture");
        for (size_t i = 0; i < 6; ++i) v(770 + 4 * i, r.TankColors[i], FieldName("TankColors", i));
        for (size_t i = 0; i < 5; ++i) v(794 + 4 * i, r.PlanLabels[i], FieldName("PlanLabels", i));
        v(814, r.XLabelMode, "XLabelMode");
        v(818, r.LoadLineIndex, "LoadLineIndex");
        // Limits sit 8 bytes apart from 822, so with StrengthGraphMode at 1222 the image holds at
        // most 50 of them; entries up to LimMaxWeight40 must be numbers, later ones are marked
        // Kept instead of Number.
        for (size_t i = 0; i < r.Limits.size(); ++i)
            v(822 + 8 * i, r.Limits[i], FieldName("Limits", i), i <= LimMaxWeight40 ? Number : Kept);
        v(1222, r.StrengthGraphMode, "StrengthGraphMode");
        v(1226, r.BayViewScale, "BayViewScale");
        v(1230, r.BayViewPos[0], FieldName("BayViewPos", 0));
        v(1234, r.BayViewPos[1], FieldName("BayViewPos", 1));
        v(1238, r.ContVCGPercent, "ContVCGPercent", Number);
        v(1242, r.HatchHeight, "HatchHeight");
        v(1252, r.MaxFontSize, "MaxFontSize");
        v(1256, r.ContViewWidth, "ContViewWidth");
        v(1260, r.ContViewHeight, "ContViewHeight");
    }
};

std::vector<uint8_t> EncodeConfig(const config_rec& c) {
    std::vector<uint8_t> img(ConfigFileSize);
    EncodeRecord(c, img.data());
    return img;
}

// Reads fixed offsets from image, so it needs at least ConfigFileSize bytes; ReadConfigFile checks
// that before calling it.
config_rec DecodeConfig(const std::vector<uint8_t>& image) {
    config_rec c;
    DecodeRecord(image.data(), c);
    return c;
}

void ReadConfigFile(config_rec& config, const std::string& fileName) {
    config_rec c;
    if (FileExists(fileName)) {
        std::vector<uint8_t> img = ReadWholeFile(fileName);
        if (img.size() < ConfigFileSize) throw IoError(ReadBeyondEndMessage(fileName));
        c = DecodeConfig(img);
        CheckRecord(c, [&] { return fileName + ": settings"; });
    }
    // Zero counts as unset and becomes 45; this also applies when the file is missing, since c
    // then holds the defaults.
    if (c.ContVCGPercent == 0) c.ContVCGPercent = 45;
    config = c;
}

void WriteConfigFile(const config_rec& config, const std::string& fileName) {
    WriteFileAtomically(fileName, EncodeConfig(config));
}

}  // namespace kv

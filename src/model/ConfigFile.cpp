#include "model/ConfigFile.h"

namespace kv {

namespace {

constexpr size_t FontsAt = 438;
constexpr size_t LimitsAt = 822;

template <class Rec, class Field>
void FontFields(Rec& f, Field&& field) {
    field(0, f.Name);
    field(52, f.Size);
    field(56, f.Style);
    field(60, f.Color);
}

void EncodeFont(const font_rec& f, uint8_t* p) {
    std::memcpy(p, f.Raw.data(), FontRecSize);
    FontFields(f, FieldWriter{p});
}

font_rec DecodeFont(const uint8_t* p) {
    font_rec f;
    std::memcpy(f.Raw.data(), p, FontRecSize);
    FontFields(f, FieldReader{p});
    return f;
}

// The settings' fields but the fonts (records of their own, kept with their
// own image), with their offsets.
template <class Rec, class Field>
void ConfigFields(Rec& c, Field&& field) {
    field(427, c.SeaDensity);
    field(437, c.ShowMaxOnGraph);
    field(630, c.LengthUnit);
    field(634, c.VolumeUnit);
    field(638, c.WeightUnit);
    field(642, c.DensityUnit);
    field(646, c.TemperatureUnit);
    field(650, c.PressureUnit);
    field(658, c.SeaColor);
    field(662, c.SkyColor);
    field(666, c.SeaPicture);
    field(717, c.SkyPicture);
    for (size_t i = 0; i < 6; ++i) field(770 + 4 * i, c.TankColors[i]);
    for (size_t i = 0; i < 5; ++i) field(794 + 4 * i, c.PlanLabels[i]);
    field(814, c.XLabelMode);
    field(818, c.LoadLineIndex);
    for (size_t i = 0; i < c.Limits.size(); ++i) field(LimitsAt + 8 * i, c.Limits[i]);
    field(1222, c.StrengthGraphMode);
    field(1226, c.BayViewScale);
    field(1230, c.BayViewPos[0]);
    field(1234, c.BayViewPos[1]);
    field(1238, c.ContVCGPercent);
    field(1242, c.HatchHeight);
    field(1252, c.MaxFontSize);
    field(1256, c.ContViewWidth);
    field(1260, c.ContViewHeight);
}

}  // namespace

std::vector<uint8_t> EncodeConfig(const config_rec& c) {
    std::vector<uint8_t> img(c.Raw.begin(), c.Raw.end());
    uint8_t* p = img.data();
    ConfigFields(c, FieldWriter{p});
    for (size_t i = 0; i < 3; ++i) EncodeFont(c.Fonts[i], p + FontsAt + FontRecSize * i);
    return img;
}

config_rec DecodeConfig(const std::vector<uint8_t>& image) {
    config_rec c;
    const uint8_t* p = image.data();
    std::memcpy(c.Raw.data(), p, ConfigFileSize);
    ConfigFields(c, FieldReader{p});
    for (size_t i = 0; i < 3; ++i) c.Fonts[i] = DecodeFont(p + FontsAt + FontRecSize * i);
    return c;
}

void ReadConfigFile(config_rec& config, const std::string& fileName) {
    config_rec c;
    if (FileExists(fileName)) {
        std::vector<uint8_t> img = ReadWholeFile(fileName);
        if (img.size() < ConfigFileSize) throw IoError(ReadBeyondEndMessage(fileName));
        c = DecodeConfig(img);
    }
    if (c.ContVCGPercent == 0) c.ContVCGPercent = 45;
    config = c;
}

void WriteConfigFile(const config_rec& config, const std::string& fileName) {
    WriteFileAtomically(fileName, EncodeConfig(config));
}

}  // namespace kv

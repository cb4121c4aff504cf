// Field tables of the condition's records and of the code records stored
// beside them (offsets in the stored image; see model/RecordCodec.h).
#pragma once

#include "model/LoadData.h"
#include "model/RecordCodec.h"

namespace kv {

template <>
struct RecordLayout<loadinfo_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    // Groups 1 to 7 take weight from volume and density and the centres from
    // the tank tables (or as entered in manual mode); group 8 takes weight and
    // centres as entered. A stored item never holds a negative quantity.
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.MomentMode, "MomentMode", Choice(MomentActual, MomentZero));
        v(4, r.CargoType, "CargoType", Choice(CargoBale, CargoEBallast));
        v(8, r.Volume, "Volume", NonNegative);
        v(24, r.Spare24, "Spare24");
        v(40, r.Density, "Density", NonNegative);
        v(56, r.Weight, "Weight", NonNegative);
        v(72, r.LCG, "LCG", Number);
        v(88, r.VCG, "VCG", Number);
        v(104, r.TCG, "TCG", Number);
        v(120, r.FSMValue, "FSMValue", Number);
    }
};

template <>
struct RecordLayout<balecargo_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.CargoCode, "CargoCode");
        v(12, r.AboveIndex, "AboveIndex");
        v(16, r.BelowIndex, "BelowIndex");
        v(24, r.Weight, "Weight", NonNegative);
        v(40, r.PosX, "PosX", Number);
        v(48, r.PosY, "PosY", Number);
        v(56, r.BaseZ, "BaseZ", Number);
        v(64, r.LCG, "LCG", Number);
        v(80, r.TCG, "TCG", Number);
        v(96, r.VCG, "VCG", Number);
        v(112, r.AftX, "AftX", Number);
        v(128, r.ForeX, "ForeX", Number);
        v(144, r.SideY1, "SideY1", Number);
        v(160, r.SideY2, "SideY2", Number);
        v(172, r.Where, "Where");
        for (size_t i = 0; i < 4; ++i) {
            v(176 + 8 * i, r.Corners[i][0], FieldName("Corners.x", i));
            v(180 + 8 * i, r.Corners[i][1], FieldName("Corners.y", i));
        }
    }
};

// The head of the condition (its first 744 bytes).
template <>
struct RecordLayout<loaddata_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.CondTitle, "CondTitle");
        // 0 is a condition made with settings that hold no density: the
        // program takes sea water of 1.025 t/m3 for it, as at start-up.
        v(24, r.SeaDensity, "SeaDensity", NonNegative);
        v(36, r.Spare36, "Spare36");
        v(40, r.VoyageCond, "VoyageCond", Choice(0, 1));
        v(44, r.CGMode, "CGMode", Choice(0, 1));
        v(48, r.VoyageNo, "VoyageNo");
        v(99, r.VoyageDesc, "VoyageDesc");
        v(250, r.VoyageDate, "VoyageDate");
        v(301, r.VoyageFrom, "VoyageFrom");
        v(352, r.VoyageTo, "VoyageTo");
        v(403, r.VoyageBy, "VoyageBy");
        v(454, r.VoyageRemark, "VoyageRemark");
        v(712, r.TrimCorr, "TrimCorr", Number);
        v(728, r.HeelCorr, "HeelCorr", Number);
    }
};

constexpr size_t CargoCodeRunTimeRef = 404;

template <>
struct RecordLayout<cargocode_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    // The sizes and centres only place a new bale cargo item; what the
    // calculation takes is the placed item's own record in the condition,
    // which is checked when the condition is read.
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.Code, "Code");
        v(11, r.CodeName, "CodeName");
        v(48, r.Length, "Length");
        v(64, r.Width, "Width");
        v(80, r.Height, "Height");
        v(96, r.CodeLCG, "CodeLCG");
        v(112, r.CodeTCG, "CodeTCG");
        v(128, r.CodeVCG, "CodeVCG");
        v(140, r.TextColor, "TextColor");
        v(144, r.Color, "Color");
        v(148, r.CodeRemark, "CodeRemark");
    }
};

template <>
struct RecordLayout<portcode_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.code, "code");
        v(6, r.abbreviation, "abbreviation");
        v(10, r.name, "name");
        v(61, r.remark, "remark");
        v(320, r.font_colour, "font_colour");
        v(324, r.back_colour, "back_colour");
    }
};

}  // namespace kv

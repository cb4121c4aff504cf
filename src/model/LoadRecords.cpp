// Byte images of the condition's fixed records. Each record's fields are
// listed once with their offsets; the decoder keeps the image it was given,
// so that the encoder puts the named fields back over the same fillers.
#include "model/LoadData.h"

namespace kv {

namespace {

template <class Rec, class Field>
void LoadInfoFields(Rec& r, Field&& field) {
    field(0, r.MomentMode);
    field(4, r.CargoType);
    field(8, r.Volume);
    field(24, r.Spare24);
    field(40, r.Density);
    field(56, r.Weight);
    field(72, r.LCG);
    field(88, r.VCG);
    field(104, r.TCG);
    field(120, r.FSMValue);
}

template <class Rec, class Field>
void BaleCargoFields(Rec& r, Field&& field) {
    field(0, r.CargoCode);
    field(12, r.AboveIndex);
    field(16, r.BelowIndex);
    field(24, r.Weight);
    field(40, r.PosX);
    field(48, r.PosY);
    field(56, r.BaseZ);
    field(64, r.LCG);
    field(80, r.TCG);
    field(96, r.VCG);
    field(112, r.AftX);
    field(128, r.ForeX);
    field(144, r.SideY1);
    field(160, r.SideY2);
    field(172, r.Where);
    for (size_t i = 0; i < 4; ++i) {
        field(176 + 8 * i, r.Corners[i][0]);
        field(180 + 8 * i, r.Corners[i][1]);
    }
}

template <class Rec, class Field>
void LoadDataHeadFields(Rec& r, Field&& field) {
    field(0, r.CondTitle);
    field(24, r.SeaDensity);
    field(36, r.Spare36);
    field(40, r.VoyageCond);
    field(44, r.CGMode);
    field(48, r.VoyageNo);
    field(99, r.VoyageDesc);
    field(250, r.VoyageDate);
    field(301, r.VoyageFrom);
    field(352, r.VoyageTo);
    field(403, r.VoyageBy);
    field(454, r.VoyageRemark);
    field(712, r.TrimCorr);
    field(728, r.HeelCorr);
}

template <class Rec, class Field>
void CargoCodeFields(Rec& r, Field&& field) {
    field(0, r.Code);
    field(11, r.CodeName);
    field(48, r.Length);
    field(64, r.Width);
    field(80, r.Height);
    field(96, r.CodeLCG);
    field(112, r.CodeTCG);
    field(128, r.CodeVCG);
    field(140, r.TextColor);
    field(144, r.Color);
    field(148, r.CodeRemark);
}
// A run-time reference after the remark, always written as 0.
constexpr size_t CargoCodeReferenceAt = 404;

template <class Rec, class Field>
void PortCodeFields(Rec& r, Field&& field) {
    field(0, r.code);
    field(6, r.abbreviation);
    field(10, r.name);
    field(61, r.remark);
    field(320, r.font_colour);
    field(324, r.back_colour);
}

}  // namespace

loadinfo_rec DecodeLoadInfo(const uint8_t* p) {
    loadinfo_rec r;
    std::memcpy(r.Raw.data(), p, LoadInfoSize);
    LoadInfoFields(r, FieldReader{p});
    return r;
}

void EncodeLoadInfo(const loadinfo_rec& r, uint8_t* p) {
    std::memcpy(p, r.Raw.data(), LoadInfoSize);
    LoadInfoFields(r, FieldWriter{p});
}

balecargo_rec DecodeBaleCargo(const uint8_t* p) {
    balecargo_rec r;
    std::memcpy(r.Raw.data(), p, BaleCargoSize);
    BaleCargoFields(r, FieldReader{p});
    return r;
}

void EncodeBaleCargo(const balecargo_rec& r, uint8_t* p) {
    std::memcpy(p, r.Raw.data(), BaleCargoSize);
    BaleCargoFields(r, FieldWriter{p});
}

void DecodeLoadDataHead(const uint8_t* p, loaddata_rec& r) {
    std::memcpy(r.Raw.data(), p, LoadDataHeadSize);
    LoadDataHeadFields(r, FieldReader{p});
}

void EncodeLoadDataHead(const loaddata_rec& r, uint8_t* p) {
    std::memcpy(p, r.Raw.data(), LoadDataHeadSize);
    LoadDataHeadFields(r, FieldWriter{p});
}

cargocode_rec DecodeCargoCode(const uint8_t* p) {
    cargocode_rec r;
    std::memcpy(r.Raw.data(), p, CargoCodeSize);
    CargoCodeFields(r, FieldReader{p});
    return r;
}

void EncodeCargoCode(const cargocode_rec& r, uint8_t* p) {
    std::memcpy(p, r.Raw.data(), CargoCodeSize);
    CargoCodeFields(r, FieldWriter{p});
    PutInt32(p, CargoCodeReferenceAt, 0);
}

portcode_rec DecodePortCode(const uint8_t* p) {
    portcode_rec r;
    std::memcpy(r.Raw.data(), p, PortCodeSize);
    PortCodeFields(r, FieldReader{p});
    return r;
}

void EncodePortCode(const portcode_rec& r, uint8_t* p) {
    std::memcpy(p, r.Raw.data(), PortCodeSize);
    PortCodeFields(r, FieldWriter{p});
}

}  // namespace kv

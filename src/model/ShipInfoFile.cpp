#include "model/ShipInfoFile.h"

#include "model/ShipFileSupport.h"

namespace kv {

namespace {

// Offsets of the named fields inside blocks A to F (bytes 0..719 of the ship
// record; every Extended sits in a 16-byte slot).
enum : size_t {
    OffGroupCount = 12,
    OffTrimSign = 124,
    OffHeelSign = 132,
    OffLongRefMidship = 140,
    OffLongSign = 148,
    OffTransSign = 156,
    OffDraftMarks = 160,
    OffPropImmMethod = 232,
    OffPropDiameter = 240,
    OffPropShaftHeight = 256,
    OffPropX = 272,
    OffVisibility = 288,
    OffBilgeKeelArea = 320,
    OffCrossCurveKG = 336,
    OffMarkDraftOffset = 352,
    OffShipName = 368,
    OffHullNo = 419,
    OffDataStatus = 470,
    OffLOA = 496,
};

// The Extended particulars from LOA (496) to ForeEndX (704), 16 bytes apart.
template <class Ship>
auto ParticularFields(Ship& s) {
    return std::array{&s.LOA, &s.LBP, &s.Breadth, &s.Depth, &s.DesignDisplacement, &s.DesignDeadweight,
                      &s.GrossTonnage, &s.NetTonnage, &s.LightWeight, &s.LightLCG, &s.LightTCG, &s.LightVCG,
                      &s.AftEndX, &s.ForeEndX};
}

std::vector<object_rec> ReadObjects(BinReader& r) {
    std::vector<object_rec> list;
    int32_t n = r.Count(ObjectHeadBytes);
    list.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        object_rec o;
        r.Bytes(o.Head.data(), ObjectHeadBytes);
        DecodeObjectHead(o);
        // The head's point count says how many points follow it.
        r.RequireRecords(o.PointCount, OutlinePointBytes);
        o.Outline.resize(o.PointCount > 0 ? size_t(o.PointCount) : 0);
        for (TPoint2D& p : o.Outline) {
            p.X = r.Double();
            p.Y = r.Double();
        }
        list.push_back(std::move(o));
    }
    return list;
}

void WriteObjects(BinWriter& w, const std::vector<object_rec>& list) {
    w.Int32(int32_t(list.size()));
    for (const object_rec& o : list) {
        w.Block(EncodeObjectHead(o));
        for (const TPoint2D& p : o.Outline) {
            w.Double(p.X);
            w.Double(p.Y);
        }
    }
}

std::vector<allowseg_rec> ReadSegments(BinReader& r, int32_t count) {
    r.RequireRecords(count, AllowSegBytes);
    std::vector<allowseg_rec> segs(count > 0 ? size_t(count) : 0);
    for (allowseg_rec& s : segs) {
        r.Bytes(s.Raw.data(), AllowSegBytes);
        DecodeAllowSeg(s);
    }
    return segs;
}

void ReadAllowSet(BinReader& r, allow_rec& a) {
    a = allow_rec();
    r.Bytes(a.Head.data(), AllowHeadBytes);
    DecodeAllowHead(a);
    a.sfsegs = ReadSegments(r, a.sfcount);
    a.bmsegs = ReadSegments(r, a.bmcount);
    a.tmsegs = ReadSegments(r, a.tmcount);
}

void WriteAllowSet(BinWriter& w, const allow_rec& a) {
    w.Block(EncodeAllowHead(a));
    for (const auto* segs : {&a.sfsegs, &a.bmsegs, &a.tmsegs})
        for (const allowseg_rec& s : *segs) w.Block(EncodeAllowSeg(s));
}

std::vector<masspoint_rec> ReadMassCurve(BinReader& r) {
    int32_t n = r.Count(MassPointBytes);
    std::vector<masspoint_rec> curve(static_cast<size_t>(n));
    for (masspoint_rec& p : curve) {
        r.Bytes(p.Raw.data(), MassPointBytes);
        DecodeMassPoint(p);
    }
    return curve;
}

void WriteMassCurve(BinWriter& w, const std::vector<masspoint_rec>& curve) {
    w.Int32(int32_t(curve.size()));
    for (const masspoint_rec& p : curve) w.Block(EncodeMassPoint(p));
}

// The curves of one hold entry in file order: for SEA then PORT, the one-hold
// maximum and minimum, then the two-holds maximum and minimum.
template <class Entry>
auto MassCurves(Entry& e) {
    return std::array{&e.OneHold[0].MaxCurve, &e.OneHold[0].MinCurve, &e.TwoHolds[0].MaxCurve,
                      &e.TwoHolds[0].MinCurve, &e.OneHold[1].MaxCurve, &e.OneHold[1].MinCurve,
                      &e.TwoHolds[1].MaxCurve, &e.TwoHolds[1].MinCurve};
}

}  // namespace

// ---- single records --------------------------------------------------------

namespace {

// The fields of each fixed block with their offsets.
template <class Ship, class Field>
void ShipFixedFields(Ship& s, Field&& field) {
    for (size_t g = 0; g < s.GroupCount.size(); ++g) field(OffGroupCount + 4 * g, s.GroupCount[g]);
    field(OffTrimSign, s.TrimSign);
    field(OffHeelSign, s.HeelSign);
    field(OffLongRefMidship, s.LongRefMidship);
    field(OffLongSign, s.LongSign);
    field(OffTransSign, s.TransSign);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) field(OffDraftMarks + 24 * i + 8 * j, s.DraftMarks[i][j]);
    field(OffPropImmMethod, s.PropImmMethod);
    field(OffPropDiameter, s.PropDiameter);
    field(OffPropShaftHeight, s.PropShaftHeight);
    field(OffPropX, s.PropX);
    for (size_t k = 0; k < 2; ++k) {
        field(OffVisibility + 16 * k, s.VisibilityPoints[k].X);
        field(OffVisibility + 16 * k + 8, s.VisibilityPoints[k].Y);
    }
    field(OffBilgeKeelArea, s.BilgeKeelArea);
    field(OffCrossCurveKG, s.CrossCurveKG);
    field(OffMarkDraftOffset, s.MarkDraftOffset);
    field(OffShipName, s.ShipName);
    field(OffHullNo, s.HullNo);
    field(OffDataStatus, s.DataStatus);
    auto particulars = ParticularFields(s);
    for (size_t i = 0; i < particulars.size(); ++i) field(OffLOA + 16 * i, *particulars[i]);
}

template <class Rec, class Field>
void FrameFields(Rec& f, Field&& field) {
    field(0, f.FrameNo);
    field(16, f.PosMM);
    field(32, f.Third);
}

// The point count is written as the outline holds it (ObjPointCountAt).
constexpr size_t ObjPointCountAt = 116;
template <class Rec, class Field>
void ObjectHeadFields(Rec& o, Field&& field) {
    field(0, o.ObjName);
    field(84, o.ObjOrder);
    field(92, o.ObjGroup);
    field(96, o.ObjItem);
    field(100, o.ObjLink);
    field(104, o.ObjClosed);
    field(108, o.ObjColor);
}

template <class Rec, class Field>
void ReadoutFields(Rec& r, Field&& field) {
    field(0, r.Frame);
    field(16, r.PosMM);
    field(32, r.Unused);
    field(44, r.Side);
}

// The segment counts are written as the lists hold them.
constexpr size_t AllowCountsAt = 60;  // SF, BM and TM counts, 4 bytes apart
template <class Rec, class Field>
void AllowHeadFields(Rec& a, Field&& field) {
    field(0, a.maxwgt);
    field(16, a.maxsf);
    field(32, a.maxbm);
    field(48, a.maxtm);
}

template <class Rec, class Field>
void AllowSegFields(Rec& s, Field&& field) {
    field(0, s.AftX);
    field(10, s.ForeX);
    field(56, s.Pos1Aft);
    field(66, s.Pos1Fore);
    field(112, s.Pos2Aft);
    field(122, s.Pos2Fore);
}

template <class Rec, class Field>
void MassPointFields(Rec& p, Field&& field) {
    field(0, p.Draft);
    field(16, p.Second);
    field(32, p.Mass);
    field(48, p.Fourth);
}

}  // namespace

void DecodeShipFixed(shipinfo_rec& s) { ShipFixedFields(s, FieldReader{s.Fixed.data()}); }

std::array<uint8_t, ShipFixedBytes> EncodeShipFixed(const shipinfo_rec& s) {
    std::array<uint8_t, ShipFixedBytes> out = s.Fixed;
    ShipFixedFields(s, FieldWriter{out.data()});
    return out;
}

void DecodeFrame(frame_rec& f) { FrameFields(f, FieldReader{f.Raw.data()}); }

std::array<uint8_t, FrameRecBytes> EncodeFrame(const frame_rec& f) {
    auto out = f.Raw;
    FrameFields(f, FieldWriter{out.data()});
    return out;
}

void DecodeObjectHead(object_rec& o) {
    ObjectHeadFields(o, FieldReader{o.Head.data()});
    o.PointCount = GetInt32(o.Head.data(), ObjPointCountAt);
}

std::array<uint8_t, ObjectHeadBytes> EncodeObjectHead(const object_rec& o) {
    auto out = o.Head;
    ObjectHeadFields(o, FieldWriter{out.data()});
    PutInt32(out.data(), ObjPointCountAt, StoredCount(o.PointCount, o.Outline.size()));
    return out;
}

void DecodeReadout(readout_rec& r) { ReadoutFields(r, FieldReader{r.Raw.data()}); }

std::array<uint8_t, ReadoutRecBytes> EncodeReadout(const readout_rec& r) {
    auto out = r.Raw;
    ReadoutFields(r, FieldWriter{out.data()});
    return out;
}

void DecodeAllowHead(allow_rec& a) {
    const uint8_t* b = a.Head.data();
    AllowHeadFields(a, FieldReader{b});
    a.sfcount = GetInt32(b, AllowCountsAt);
    a.bmcount = GetInt32(b, AllowCountsAt + 4);
    a.tmcount = GetInt32(b, AllowCountsAt + 8);
}

std::array<uint8_t, AllowHeadBytes> EncodeAllowHead(const allow_rec& a) {
    auto out = a.Head;
    uint8_t* b = out.data();
    AllowHeadFields(a, FieldWriter{b});
    PutInt32(b, AllowCountsAt, StoredCount(a.sfcount, a.sfsegs.size()));
    PutInt32(b, AllowCountsAt + 4, StoredCount(a.bmcount, a.bmsegs.size()));
    PutInt32(b, AllowCountsAt + 8, StoredCount(a.tmcount, a.tmsegs.size()));
    return out;
}

void DecodeAllowSeg(allowseg_rec& s) { AllowSegFields(s, FieldReader{s.Raw.data()}); }

std::array<uint8_t, AllowSegBytes> EncodeAllowSeg(const allowseg_rec& s) {
    auto out = s.Raw;
    AllowSegFields(s, FieldWriter{out.data()});
    return out;
}

void DecodeMassPoint(masspoint_rec& p) { MassPointFields(p, FieldReader{p.Raw.data()}); }

std::array<uint8_t, MassPointBytes> EncodeMassPoint(const masspoint_rec& p) {
    auto out = p.Raw;
    MassPointFields(p, FieldWriter{out.data()});
    return out;
}

// ---- the whole file --------------------------------------------------------

// Record bounds: every count is checked against the bytes left before its
// records are allocated, with the least each record takes in the file: frame
// 48, object head 160 (then its points, 16 each), read-out point 48, allowable
// segment 168, hold mass entry 32 (eight curve counts), mass curve point 64.
// The tables bound themselves (67 bytes at least).
void DecodeShipInfo(BinReader& r, shipinfo_rec& s) {
    r.Bytes(s.Fixed.data(), ShipFixedBytes);
    DecodeShipFixed(s);

    int32_t nFrames = r.Count(FrameRecBytes);
    s.FrameList.assign(size_t(nFrames), frame_rec());
    for (frame_rec& f : s.FrameList) {
        r.Bytes(f.Raw.data(), FrameRecBytes);
        DecodeFrame(f);
    }

    s.ProfileObjects = ReadObjects(r);
    s.SectionObjects = ReadObjects(r);
    s.PlanObjects = ReadObjects(r);

    int32_t nReadouts = r.Count(ReadoutRecBytes);
    s.ClassAllow.readouts.assign(size_t(nReadouts), readout_rec());
    for (readout_rec& ro : s.ClassAllow.readouts) {
        r.Bytes(ro.Raw.data(), ReadoutRecBytes);
        DecodeReadout(ro);
    }
    for (size_t i = 0; i < 2; ++i) {
        ReadAllowSet(r, s.ClassAllow.intact[i]);
        ReadAllowSet(r, s.ClassAllow.flooded[i]);
    }

    for (size_t k = 0; k < ShipTableSlots; ++k)
        s.ShipTables.Tables[k] = k < StoredShipTables ? ReadShipFileTable(r) : xyztable_rec();

    int32_t nHolds = r.Count(MassCurveCountsBytes);
    s.ShipTables.CargoMassList.assign(size_t(nHolds), cargomass_rec());
    for (cargomass_rec& e : s.ShipTables.CargoMassList)
        for (auto* curve : MassCurves(e)) *curve = ReadMassCurve(r);

    for (shipoption_rec& o : s.Options) {
        o.Enabled = r.Byte();
        o.Text = r.Short<50>();
    }
    // Whatever follows the options is not part of the ship data.
}

std::vector<uint8_t> EncodeShipInfo(const shipinfo_rec& s) {
    BinWriter w;
    w.Block(EncodeShipFixed(s));

    w.Int32(int32_t(s.FrameList.size()));
    for (const frame_rec& f : s.FrameList) w.Block(EncodeFrame(f));

    WriteObjects(w, s.ProfileObjects);
    WriteObjects(w, s.SectionObjects);
    WriteObjects(w, s.PlanObjects);

    w.Int32(int32_t(s.ClassAllow.readouts.size()));
    for (const readout_rec& ro : s.ClassAllow.readouts) w.Block(EncodeReadout(ro));
    for (size_t i = 0; i < 2; ++i) {
        WriteAllowSet(w, s.ClassAllow.intact[i]);
        WriteAllowSet(w, s.ClassAllow.flooded[i]);
    }

    for (size_t k = 0; k < StoredShipTables; ++k) WriteStoredTable(w, s.ShipTables.Tables[k]);

    w.Int32(int32_t(s.ShipTables.CargoMassList.size()));
    for (const cargomass_rec& e : s.ShipTables.CargoMassList)
        for (const auto* curve : MassCurves(e)) WriteMassCurve(w, *curve);

    for (const shipoption_rec& o : s.Options) {
        w.Byte(o.Enabled);
        w.Short(o.Text);
    }
    return w.data();
}

bool ReadShipInfoFile(const std::string& fileName, shipinfo_rec& ship) {
    const std::string path = ShipDataFileName(fileName, ".LSI");
    if (!FileExists(path)) return false;
    BinReader r = BinReader::FromFile(path);
    // Decode into a fresh record: a damaged file leaves the caller's record
    // as it was instead of half filled.
    shipinfo_rec s;
    DecodeShipInfo(r, s);
    ship = std::move(s);
    return true;
}

void WriteShipInfoFile(const std::string& fileName, const shipinfo_rec& ship) {
    WriteFileAtomically(ShipDataFileName(fileName, ".LSI"), EncodeShipInfo(ship));
}

}  // namespace kv

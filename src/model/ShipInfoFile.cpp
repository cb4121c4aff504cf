/*
 * Reads, writes and checks the .LSI ship data file. Field tables give the byte layout of each
 * fixed-size record to the generic record codec. DecodeShipInfo and EncodeShipInfo walk the
 * sections in one fixed order that both must keep: particulars, frames, three outline lists,
 * read-out points and allowables, eleven ship tables, hold mass curves, options. MassCurves
 * supplies the curve order to reading, writing and checking alike.
 */
#include "model/ShipInfoFile.h"

#include "model/RecordCodec.h"
#include "model/ShipFileSupport.h"

namespace kv {

// ---- field tables ----------------------------------------------------------

// Blocks A to F, bytes 0..719 of the ship record (every Extended in a 16-byte
// slot). The particulars, draft marks, propeller and visibility data enter
// the calculations; names and codes are shown or kept.
template <>
struct RecordLayout<shipinfo_rec> {
    // Naming Fixed as the image makes encoding start from the 720 bytes as read, so bytes between
    // the named fields are written back unchanged.
    static auto& Image(auto& r) { return r.Fixed; }
    template <class V, class R>
    static void Fields(V& v, R& s) {
        // The nine group counts lie at 12, 16, ... 44, four bytes apart; like the sign codes they
        // carry no use, so CheckRecord leaves them alone.
        for (size_t g = 0; g < s.GroupCount.size(); ++g) v(12 + 4 * g, s.GroupCount[g], FieldName("GroupCount", g));
        v(124, s.TrimSign, "TrimSign");
        v(132, s.HeelSign, "HeelSign");
        v(140, s.LongRefMidship, "LongRefMidship");
        v(148, s.LongSign, "LongSign");
        v(156, s.TransSign, "TransSign");
        // Draft mark [i][j] sits at 160 + 24 * i + 8 * j, so the last one, [2][2], starts at 224
        // and ends at PropImmMethod's offset 232; its name index is 3 * i + j, 0 to 8.
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j)
                v(160 + 24 * i + 8 * j, s.DraftMarks[i][j], FieldName("DraftMarks", 3 * i + j), Number);
        v(232, s.PropImmMethod, "PropImmMethod");
        v(240, s.PropDiameter, "PropDiameter", Number);
        v(256, s.PropShaftHeight, "PropShaftHeight", Number);
        v(272, s.PropX, "PropX", Number);
        for (size_t k = 0; k < 2; ++k) {
            // X and Y of a visibility point are 8 bytes apart and the points 16 apart: 288 and
            // 296, then 304 and 312.
            v(288 + 16 * k, s.VisibilityPoints[k].X, FieldName("VisibilityPoints.X", k), Number);
            v(296 + 16 * k, s.VisibilityPoints[k].Y, FieldName("VisibilityPoints.Y", k), Number);
        }
        v(320, s.BilgeKeelArea, "BilgeKeelArea", Number);
        v(336, s.CrossCurveKG, "CrossCurveKG", Number);
        v(352, s.MarkDraftOffset, "MarkDraftOffset", Number);
        v(368, s.ShipName, "ShipName");
        v(419, s.HullNo, "HullNo");
        v(470, s.DataStatus, "DataStatus");
        v(496, s.LOA, "LOA", Number);
        v(512, s.LBP, "LBP", Number);
        v(528, s.Breadth, "Breadth", Number);
        v(544, s.Depth, "Depth", Number);
        v(560, s.DesignDisplacement, "DesignDisplacement", Number);
        // Deadweight, tonnages and the end positions carry no use, so a non-finite value there
        // passes CheckRecord.
        v(576, s.DesignDeadweight, "DesignDeadweight");
        v(592, s.GrossTonnage, "GrossTonnage");
        v(608, s.NetTonnage, "NetTonnage");
        v(624, s.LightWeight, "LightWeight", Number);
        v(640, s.LightLCG, "LightLCG", Number);
        v(656, s.LightTCG, "LightTCG", Number);
        v(672, s.LightVCG, "LightVCG", Number);
        v(688, s.AftEndX, "AftEndX");
        v(704, s.ForeEndX, "ForeEndX");
    }
};

template <>
struct RecordLayout<frame_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& f) {
        v(0, f.FrameNo, "FrameNo", Number);
        v(16, f.PosMM, "PosMM", Number);
        // Third is Kept, so only FrameNo and PosMM must be finite numbers.
        v(32, f.Third, "Third");
    }
};

// The stored head of an outline object: drawing data only.
template <>
struct RecordLayout<object_rec> {
    static auto& Image(auto& r) { return r.Head; }
    template <class V, class R>
    static void Fields(V& v, R& o) {
        // Every field here is Kept, so CheckRecord has nothing to report for an object head.
        v(0, o.ObjName, "ObjName");
        v(84, o.ObjOrder, "ObjOrder");
        v(92, o.ObjGroup, "ObjGroup");
        v(96, o.ObjItem, "ObjItem");
        v(100, o.ObjLink, "ObjLink");
        v(104, o.ObjClosed, "ObjClosed");
        v(108, o.ObjColor, "ObjColor");
        // Decoding reads the stored count; encoding writes StoredCount against the outline, so a
        // stored 5 with 7 points held writes 7, while a stored -1 with no points stays -1.
        v(116, CountOf(o.PointCount, o.Outline), "PointCount");
    }
};

template <>
struct RecordLayout<readout_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.Frame, "Frame", Number);
        v(16, r.PosMM, "PosMM", Number);
        v(32, r.Unused, "Unused");
        v(44, r.Side, "Side");
    }
};

template <>
struct RecordLayout<allow_rec> {
    static auto& Image(auto& r) { return r.Head; }
    template <class V, class R>
    static void Fields(V& v, R& a) {
        v(0, a.maxwgt, "maxwgt", Number);
        v(16, a.maxsf, "maxsf", Number);
        v(32, a.maxbm, "maxbm", Number);
        v(48, a.maxtm, "maxtm", Number);
        // These counts size the SF, BM and TM segment lists that ReadAllowSet reads after the
        // head; on encoding they follow the lists through StoredCount.
        v(60, CountOf(a.sfcount, a.sfsegs), "sfcount");
        v(64, CountOf(a.bmcount, a.bmsegs), "bmcount");
        v(68, CountOf(a.tmcount, a.tmsegs), "tmcount");
    }
};

template <>
struct RecordLayout<allowseg_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& s) {
        v(0, s.AftX, "AftX", Number);
        // In a segment the aft and fore values are 10 bytes apart, unlike the 16-byte slots of the
        // ship record.
        v(10, s.ForeX, "ForeX", Number);
        v(56, s.Pos1Aft, "Pos1Aft", Number);
        v(66, s.Pos1Fore, "Pos1Fore", Number);
        v(112, s.Pos2Aft, "Pos2Aft", Number);
        v(122, s.Pos2Fore, "Pos2Fore", Number);
    }
};

template <>
struct RecordLayout<masspoint_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& p) {
        v(0, p.Draft, "Draft", Number);
        v(16, p.Second, "Second");
        v(32, p.Mass, "Mass", Number);
        v(48, p.Fourth, "Fourth");
    }
};

namespace {

std::vector<object_rec> ReadObjects(BinReader& r) {
    std::vector<object_rec> list;
    int32_t n = r.Count(ObjectHeadBytes);
    list.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        object_rec o;
        auto head = r.Block<ObjectHeadBytes>();
        DecodeRecord(head.data(), o);
        // The head's point count says how many points follow it.
        r.RequireRecords(o.PointCount, OutlinePointBytes);
        // A count of 0 or less reads no points but stays in PointCount, where encoding keeps it.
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
    // The object count is the list size, and each head's point count goes through StoredCount, so
    // it matches the points written after it; a count of 0 or less with no points reads back as
    // none.
    w.Int32(int32_t(list.size()));
    for (const object_rec& o : list) {
        w.Block(EncodeObjectHead(o));
        for (const TPoint2D& p : o.Outline) {
            w.Double(p.X);
            w.Double(p.Y);
        }
    }
}

// Reads count records of type R (a count of 0 or less reads none).
template <class R, size_t Bytes>
std::vector<R> ReadRecords(BinReader& r, int32_t count) {
    r.RequireRecords(count, Bytes);
    // RequireRecords runs before the list is allocated, so the count is weighed against the bytes
    // left first.
    std::vector<R> list(count > 0 ? size_t(count) : 0);
    for (R& rec : list) {
        auto image = r.Block<Bytes>();
        DecodeRecord(image.data(), rec);
    }
    return list;
}

void ReadAllowSet(BinReader& r, allow_rec& a) {
    a = allow_rec();
    auto head = r.Block<AllowHeadBytes>();
    DecodeRecord(head.data(), a);
    // The segment lists follow the head in SF, BM, TM order, each sized by a count just decoded
    // from the head.
    a.sfsegs = ReadRecords<allowseg_rec, AllowSegBytes>(r, a.sfcount);
    a.bmsegs = ReadRecords<allowseg_rec, AllowSegBytes>(r, a.bmcount);
    a.tmsegs = ReadRecords<allowseg_rec, AllowSegBytes>(r, a.tmcount);
}

void WriteAllowSet(BinWriter& w, const allow_rec& a) {
    // EncodeAllowHead takes the counts from the segment lists, so the reader finds the right
    // number of segments after the head.
    w.Block(EncodeAllowHead(a));
    for (const auto* segs : {&a.sfsegs, &a.bmsegs, &a.tmsegs})
        for (const allowseg_rec& s : *segs) w.Block(EncodeAllowSeg(s));
}

std::vector<masspoint_rec> ReadMassCurve(BinReader& r) {
    const int32_t n = r.Count(MassPointBytes);
    return ReadRecords<masspoint_rec, MassPointBytes>(r, n);
}

void WriteMassCurve(BinWriter& w, const std::vector<masspoint_rec>& curve) {
    w.Int32(int32_t(curve.size()));
    for (const masspoint_rec& p : curve) w.Block(EncodeMassPoint(p));
}

// The curves of one hold entry in file order: for SEA then PORT, the one-hold
// maximum and minimum, then the two-holds maximum and minimum.
template <class Entry>
auto MassCurves(Entry& e) {
    // Reading, writing and checking all take the curves from this array, so their order and the
    // eight names in CheckShipInfo must stay in step with it.
    return std::array{&e.OneHold[0].MaxCurve, &e.OneHold[0].MinCurve, &e.TwoHolds[0].MaxCurve,
                      &e.TwoHolds[0].MinCurve, &e.OneHold[1].MaxCurve, &e.OneHold[1].MinCurve,
                      &e.TwoHolds[1].MaxCurve, &e.TwoHolds[1].MinCurve};
}

}  // namespace

// ---- single records --------------------------------------------------------

void DecodeShipFixed(shipinfo_rec& s) { DecodeRecord(s.Fixed.data(), s); }
std::array<uint8_t, ShipFixedBytes> EncodeShipFixed(const shipinfo_rec& s) {
    // The output starts zeroed; the raw Fixed image is copied over it, then the named fields are
    // written on top.
    std::array<uint8_t, ShipFixedBytes> out{};
    EncodeRecord(s, out.data());
    return out;
}

namespace {

template <size_t Bytes, class R>
std::array<uint8_t, Bytes> Encoded(const R& r) {
    std::array<uint8_t, Bytes> out{};
    EncodeRecord(r, out.data());
    return out;
}

}  // namespace

// Each Decode call reads the named fields out of the record's own raw bytes, so the fields follow
// any change to the raw image.
void DecodeFrame(frame_rec& f) { DecodeRecord(f.Raw.data(), f); }
std::array<uint8_t, FrameRecBytes> EncodeFrame(const frame_rec& f) { return Encoded<FrameRecBytes>(f); }
void DecodeObjectHead(object_rec& o) { DecodeRecord(o.Head.data(), o); }
std::array<uint8_t, ObjectHeadBytes> EncodeObjectHead(const object_rec& o) { return Encoded<ObjectHeadBytes>(o); }
void DecodeReadout(readout_rec& r) { DecodeRecord(r.Raw.data(), r); }
std::array<uint8_t, ReadoutRecBytes> EncodeReadout(const readout_rec& r) { return Encoded<ReadoutRecBytes>(r); }
void DecodeAllowHead(allow_rec& a) { DecodeRecord(a.Head.data(), a); }
std::array<uint8_t, AllowHeadBytes> EncodeAllowHead(const allow_rec& a) { return Encoded<AllowHeadBytes>(a); }
void DecodeAllowSeg(allowseg_rec& s) { DecodeRecord(s.Raw.data(), s); }
std::array<uint8_t, AllowSegBytes> EncodeAllowSeg(const allowseg_rec& s) { return Encoded<AllowSegBytes>(s); }
void DecodeMassPoint(masspoint_rec& p) { DecodeRecord(p.Raw.data(), p); }
std::array<uint8_t, MassPointBytes> EncodeMassPoint(const masspoint_rec& p) { return Encoded<MassPointBytes>(p); }

// ---- the whole file --------------------------------------------------------

// Record bounds: every count is checked against the bytes left before its
// records are allocated, with the least each record takes in the file: frame
// 48, object head 160 (then its points, 16 each), read-out point 48, allowable
// segment 168, hold mass entry 32 (eight curve counts), mass curve point 64.
// The tables bound themselves (67 bytes at least).
void DecodeShipInfo(BinReader& r, shipinfo_rec& s) {
    auto fixed = r.Block<ShipFixedBytes>();
    DecodeRecord(fixed.data(), s);

    const int32_t nFrames = r.Count(FrameRecBytes);
    s.FrameList = ReadRecords<frame_rec, FrameRecBytes>(r, nFrames);

    // The outline lists are stored profile, section, plan, which is not the order they are
    // declared in.
    s.ProfileObjects = ReadObjects(r);
    s.SectionObjects = ReadObjects(r);
    s.PlanObjects = ReadObjects(r);

    const int32_t nReadouts = r.Count(ReadoutRecBytes);
    s.ClassAllow.readouts = ReadRecords<readout_rec, ReadoutRecBytes>(r, nReadouts);
    // Allowables alternate by condition: SEA intact, SEA flooded, PORT intact, PORT flooded.
    for (size_t i = 0; i < 2; ++i) {
        ReadAllowSet(r, s.ClassAllow.intact[i]);
        ReadAllowSet(r, s.ClassAllow.flooded[i]);
    }

    // Only the first eleven slots are stored; slot 11 is reset to an empty table.
    for (size_t k = 0; k < ShipTableSlots; ++k)
        s.ShipTables.Tables[k] = k < StoredShipTables ? ReadShipFileTable(r) : xyztable_rec();

    const int32_t nHolds = r.Count(MassCurveCountsBytes);
    // Each hold entry has eight curves, read in MassCurves order, each led by its own point count.
    s.ShipTables.CargoMassList.assign(size_t(nHolds), cargomass_rec());
    for (cargomass_rec& e : s.ShipTables.CargoMassList)
        for (auto* curve : MassCurves(e)) *curve = ReadMassCurve(r);

    // Each of the 51 options is stored as its enabled byte followed by its Short<50> text.
    for (shipoption_rec& o : s.Options) {
        o.Enabled = r.Byte();
        o.Text = r.Short<50>();
    }
    // Whatever follows the options is not part of the ship data.
}

std::vector<uint8_t> EncodeShipInfo(const shipinfo_rec& s) {
    BinWriter w;
    w.Block(EncodeShipFixed(s));

    // Lists are written with their actual sizes as counts, so the reader finds exactly the records
    // that follow.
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

void CheckShipInfo(const shipinfo_rec& s, const std::string& fileName) {
    // The place text is built only when a check fails; fileName is captured by reference and the
    // record name by value, because at is called with temporaries.
    auto at = [&](std::string record) {
        return std::function<std::string()>([&fileName, record] { return fileName + ": " + record; });
    };
    auto each = [&](const auto& list, const std::string& name) {
        for (size_t i = 0; i < list.size(); ++i) CheckRecord(list[i], at(name + " " + std::to_string(i + 1)));
    };
    // Outline objects and options are not checked here.
    CheckRecord(s, at("ship particulars"));
    each(s.FrameList, "frame");
    each(s.ClassAllow.readouts, "strength read-out point");
    for (size_t i = 0; i < 2; ++i) {
        const std::string cond = i == 0 ? "SEA" : "PORT";
        for (const auto& [set, kind] : {std::pair{&s.ClassAllow.intact[i], "intact "},
                                        std::pair{&s.ClassAllow.flooded[i], "flooded "}}) {
            const std::string name = kind + cond + " allowables";
            CheckRecord(*set, at(name));
            each(set->sfsegs, name + " SF segment");
            each(set->bmsegs, name + " BM segment");
            each(set->tmsegs, name + " TM segment");
        }
    }
    for (size_t k = 0; k < StoredShipTables; ++k)
        CheckTableValues(s.ShipTables.Tables[k], fileName, "ship table " + std::to_string(k + 1));
    static const char* const curveNames[8] = {"SEA one-hold maximum",   "SEA one-hold minimum",
                                              "SEA two-holds maximum",  "SEA two-holds minimum",
                                              "PORT one-hold maximum",  "PORT one-hold minimum",
                                              "PORT two-holds maximum", "PORT two-holds minimum"};
    for (size_t h = 0; h < s.ShipTables.CargoMassList.size(); ++h) {
        auto curves = MassCurves(s.ShipTables.CargoMassList[h]);
        for (size_t k = 0; k < curves.size(); ++k)
            each(*curves[k], "hold " + std::to_string(h + 1) + " " + curveNames[k] + " mass curve point");
    }
}

bool ReadShipInfoFile(const std::string& fileName, shipinfo_rec& ship) {
    // The .LSI name is derived from fileName, so any extension fileName has is replaced.
    const std::string path = ShipDataFileName(fileName, ".LSI");
    // False means only that the file is absent; an invalid value throws RecordError from
    // CheckShipInfo instead.
    if (!FileExists(path)) return false;
    BinReader r = BinReader::FromFile(path);
    // Decode into a fresh record: a damaged file leaves the caller's record
    // as it was instead of half filled.
    shipinfo_rec s;
    DecodeShipInfo(r, s);
    CheckShipInfo(s, path);
    ship = std::move(s);
    return true;
}

void WriteShipInfoFile(const std::string& fileName, const shipinfo_rec& ship) {
    // The whole image is encoded in memory before it is handed to WriteFileAtomically.
    WriteFileAtomically(ShipDataFileName(fileName, ".LSI"), EncodeShipInfo(ship));
}

}  // namespace kv

#include "base/Text.h"
#include "model/TankGroupFile.h"

#include "model/RecordCodec.h"
#include "model/ShipFileSupport.h"

namespace kv {

// The fixed part of a tank (536 bytes). Every particular enters some
// calculation: extents and heights the strength, flooding and hold masses,
// capacities and grain data the tank contents and grain stability, the
// pump rate and sequence weight the loading sequence.
template <>
struct RecordLayout<tank_rec> {
    static auto& Image(auto& r) { return r.Fixed; }
    template <class V, class R>
    static void Fields(V& v, R& t) {
        v(4, t.TankName, "TankName");
        v(56, t.TopZ, "TopZ", Number);
        v(72, t.BottomZ, "BottomZ", Number);
        v(136, t.AftEnd, "AftEnd", Number);
        v(152, t.ForeEnd, "ForeEnd", Number);
        v(168, t.TransY1, "TransY1", Number);
        v(184, t.TransY2, "TransY2", Number);
        v(216, t.MaxSeqWeight, "MaxSeqWeight", Number);
        v(232, t.MaxPumpRate, "MaxPumpRate", Number);
        v(248, t.MaxVolume, "MaxVolume", Number);
        v(264, t.MaxLevel, "MaxLevel", Number);
        v(280, t.MaxFSM, "MaxFSM", Number);
        v(296, t.DefaultSG, "DefaultSG", Number);
        v(312, t.MaxGSM, "MaxGSM", Number);
        v(328, t.TrimmedVolume, "TrimmedVolume", Number);
        v(344, t.UntrimmedVolume, "UntrimmedVolume", Number);
        v(360, t.FullGSM1, "FullGSM1", Number);
        v(376, t.FullGSM2, "FullGSM2", Number);
        v(392, t.GrainVCG1, "GrainVCG1", Number);
        v(408, t.GrainVCG2, "GrainVCG2", Number);
        for (size_t i = 0; i < 3; ++i) v(424 + 10 * i, t.SFFactors[i], FieldName("SFFactors", i), Number);
        v(488, t.DBMaxVolume, "DBMaxVolume", Number);
        v(504, t.SlackFactor, "SlackFactor", Number);
        v(520, t.FSMReduction, "FSMReduction", Number);
    }
};

namespace {

// Stored table slots 1..12 in file order, mapped onto the tank's tables:
// 1-7 the tank tables, 8-10 the spare tables, 11 OptTables[1], 12 OptTables[0]
// (the hold grain table).
template <class Tank>
auto StoredTableSlots(Tank& t) {
    return std::array{&t.TkTables[0], &t.TkTables[1], &t.TkTables[2], &t.TkTables[3],
                      &t.TkTables[4], &t.TkTables[5], &t.TkTables[6], &t.SpareTables[0],
                      &t.SpareTables[1], &t.SpareTables[2], &t.OptTables[1], &t.OptTables[0]};
}

// Slots 8 to 10 and 11 (OptTables[1]) are kept for writing back only.
bool KeptTableSlot(size_t k) { return k >= 7 && k <= 10; }

}  // namespace

void DecodeTankFixed(tank_rec& t) { DecodeRecord(t.Fixed.data(), t); }

std::array<uint8_t, TankFixedBytes> EncodeTankFixed(const tank_rec& t) {
    std::array<uint8_t, TankFixedBytes> out{};
    EncodeRecord(t, out.data());
    return out;
}

// Bounds: a group's tank count is checked against the bytes left with the
// least a tank takes (536 + 12 x 67 bytes) before the tanks are allocated;
// the tables bound themselves.
void DecodeTankGroups(BinReader& r, tankgroup_rec& groups) {
    for (size_t g = 0; g < groups.Groups.size(); ++g) {
        grinfo_rec& gr = groups.Groups[g];
        gr = grinfo_rec();
        int32_t stored = r.Int32();
        r.Int32();  // the stored group index; the position is the index
        gr.GroupIndex = int32_t(g);
        gr.GroupName = r.Short<50>();
        r.RequireRecords(stored, TankMinBytes);
        gr.TankCount = stored > 0 ? stored : 0;
        gr.Tanks.resize(size_t(gr.TankCount));
        for (tank_rec& t : gr.Tanks) {
            auto fixed = r.Block<TankFixedBytes>();
            DecodeRecord(fixed.data(), t);
            for (xyztable_rec* table : StoredTableSlots(t)) *table = ReadShipFileTable(r);
        }
    }
}

std::vector<uint8_t> EncodeTankGroups(const tankgroup_rec& groups) {
    BinWriter w;
    for (size_t g = 0; g < groups.Groups.size(); ++g) {
        const grinfo_rec& gr = groups.Groups[g];
        w.Int32(int32_t(gr.Tanks.size()));
        w.Int32(int32_t(g));
        w.Short(gr.GroupName);
        for (const tank_rec& t : gr.Tanks) {
            w.Block(EncodeTankFixed(t));
            for (const xyztable_rec* table : StoredTableSlots(t)) WriteStoredTable(w, *table);
        }
    }
    return w.data();
}

void CheckTankGroups(const tankgroup_rec& groups, const std::string& fileName) {
    for (size_t g = 0; g < groups.Groups.size(); ++g)
        for (size_t i = 0; i < groups.Groups[g].Tanks.size(); ++i) {
            const tank_rec& t = groups.Groups[g].Tanks[i];
            const std::string name = "group " + std::to_string(g) + " tank " + std::to_string(i + 1) + " \"" +
                                     Trimmed(t.TankName.str()) + "\"";
            CheckRecord(t, [&] { return fileName + ": " + name; });
            auto slots = StoredTableSlots(t);
            for (size_t k = 0; k < slots.size(); ++k)
                if (!KeptTableSlot(k)) CheckTableValues(*slots[k], fileName, name + " table " + std::to_string(k + 1));
        }
}

bool ReadTankGroupFile(const std::string& fileName, tankgroup_rec& groups) {
    const std::string path = ShipDataFileName(fileName, ".TGP");
    if (!FileExists(path)) return false;
    BinReader r = BinReader::FromFile(path);
    tankgroup_rec g;
    DecodeTankGroups(r, g);
    CheckTankGroups(g, path);
    groups = std::move(g);
    return true;
}

void WriteTankGroupFile(const std::string& fileName, const tankgroup_rec& groups) {
    WriteFileAtomically(ShipDataFileName(fileName, ".TGP"), EncodeTankGroups(groups));
}

}  // namespace kv

/*
 * Reads and writes the stowage geometry image: five int32 counts (bays, then rows and tiers for
 * each of the two sections), a counted port list, a counted list of 2832-byte IMDG entries, and
 * one block per bay holding its name, kind and both sections. Decoding checks each count against
 * the bytes left before it allocates. ReadContainerGeometry decodes and checks into a local record
 * and moves it into geo only on success. Encoding writes every section at exactly the header's row
 * and tier counts, so writer and reader agree on block sizes.
 */
#include "model/ContainerGeometryFile.h"

#include <cmath>
#include <limits>

#include "model/RecordCodec.h"
#include "model/ShipFileSupport.h"

namespace kv {

// A slot (48 bytes): its state, the position of its box and two bytes of
// marks. The position places every container stowed in it.
template <>
struct RecordLayout<cell_rec> {
    template <class V, class R>
    static void Fields(V& v, R& c) {
        v(0, c.state, "state");
        // pad and spare go through as raw bytes, so they come back exactly as read.
        v.Bytes(4, c.pad);
        v(8, c.x, "x", Number);
        v(16, c.y, "y", Number);
        v(24, c.z, "z", Number);
        v(32, c.mark, "mark");
        v.Bytes(33, c.spare);
    }
};

namespace {

// Zero or negative counts read and write nothing.
size_t NonNeg(int32_t n) { return n > 0 ? size_t(n) : 0; }

void ReadCell(BinReader& r, cell_rec& c) {
    auto image = r.Block<CellRecBytes>();
    DecodeRecord(image.data(), c);
    // Occupancy is never taken from the geometry file; the loading
    // condition's containers set it again.
    if (c.state == 2) c.state = 1;
}

void WriteCell(BinWriter& w, const cell_rec& c) {
    std::array<uint8_t, CellRecBytes> image{};
    EncodeRecord(c, image.data());
    w.Block(image);
}

// Order in the file: row names, tier names, row weight limits, row values, then the slots row by
// row with tiers inner; BayBlockBytes must add up the same parts.
void ReadSection(BinReader& r, cellinfo_rec& sec, size_t rows, size_t tiers) {
    sec.row_names.resize(rows);
    for (auto& n : sec.row_names) n = r.Short<5>();
    sec.tier_names.resize(tiers);
    for (auto& n : sec.tier_names) n = r.Short<5>();
    sec.row_max_weight.resize(rows);
    for (float& v : sec.row_max_weight) v = r.Single();
    sec.row_value.resize(rows);
    for (int32_t& v : sec.row_value) v = r.Int32();
    sec.cells.assign(rows, std::vector<cell_rec>(tiers));
    for (auto& row : sec.cells)
        for (cell_rec& c : row) ReadCell(r, c);
}

// Writes exactly rows x tiers of everything, as the header promises; entries
// missing from the arrays are written as zeros so the file stays readable.
void WriteSection(BinWriter& w, const cellinfo_rec& sec, size_t rows, size_t tiers) {
    for (size_t i = 0; i < rows; ++i) w.Short(i < sec.row_names.size() ? sec.row_names[i] : ShortString<5>());
    for (size_t i = 0; i < tiers; ++i) w.Short(i < sec.tier_names.size() ? sec.tier_names[i] : ShortString<5>());
    for (size_t i = 0; i < rows; ++i) w.Single(i < sec.row_max_weight.size() ? sec.row_max_weight[i] : 0.0f);
    for (size_t i = 0; i < rows; ++i) w.Int32(i < sec.row_value.size() ? sec.row_value[i] : 0);
    const cell_rec empty;
    // Only rows x tiers are written, so list entries beyond the header counts are not saved.
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < tiers; ++j) {
            bool held = i < sec.cells.size() && j < sec.cells[i].size();
            WriteCell(w, held ? sec.cells[i][j] : empty);
        }
}

}  // namespace

// Sums in 128 bits so huge counts cannot wrap: per section 6 bytes a row name, 6 a tier name, 8 a
// row limit and value, 48 a slot. Rows {2,3} and tiers {1,4} give 10 + (12+6+16+96) +
// (18+24+24+576) = 782.
uint64_t BayBlockBytes(const std::array<int32_t, 2>& rows, const std::array<int32_t, 2>& tiers) {
    unsigned __int128 bytes = BayHeadBytes;
    for (size_t s = 0; s < 2; ++s) {
        unsigned __int128 r = NonNeg(rows[s]), t = NonNeg(tiers[s]);
        bytes += 6 * r + 6 * t + 8 * r + CellRecBytes * r * t;
    }
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    return bytes > most ? most : uint64_t(bytes);
}

// Bounds: the port count is checked with 107 bytes a port, the IMDG count
// with 2832 bytes an entry, and the bay count with the exact size of a bay
// block for the header's row and tier counts, all before anything is
// allocated. Negative counts read no records and are kept as stored.
void DecodeContainerGeometry(BinReader& r, continfo_rec& geo) {
    geo = continfo_rec();
    geo.bay_count = r.Int32();
    geo.row_count[0] = r.Int32();
    geo.row_count[1] = r.Int32();
    geo.tier_count[0] = r.Int32();
    geo.tier_count[1] = r.Int32();

    int32_t nPorts = r.Count(PortRecBytes);
    geo.port_list.resize(size_t(nPorts));
    for (port_rec& p : geo.port_list) {
        p.code = r.Short<5>();
        p.name = r.Short<100>();
    }

    int32_t nImdg = r.Count(ImdgEntrySize);
    geo.imdg_list.resize(size_t(nImdg));
    for (imdg_rec& e : geo.imdg_list) r.Bytes(e.Raw.data(), ImdgEntrySize);

    const size_t nBays = NonNeg(geo.bay_count);
    if (nBays > 0) {
        uint64_t block = BayBlockBytes(geo.row_count, geo.tier_count);
        // Compared by division so nBays * block never overflows; a saturated block fails the first
        // test. With 1000 bytes left and a 782-byte block, one bay passes and two throw.
        if (block > r.remaining() || nBays > r.remaining() / block) r.ThrowBeyondEnd();
    }
    geo.bays.resize(nBays);
    for (baycell_rec& bay : geo.bays) {
        bay.bay_name = r.Short<5>();
        bay.bay_kind = r.Int32();
        for (size_t s = 0; s < 2; ++s)
            ReadSection(r, bay.sections[s], NonNeg(geo.row_count[s]), NonNeg(geo.tier_count[s]));
    }
}

std::vector<uint8_t> EncodeContainerGeometry(const continfo_rec& geo) {
    BinWriter w;
    w.Int32(StoredCount(geo.bay_count, geo.bays.size()));
    w.Int32(geo.row_count[0]);
    w.Int32(geo.row_count[1]);
    w.Int32(geo.tier_count[0]);
    w.Int32(geo.tier_count[1]);

    // Port and IMDG counts come from the list sizes, so they always match the records written
    // after them.
    w.Int32(int32_t(geo.port_list.size()));
    for (const port_rec& p : geo.port_list) {
        w.Short(p.code);
        w.Short(p.name);
    }
    w.Int32(int32_t(geo.imdg_list.size()));
    for (const imdg_rec& e : geo.imdg_list) w.Block(e.Raw);

    for (const baycell_rec& bay : geo.bays) {
        w.Short(bay.bay_name);
        w.Int32(bay.bay_kind);
        for (size_t s = 0; s < 2; ++s)
            WriteSection(w, bay.sections[s], NonNeg(geo.row_count[s]), NonNeg(geo.tier_count[s]));
    }
    return w.data();
}

// Stops at the first fault: row limits are tested directly, slots through CheckRecord, which tests
// the Number fields x, y and z. Bays are numbered from 1 in the message, e.g. the first bay named
// 01 reads as bay 1 "01" ON DECK.
void CheckContainerGeometry(const continfo_rec& geo, const std::string& fileName) {
    for (size_t b = 0; b < geo.bays.size(); ++b)
        for (size_t s = 0; s < 2; ++s) {
            const cellinfo_rec& sec = geo.bays[b].sections[s];
            const std::string name = "bay " + std::to_string(b + 1) + " \"" + geo.bays[b].bay_name.str() + "\" " +
                                     (s == 0 ? "ON DECK" : "IN HOLD");
            for (size_t i = 0; i < sec.row_max_weight.size(); ++i)
                if (!std::isfinite(sec.row_max_weight[i]))
                    throw RecordError(fileName + ": " + name + " row " + std::to_string(i + 1) +
                                      ", field row_max_weight holds no valid number");
            for (size_t i = 0; i < sec.cells.size(); ++i)
                for (size_t j = 0; j < sec.cells[i].size(); ++j)
                    CheckRecord(sec.cells[i][j], [&] {
                        return fileName + ": " + name + " row " + std::to_string(i + 1) + " tier " +
                               std::to_string(j + 1);
                    });
        }
}

// The file name comes from ShipDataFileName with .CNT; geo changes only after both decode and
// check succeed, since any throw leaves only g behind.
bool ReadContainerGeometry(const std::string& fileName, continfo_rec& geo) {
    const std::string path = ShipDataFileName(fileName, ".CNT");
    if (!FileExists(path)) return false;
    BinReader r = BinReader::FromFile(path);
    continfo_rec g;
    DecodeContainerGeometry(r, g);
    CheckContainerGeometry(g, path);
    geo = std::move(g);
    return true;
}

void WriteContainerGeometry(const std::string& fileName, const continfo_rec& geo) {
    WriteFileAtomically(ShipDataFileName(fileName, ".CNT"), EncodeContainerGeometry(geo));
}

}  // namespace kv

// Truncated and garbage ship data files: every reader must stop with IoError,
// never crash, hang or allocate what the file cannot hold.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "ShipFileFixtures.h"
#include "TestSupport.h"
#include "model/ContainerGeometryFile.h"
#include "model/ShipInfoFile.h"
#include "model/TankGroupFile.h"

using namespace kv;

namespace {

// One ship data file format: its name for messages, a builder for a valid image of it, and a
// decode into a throwaway record.
struct Reader {
    const char* name;
    std::function<std::vector<uint8_t>()> image;
    std::function<void(BinReader&)> decode;
};

// The three readers every damage test walks over. Each call of image builds a new byte vector.
std::vector<Reader> Readers() {
    return {
        {"LSI", [] { return kvtest::ShipFileImage(); },
         [](BinReader& r) {
             shipinfo_rec s;
             DecodeShipInfo(r, s);
         }},
        {"TGP", [] { return kvtest::TankFileImage(); },
         [](BinReader& r) {
             tankgroup_rec g;
             DecodeTankGroups(r, g);
         }},
        {"CNT", [] { return kvtest::ContainerFileImage(); },
         [](BinReader& r) {
             continfo_rec g;
             DecodeContainerGeometry(r, g);
         }},
    };
}

}  // namespace

// Every prefix of a valid file (shorter than the whole) is a short file.
TEST(ShipFileDamage, EveryPrefixOfAValidFileThrowsIoError) {
    for (const Reader& rd : Readers()) {
        const std::vector<uint8_t> full = rd.image();
        {
            // The whole image must decode first, so that a throw for a prefix comes from its
            // length and not from a bad fixture.
            BinReader whole(full, rd.name);
            ASSERT_NO_THROW(rd.decode(whole)) << rd.name;
        }
        // A 100-byte image gives 100 runs, with lengths 0 to 99, and each one must throw IoError.
        for (size_t len = 0; len < full.size(); ++len) {
            // A new vector holds only the first len bytes, so the reader sees a file that truly
            // ends there.
            BinReader r(std::vector<uint8_t>(full.begin(), full.begin() + long(len)), rd.name);
            EXPECT_THROW(rd.decode(r), IoError) << rd.name << " prefix " << len;
        }
    }
}

// Counts that promise more than the file holds are refused before anything
// is allocated.
TEST(ShipFileDamage, AbsurdCountsAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<void(BinReader&)> decode;
    };
    // Decodes the bytes as a ship particulars file into a throwaway record.
    auto lsi = [](BinReader& r) {
        shipinfo_rec s;
        DecodeShipInfo(r, s);
    };
    // Builds a ship particulars image: 720 zero bytes, then the case's own words, then 4096 zero
    // bytes, which is far less than any of the counts asks for.
    auto withFixed = [](std::function<void(kvtest::Image&)> rest) {
        kvtest::Image im;
        im.bytes(std::vector<uint8_t>(720, 0));
        rest(im);
        im.bytes(std::vector<uint8_t>(4096, 0));  // room that is still far too small
        return im.data;
    };
    // Each case sets a count, most to the largest Int32, behind which the file holds only a few
    // kilobytes. The reader must throw IoError rather than try to allocate for that count.
    std::vector<Case> cases = {
        {"frame count", withFixed([](kvtest::Image& im) { im.i32(0x7FFFFFFF); }), lsi},
        {"object count", withFixed([](kvtest::Image& im) { im.i32(0).i32(100000); }), lsi},
        {"point count",
         withFixed([](kvtest::Image& im) { im.i32(0).i32(1).bytes(kvtest::ObjectHead("X", 0, 0x40000000, 1)); }), lsi},
        {"segment count",
         withFixed([](kvtest::Image& im) { im.i32(0).i32(0).i32(0).i32(0).i32(0).bytes(kvtest::AllowHead(0, 0x7FFFFFF0, 0, 1)); }),
         lsi},
        {"table rows with columns, no layers",
         withFixed([](kvtest::Image& im) {
             im.i32(0).i32(0).i32(0).i32(0).i32(0);
             for (int i = 0; i < 4; ++i) im.bytes(kvtest::AllowHead(0, 0, 0, 1));
             im.shortStr("", 50, 0).i32(20).i32(0x7FFFFFFF).i32(0).i32(0);
         }),
         lsi},
        {"tank count",
         [] {
             kvtest::Image im;
             // For the tank count case the first word is 1000000, with only 100000 bytes behind
             // it, far too few for that many tanks.
             im.i32(1000000).i32(0).shortStr("", 50, 0).bytes(std::vector<uint8_t>(100000, 0));
             return im.data;
         }(),
         [](BinReader& r) {
             tankgroup_rec g;
             DecodeTankGroups(r, g);
         }},
        {"bay count",
         [] {
             kvtest::Image im;
             im.i32(0x7FFFFFFF).i32(1).i32(1).i32(1).i32(1).i32(0).i32(0).bytes(std::vector<uint8_t>(1000, 0));
             return im.data;
         }(),
         [](BinReader& r) {
             continfo_rec g;
             DecodeContainerGeometry(r, g);
         }},
        {"rows x tiers overflow",
         [] {
             kvtest::Image im;
             // Two words here are the largest Int32. As rows times tiers their product passes 32
             // bits, and the reader must still refuse it with IoError.
             im.i32(1).i32(0x7FFFFFFF).i32(0).i32(0x7FFFFFFF).i32(0).i32(0).i32(0).bytes(std::vector<uint8_t>(1000, 0));
             return im.data;
         }(),
         [](BinReader& r) {
             continfo_rec g;
             DecodeContainerGeometry(r, g);
         }},
        {"port count",
         [] {
             kvtest::Image im;
             im.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0x7FFFFFFF).bytes(std::vector<uint8_t>(1000, 0));
             return im.data;
         }(),
         [](BinReader& r) {
             continfo_rec g;
             DecodeContainerGeometry(r, g);
         }},
    };
    for (const Case& c : cases) {
        // Every case must end in IoError; any other exception or a crash fails the test.
        BinReader r(c.bytes, "x");
        EXPECT_THROW(c.decode(r), IoError) << c.what;
    }
}

// Random damage to valid files: each reader either reads the file or throws
// IoError. (A crash, a hang or another exception fails the test.)
TEST(ShipFileDamage, GarbageGivesIoErrorOrAResultNeverACrash) {
    // A fixed seed makes every run damage the same bytes, so a failure repeats.
    std::mt19937 rng(12345);
    for (const Reader& rd : Readers()) {
        const std::vector<uint8_t> full = rd.image();
        int thrown = 0;
        // 300 damaged copies per reader, each with 1 to 8 changes.
        for (int trial = 0; trial < 300; ++trial) {
            std::vector<uint8_t> bytes = full;
            int flips = 1 + int(rng() % 8);
            for (int f = 0; f < flips; ++f) {
                // Half the changes write a random Int32 where four bytes fit from the chosen
                // position; the rest replace a single byte.
                size_t at = rng() % bytes.size();
                // Mostly damage to count-sized words: put a random Int32 there.
                if (at + 4 <= bytes.size() && rng() % 2) PutInt32(bytes.data(), at, int32_t(rng()));
                else bytes[at] = uint8_t(rng());
            }
            BinReader r(bytes, rd.name);
            try {
                // Only IoError is caught. Any other exception leaves the test body, and gtest
                // reports it as a failure.
                rd.decode(r);
            } catch (const IoError&) {
                ++thrown;
            }
        }
        EXPECT_GT(thrown, 0) << rd.name;  // the damage did reach the counts
    }
    // Pure noise of a few sizes.
    for (size_t n : {size_t(3), size_t(700), size_t(5000), size_t(70000)}) {
        // Random buffers of 3, 700, 5000 and 70000 bytes go to each reader. Only a crash, a hang
        // or an exception other than IoError counts here, since noise may by chance decode.
        for (const Reader& rd : Readers()) {
            std::vector<uint8_t> bytes(n);
            for (uint8_t& b : bytes) b = uint8_t(rng());
            BinReader r(bytes, rd.name);
            try {
                rd.decode(r);
            } catch (const IoError&) {
            }
        }
    }
}

// The file readers refuse a value that enters a calculation but is not a
// finite number in a valid encoding, naming the file, the record and the
// field; a value that is only kept or shown may hold anything.
TEST(ShipFileDamage, ValuesACalculationTakesMustBeNumbers) {
    // NaN and an unnormal value are the two bad values the expected messages name.
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    Extended unnormal = 0;
    {
        const uint64_t mantissa = 0x4000000000000000ull;  // integer bit clear
        const uint16_t exponent = 0x3FFF;
        // Builds the unnormal value byte by byte: the mantissa fills the first 8 bytes and the
        // exponent the next 2.
        std::memcpy(&unnormal, &mantissa, 8);
        std::memcpy(reinterpret_cast<uint8_t*>(&unnormal) + 8, &exponent, 2);
    }
    // Decodes the valid fixture, applies one change and encodes it again, so the bytes differ from
    // a good file only in the changed field.
    auto lsi = [](std::function<void(shipinfo_rec&)> change) {
        BinReader r(kvtest::ShipFileImage(), "x");
        shipinfo_rec s;
        DecodeShipInfo(r, s);
        change(s);
        return EncodeShipInfo(s);
    };
    // The same round trip, for the tank group file.
    auto tgp = [](std::function<void(tankgroup_rec&)> change) {
        BinReader r(kvtest::TankFileImage(), "x");
        tankgroup_rec g;
        DecodeTankGroups(r, g);
        change(g);
        return EncodeTankGroups(g);
    };
    // The same round trip, for the container geometry file.
    auto cnt = [](std::function<void(continfo_rec&)> change) {
        BinReader r(kvtest::ContainerFileImage(), "x");
        continfo_rec g;
        DecodeContainerGeometry(r, g);
        change(g);
        return EncodeContainerGeometry(g);
    };
    struct Case {
        const char* what;
        const char* file;
        std::vector<uint8_t> bytes;
        const char* message;  // empty: the file reads
    };
    // Messages count places from one: FrameList[2] is frame 3, tmsegs[0] is TM segment 1, bays[1]
    // is bay 2 and cells[0][2] is row 1 tier 3. Group numbers keep their index.
    const std::vector<Case> cases = {
        {"lightweight", "R549.LSI", lsi([&](shipinfo_rec& s) { s.LightWeight = nan; }),
         "R549.LSI: ship particulars, field LightWeight holds no valid number (NaN)"},
        {"draft mark", "R549.LSI", lsi([&](shipinfo_rec& s) { s.DraftMarks[2][0] = double(nan); }),
         "field DraftMarks[6] holds no valid number (NaN)"},
        {"frame position", "R549.LSI", lsi([&](shipinfo_rec& s) { s.FrameList[2].PosMM = unnormal; }),
         "R549.LSI: frame 3, field PosMM holds no valid number (unnormal)"},
        {"allowable segment", "R549.LSI",
         lsi([&](shipinfo_rec& s) { s.ClassAllow.intact[1].tmsegs[0].Pos2Fore = -std::numeric_limits<Extended>::infinity(); }),
         "R549.LSI: intact PORT allowables TM segment 1, field Pos2Fore holds no valid number (infinity)"},
        {"hydrostatic table", "R549.LSI",
         lsi([&](shipinfo_rec& s) { s.ShipTables.Tables[HydroTableSlot].Values[2][2][3] = unnormal; }),
         "R549.LSI: ship table 2 \"HYDROSTATICS\", value at layer \"0.0\", column \"DRAFT\", row 3 holds no valid "
         "number (unnormal)"},
        {"hold mass point", "R549.LSI",
         lsi([&](shipinfo_rec& s) { s.ShipTables.CargoMassList[0].TwoHolds[0].MaxCurve[1].Mass = nan; }),
         "R549.LSI: hold 1 SEA two-holds maximum mass curve point 2, field Mass"},
        {"shown only: outline end and a frame's third value", "R549.LSI", lsi([&](shipinfo_rec& s) {
             // These fields are only kept or shown, so NaN and unnormal values in them must read
             // without error.
             s.ForeEndX = nan;
             s.FrameList[0].Third = unnormal;
             s.PlanObjects[0].Outline[0].X = double(nan);
         }),
         ""},
        {"tank capacity", "R549.TGP", tgp([&](tankgroup_rec& g) { g.Groups[1].Tanks[1].MaxVolume = nan; }),
         "R549.TGP: group 1 tank 2 \"NO.2 HOLD\", field MaxVolume holds no valid number (NaN)"},
        {"tank base table", "R549.TGP",
         tgp([&](tankgroup_rec& g) { g.Groups[2].Tanks[0].TkTables[TkBase].Values[1][2][1] = unnormal; }),
         "R549.TGP: group 2 tank 1 \"FPT\" table 1 \"T1\", value at layer \"0\", column \"VOLUME\", row 1"},
        {"kept table", "R549.TGP", tgp([&](tankgroup_rec& g) { g.Groups[1].Tanks[0].OptTables[1].Values[1][1][1] = nan; }),
         ""},
        {"slot position", "R549.CNT", cnt([&](continfo_rec& g) { g.bays[1].sections[1].cells[0][2].z = double(nan); }),
         "R549.CNT: bay 2 \"03\" IN HOLD row 1 tier 3, field z holds no valid number (NaN)"},
        {"row weight limit", "R549.CNT",
         cnt([&](continfo_rec& g) { g.bays[0].sections[0].row_max_weight[1] = std::numeric_limits<float>::infinity(); }),
         "R549.CNT: bay 1 \"01\" ON DECK row 2, field row_max_weight holds no valid number"},
    };
    for (const Case& c : cases) {
        kvtest::TempDir dir;
        const std::string path = dir.file(c.file);
        kvtest::WriteBytes(path, c.bytes);
        auto read = [&] {
            // substr(5) drops the base name and the dot, so R549.LSI gives LSI; this relies on a
            // four-letter base name.
            const std::string ext = std::string(c.file).substr(5);
            if (ext == "LSI") {
                shipinfo_rec s;
                ReadShipInfoFile(path, s);
            } else if (ext == "TGP") {
                tankgroup_rec g;
                ReadTankGroupFile(path, g);
            } else {
                continfo_rec g;
                ReadContainerGeometry(path, g);
            }
        };
        // An empty message means the file must read without any error.
        if (std::string(c.message).empty()) {
            EXPECT_NO_THROW(read()) << c.what;
            continue;
        }
        try {
            read();
            // Reached only when reading did not throw.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RecordError& e) {
            // The message must hold both the expected text and the full path it was read from. A
            // throw other than RecordError escapes and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.what;
        }
    }
}

// A table with rows but no columns (or no layers) stores only its head and
// costs nothing in memory: many rows are no reason to refuse a ship file.
TEST(ShipFileDamage, TablesWithoutColumnsOrLayersReadWhateverTheirRowCount) {
    // Each pair gives a column count and a layer count with at least one of them 0, and the table
    // then gets 50,000,000 rows.
    for (auto [cols, layers] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{0, 0}}) {
        BinReader image(kvtest::ShipFileImage(), "x");
        shipinfo_rec s;
        DecodeShipInfo(image, s);
        xyztable_rec& t = s.ShipTables.Tables[GMLimitDamTableSlot];
        t.Resize(cols, 50000000, layers);
        // Column heads are filled from index 1 up to cols.
        for (int c = 1; c <= cols; ++c) t.ColHeads[size_t(c)].set("C");
        kvtest::TempDir dir;
        kvtest::WriteBytes(dir.file("R549.LSI"), EncodeShipInfo(s));
        shipinfo_rec back;
        ASSERT_NO_THROW(ReadShipInfoFile(dir.file("R549.LSI"), back)) << cols << " " << layers;
        // The row count survives the round trip with no row data behind it.
        EXPECT_EQ(back.ShipTables.Tables[GMLimitDamTableSlot].RowCount, 50000000);
        EXPECT_EQ(back.Options[3].Text.str(), "2");  // what follows the table still lines up
    }
    // Many layers and columns without rows still take an array each: they
    // stay bounded by the bytes of the file.
    BinWriter w;
    // A stored table head with two counts of 4000, two zero counts and 8000 headings. Nothing
    // follows the headings.
    w.Short(ShortString<50>("EMPTY COLUMNS"));
    w.Int32(4000);
    w.Int32(0);
    w.Int32(4000);
    w.Int32(0);
    for (int i = 0; i < 8000; ++i) w.Short(ShortString<50>("H"));
    BinReader r(w.data(), "t.tgp");
    // The headings are all present, but the arrays for that many layers and columns have no bytes
    // left behind them, so reading must throw IoError.
    EXPECT_THROW(ReadStoredTable(r), IoError);
}

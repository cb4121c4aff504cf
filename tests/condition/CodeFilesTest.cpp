/*
 * Tests the binary code files (cargo codes, constant deadweight sets, container port codes) and
 * the settings file by writing them into a temporary directory, reading them back and comparing
 * either the values or the whole byte image. Hand-built images fill every byte from a seeded
 * generator, so a round trip must also keep bytes the reader does not interpret. Damage affects
 * the readers differently: the cargo and port readers leave an empty list, while the constant-set
 * and settings readers throw an error that names the file. The constant-set and settings readers
 * also refuse values a calculation cannot use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "ConditionFixture.h"
#include "TestSupport.h"
#include "model/CodeFiles.h"
#include "model/ConfigFile.h"

using namespace kv;

// The expected size is a 4-byte record count followed by one 408-byte record, and the colour is an
// int32 at offset 144 inside that record.
TEST(CargoCodeFile, MissingFileGivesTheBuiltInBoxAndWritesOneRecord) {
    kvtest::TempDir dir;
    std::vector<cargocode_rec> list;
    ReadCargoCodeFile(list, dir.file("Cargo.code"));
    ASSERT_EQ(list.size(), 1u);
    const cargocode_rec& box = list[0];
    EXPECT_EQ(box.Code.str(), "BOX");
    EXPECT_EQ(box.CodeName.str(), "BOX");
    EXPECT_EQ(box.CodeRemark.str(), "BOX TYPE CARGO");
    EXPECT_EQ(box.Length, 10);
    EXPECT_EQ(box.Width, 5);
    EXPECT_EQ(box.Height, 4);
    EXPECT_EQ(box.CodeTCG, 2.5L);
    EXPECT_EQ(box.Color, 0x808080);
    EXPECT_EQ(box.TextColor, 0);
    WriteCargoCodeFile(list, dir.file("Cargo.code"));
    auto bytes = kvtest::ReadBytes(dir.file("Cargo.code"));
    ASSERT_EQ(bytes.size(), 4u + 408u);
    EXPECT_EQ(GetInt32(bytes.data(), 0), 1);
    EXPECT_EQ(GetInt32(bytes.data(), 4 + 144), 0x808080);
}

TEST(CargoCodeFile, RoundTripKeepsFillersAndZeroesTheReference) {
    kvtest::TempDir dir;
    // With a fixed seed of 7 the image is the same on every run, and every filler byte must come
    // back unchanged from the write.
    std::vector<uint8_t> image(4 + 2 * 408);
    std::mt19937 rng(7);
    for (auto& b : image) b = uint8_t(rng());
    PutInt32(image.data(), 0, 2);
    // Each record's three string length bytes, at record offsets 0, 11 and 148, are kept small.
    // The int32 at offset 404 is zeroed because the written file must equal the image byte for
    // byte.
    for (size_t r = 0; r < 2; ++r) {
        uint8_t* p = image.data() + 4 + 408 * r;
        p[0] = 3;  // short string lengths within capacity
        p[11] = 5;
        p[148] = 7;
        PutInt32(p, 404, 0);
    }
    kvtest::WriteBytes(dir.file("Cargo.code"), image);
    std::vector<cargocode_rec> list;
    ReadCargoCodeFile(list, dir.file("Cargo.code"));
    ASSERT_EQ(list.size(), 2u);
    WriteCargoCodeFile(list, dir.file("out.code"));
    EXPECT_EQ(kvtest::ReadBytes(dir.file("out.code")), image);
}

TEST(CargoCodeFile, DamagedFileGivesAnEmptyList) {
    kvtest::TempDir dir;
    std::vector<cargocode_rec> two = {DefaultCargoCode(), DefaultCargoCode()};
    WriteCargoCodeFile(two, dir.file("good.code"));
    auto good = kvtest::ReadBytes(dir.file("good.code"));
    // The cases are: too short to hold the count, one byte missing from the last record, a count
    // of 3 over two records, and a count far beyond the file length.
    std::vector<std::vector<uint8_t>> damaged = {
        {1, 2},
        std::vector<uint8_t>(good.begin(), good.end() - 1),
        [&] { auto b = good; PutInt32(b.data(), 0, 3); return b; }(),
        [&] { auto b = good; PutInt32(b.data(), 0, 0x7FFFFFFF); return b; }(),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        kvtest::WriteBytes(dir.file("Cargo.code"), damaged[i]);
        // The list starts with one record, so an empty result shows that the reader clears its
        // output on failure rather than keeping the old contents.
        std::vector<cargocode_rec> list = {DefaultCargoCode()};
        ReadCargoCodeFile(list, dir.file("Cargo.code"));
        EXPECT_TRUE(list.empty()) << i;
    }
}

TEST(DwcFile, LayoutSkipsUserInputAndRoundTrips) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();  // 3 constant items
    ASSERT_EQ(s.DwcList.size(), 1u);
    std::string file = dir.file("dwc.code");
    dwcinfo_rec set;
    set.DwcName.set("DEPARTURE");
    set.DwcRemark.set("stores and crew");
    set.DwcLoads.resize(3);
    set.DwcLoads[2].Weight = 12.5L;
    set.DwcLoads[2].Spare24 = 0.3L;
    s.DwcList.push_back(set);
    set.DwcName.set("ARRIVAL");
    s.DwcList.push_back(set);
    // The count written is 2 although the list holds three entries, so the first entry (the
    // user-input set) is never stored. Each set takes a 267-byte header plus 136 bytes for each of
    // the 3 items the caller names.
    WriteDWCFile(s.DwcList, 3, file);
    auto bytes = kvtest::ReadBytes(file);
    EXPECT_EQ(bytes.size(), 4u + 2u * (267u + 136u * 3u));
    EXPECT_EQ(GetInt32(bytes.data(), 0), 2);

    // This weight is set only in the live constant items. Reading it back as 7 shows that the
    // reader rebuilds "USER INPUT" from the items it is passed, not from the file.
    s.LoadData.Loads[8].Items[0].Weight = 7;
    std::vector<dwcinfo_rec> read;
    ReadDWCFile(read, s.LoadData.Loads[8].Items, 3, file);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].DwcName.str(), "USER INPUT");
    EXPECT_EQ(read[0].DwcLoads[0].Weight, 7);
    EXPECT_EQ(read[1].DwcName.str(), "DEPARTURE");
    EXPECT_EQ(read[2].DwcRemark.str(), "stores and crew");
    EXPECT_EQ(read[2].DwcLoads[2].Weight, 12.5L);
    // Writing the list just read reproduces the first file exactly, Spare24 included, so no item
    // field is dropped on the way through.
    WriteDWCFile(read, 3, dir.file("again.code"));
    EXPECT_EQ(kvtest::ReadBytes(dir.file("again.code")), bytes);
}

TEST(DwcFile, LoadingASetReplacesTheConstantItems) {
    KvState s = kvtest::MakeShipState();
    dwcinfo_rec set;
    set.DwcName.set("DEP");
    set.DwcLoads.resize(3);
    set.DwcLoads[0].Weight = 5;
    set.DwcLoads[2].LCG = 70;
    s.DwcList.push_back(set);
    s.LoadData.Loads[8].Items[1].Weight = 9;
    // Index 2 lies beyond a list of two sets, so nothing is copied and the modified flag stays
    // false.
    EXPECT_FALSE(LoadConstantSet(s.DwcList, 2, s.LoadData.Loads[8].Items, s.ConditionModified));
    EXPECT_FALSE(s.ConditionModified);
    // Index 1 copies the whole set over the items, so Items[1] loses its weight of 9 and takes the
    // set's 0.
    EXPECT_TRUE(LoadConstantSet(s.DwcList, 1, s.LoadData.Loads[8].Items, s.ConditionModified));
    EXPECT_TRUE(s.ConditionModified);
    EXPECT_EQ(s.LoadData.Loads[8].Items[0].Weight, 5);
    EXPECT_EQ(s.LoadData.Loads[8].Items[1].Weight, 0);
    EXPECT_EQ(s.LoadData.Loads[8].Items[2].LCG, 70);
}

TEST(DwcFile, MissingFileGivesOnlyUserInputAndNoFileIsCreated) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    std::vector<dwcinfo_rec> list;
    ReadDWCFile(list, s.LoadData.Loads[8].Items, 3, dir.file("dwc.code"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].DwcLoads.size(), 3u);
    WriteDWCFile(list, 3, dir.file("dwc.code"));
    // When only the user-input entry exists and no file exists yet, the writer does not create
    // one.
    EXPECT_FALSE(FileExists(dir.file("dwc.code")));
}

TEST(DwcFile, DeletingEverySetEmptiesAnExistingFile) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    dwcinfo_rec set;
    set.DwcName.set("A");
    set.DwcLoads.resize(3);
    s.DwcList.push_back(set);
    WriteDWCFile(s.DwcList, 3, dir.file("dwc.code"));
    s.DwcList.resize(1);
    // A file already exists here, so writing only the user-input entry still rewrites it; reading
    // it back then gives the single user-input entry.
    WriteDWCFile(s.DwcList, 3, dir.file("dwc.code"));
    std::vector<dwcinfo_rec> read;
    ReadDWCFile(read, s.LoadData.Loads[8].Items, 3, dir.file("dwc.code"));
    EXPECT_EQ(read.size(), 1u);
}

TEST(DwcFile, DamagedOrForeignFileThrowsNamingTheFile) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    dwcinfo_rec set;
    set.DwcName.set("A");
    set.DwcLoads.resize(3);
    s.DwcList.push_back(set);
    std::string file = dir.file("dwc.code");
    WriteDWCFile(s.DwcList, 3, file);
    auto good = kvtest::ReadBytes(file);
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        int items;
    };
    // A file written for 3 items (4 + 267 + 408 bytes) cannot be split evenly into sets of 2 or 4
    // items, so the reader must reject it.
    const Case cases[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1), 3},
        {"count beyond the file", [&] { auto b = good; PutInt32(b.data(), 0, 1000000); return b; }(), 3},
        {"written for 2 items", good, 2},
        {"written for 4 items", good, 4},
    };
    for (const Case& c : cases) {
        kvtest::WriteBytes(file, c.data);
        std::vector<dwcinfo_rec> list;
        try {
            ReadDWCFile(list, s.LoadData.Loads[8].Items, c.items, file);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << c.name;
        }
    }
}

// A stored constant set goes into the condition as it stands: a weight or
// centre that is no number, or a negative weight, is refused naming the set,
// the item and the field.
TEST(DwcFile, ValuesAConstantMayNotHoldAreRefused) {
    struct Case {
        const char* what;
        std::function<void(loadinfo_rec&)> change;
        const char* message;
    } cases[] = {
        {"weight no number", [](loadinfo_rec& l) { l.Weight = std::numeric_limits<Extended>::quiet_NaN(); },
         "constant set 1 \"DEP\" item 2, field Weight holds no valid number (NaN)"},
        {"infinite LCG", [](loadinfo_rec& l) { l.LCG = std::numeric_limits<Extended>::infinity(); },
         "constant set 1 \"DEP\" item 2, field LCG holds no valid number (infinity)"},
        {"negative weight", [](loadinfo_rec& l) { l.Weight = -3; },
         "constant set 1 \"DEP\" item 2, field Weight is negative"},
    };
    kvtest::TempDir dir;
    const std::string file = dir.file("dwc.code");
    for (const Case& c : cases) {
        KvState s = kvtest::MakeShipState();
        dwcinfo_rec set;
        set.DwcName.set("DEP");
        set.DwcLoads.resize(3);
        // The second item is damaged; the message counts items from one and names the set as it is
        // stored in the file.
        c.change(set.DwcLoads[1]);
        s.DwcList.push_back(set);
        WriteDWCFile(s.DwcList, 3, file);
        std::vector<dwcinfo_rec> list;
        try {
            ReadDWCFile(list, s.LoadData.Loads[8].Items, 3, file);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RecordError& e) {
            // The message must begin with the file path followed by ": ", so the wording is
            // checked as a whole.
            EXPECT_NE(std::string(e.what()).find(file + ": " + c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ContainerCodeFile, RoundTripAndDamage) {
    kvtest::TempDir dir;
    std::vector<portcode_rec> list;
    // A missing container file yields an empty list, with no built-in record as in the cargo file.
    ReadContainerCodeFile(list, dir.file("Container.code"));
    EXPECT_TRUE(list.empty());
    portcode_rec p;
    p.code.set("DEHAM");
    p.abbreviation.set("HAM");
    p.name.set("Hamburg");
    p.remark.set("first port");
    p.font_colour = 0xFFFFFF;
    p.back_colour = 0x0000FF;
    list = {p, p};
    list[1].code.set("NLRTM");
    list[1].abbreviation.set("RTM");
    WriteContainerCodeFile(list, dir.file("Container.code"));
    auto bytes = kvtest::ReadBytes(dir.file("Container.code"));
    // Each port record takes 328 bytes after the 4-byte count.
    ASSERT_EQ(bytes.size(), 4u + 2u * 328u);
    std::vector<portcode_rec> read;
    ReadContainerCodeFile(read, dir.file("Container.code"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(PortByAbbreviation(read, "RTM", PortColumn::Code), "NLRTM");
    EXPECT_EQ(PortByCode(read, "DEHAM", PortColumn::Name), "Hamburg");
    // Looking up an unknown code returns the colour 0xFFFFFF as a decimal string for the back
    // colour, but an empty string for the name.
    EXPECT_EQ(PortByCode(read, "XXXXX", PortColumn::BackColour), std::to_string(0xFFFFFF));
    EXPECT_EQ(PortByCode(read, "XXXXX", PortColumn::Name), "");

    bytes.resize(bytes.size() - 10);
    kvtest::WriteBytes(dir.file("Container.code"), bytes);
    // The list read before held two ports, so an empty result shows that this reader also clears
    // its output when the file is short.
    ReadContainerCodeFile(read, dir.file("Container.code"));
    EXPECT_TRUE(read.empty());
}

TEST(ConfigFile, MissingFileGivesDefaults) {
    kvtest::TempDir dir;
    config_rec c;
    // These fields are set beforehand so that the test shows a missing file resets them to the
    // defaults.
    c.LengthUnit = 1;
    c.ContVCGPercent = 3;
    ReadConfigFile(c, dir.file("config.cfg"));
    EXPECT_EQ(c.SeaDensity, 1.025L);
    EXPECT_EQ(c.LengthUnit, 0);
    EXPECT_EQ(c.VolumeUnit, 0);
    EXPECT_EQ(c.WeightUnit, 0);
    EXPECT_EQ(c.DensityUnit, 0);
    EXPECT_EQ(c.ContVCGPercent, 45.0f);
    EXPECT_EQ(c.MinDraftFwd(), 0);
}

TEST(ConfigFile, EveryByteRoundTripsAndNamedFieldsSitAtTheirOffsets) {
    kvtest::TempDir dir;
    std::vector<uint8_t> image(ConfigFileSize);
    std::mt19937 rng(11);
    for (auto& b : image) b = uint8_t(rng());
    // Short strings with lengths inside their capacity; a non-zero VCG percent.
    for (size_t at : {0u, 101u, 202u, 303u}) image[at] = 100;
    image[406] = 20;
    for (size_t font = 0; font < 3; ++font) image[438 + 64 * font] = 50;
    image[666] = 50;
    image[717] = 50;
    // The VCG percentage is given a non-zero value because zero is read back as 45 and the output
    // would then differ from the image.
    PutSingle(image.data(), 1238, 47.5f);
    // The sea density is stored as a 10-byte extended value at offset 427, which must be read back
    // exactly as written.
    PutExt(image.data(), 427, 1.0251L);
    PutInt32(image.data(), 642, 3);
    PutDouble(image.data(), 822 + 8 * 3, -2.5);
    PutInt32(image.data(), 1260, 768);
    kvtest::WriteBytes(dir.file("config.cfg"), image);

    config_rec c;
    ReadConfigFile(c, dir.file("config.cfg"));
    EXPECT_EQ(c.SeaDensity, 1.0251L);
    EXPECT_EQ(c.DensityUnit, 3);
    EXPECT_EQ(c.TrimLimitStern(), -2.5);
    EXPECT_EQ(c.ContVCGPercent, 47.5f);
    EXPECT_EQ(c.ContViewHeight, 768);
    WriteConfigFile(c, dir.file("out.cfg"));
    EXPECT_EQ(kvtest::ReadBytes(dir.file("out.cfg")), image);

    // A field changed in memory lands at its offset and nowhere else.
    c.Fonts[FontStrength].Size = 9;
    c.BayViewPos[1] = -4;
    WriteConfigFile(c, dir.file("out.cfg"));
    auto changed = kvtest::ReadBytes(dir.file("out.cfg"));
    auto expected = image;
    // 438 + 128 is the third 64-byte font record, and the size is an int32 at offset 52 inside it.
    PutInt32(expected.data(), 438 + 128 + 52, 9);
    PutInt32(expected.data(), 1234, -4);
    EXPECT_EQ(changed, expected);
}

TEST(ConfigFile, ZeroVcgPercentReadsAs45AndShortFileThrows) {
    kvtest::TempDir dir;
    config_rec c;
    c.ContVCGPercent = 0;
    WriteConfigFile(c, dir.file("config.cfg"));
    // A default record is written as 1264 bytes; a file one byte shorter than that is refused
    // below.
    EXPECT_EQ(kvtest::ReadBytes(dir.file("config.cfg")).size(), 1264u);
    config_rec r;
    ReadConfigFile(r, dir.file("config.cfg"));
    // A stored zero is read back as 45, the same value a missing file gives.
    EXPECT_EQ(r.ContVCGPercent, 45.0f);

    kvtest::WriteBytes(dir.file("config.cfg"), std::vector<uint8_t>(1263));
    EXPECT_THROW(ReadConfigFile(r, dir.file("config.cfg")), IoError);
}

// The settings that enter a calculation (the warning limits, the sea density
// of new conditions, the container VCG percentage) must be numbers: a NaN
// VCG percentage would put every container's VCG at NaN. Settings that are
// only shown or kept may hold anything.
TEST(ConfigFile, SettingsACalculationTakesMustBeNumbers) {
    struct Case {
        const char* what;
        std::function<void(config_rec&)> change;
        // LimMaxDraft is reported as Limits[1] because the message uses the array index.
        const char* message;  // empty: the file reads
    } cases[] = {
        {"container VCG percentage", [](config_rec& c) { c.ContVCGPercent = std::nanf(""); },
         "settings, field ContVCGPercent holds no valid number (NaN)"},
        {"maximum draft", [](config_rec& c) { c.Limits[LimMaxDraft] = HUGE_VAL; },
         "settings, field Limits[1] holds no valid number (infinity)"},
        {"sea density", [](config_rec& c) { c.SeaDensity = -1.025L; }, "settings, field SeaDensity is negative"},
        {"kept: bay view scale and a limit beyond the warnings",
         [](config_rec& c) {
             c.BayViewScale = std::nanf("");
             // This limit lies past the warning limits and is not checked, so NaN is allowed here.
             c.Limits[LimMaxWeight40 + 1] = std::nan("");
         },
         ""},
    };
    kvtest::TempDir dir;
    const std::string file = dir.file("config.cfg");
    for (const Case& c : cases) {
        config_rec bad;
        c.change(bad);
        WriteConfigFile(bad, file);
        config_rec read;
        // Setting 40 first lets the last check show that a refused file leaves the settings in
        // memory unchanged.
        read.ContVCGPercent = 40;
        if (std::string(c.message).empty()) {
            EXPECT_NO_THROW(ReadConfigFile(read, file)) << c.what;
            continue;
        }
        try {
            ReadConfigFile(read, file);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RecordError& e) {
            EXPECT_NE(std::string(e.what()).find(file + ": " + c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(read.ContVCGPercent, 40) << c.what;  // the settings in use stay
    }
}

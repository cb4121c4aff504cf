// BAPLIE export: the exact message for a small condition, the header checks,
// escaping and the syntax level, what a version cannot carry, and the round
// trips through the import in both versions.
#include <gtest/gtest.h>

#include "EdiTestSupport.h"
#include "containers/BayGeometry.h"
#include "containers/EdiExport.h"
#include "containers/EdiTokenizer.h"

using namespace kv;

namespace {

// Every header text the export needs, with fixed references C77, M77 and D77 that appear verbatim
// in the expected messages.
EdiHeader FullHeader() {
    EdiHeader h;
    h.Texts[HdrSender] = "KVLSHIP";
    h.Texts[HdrRecipient] = "NLRTMTERM";
    h.Texts[HdrPrepared] = "240305:0930";
    h.Texts[HdrControlRef] = "C77";
    h.Texts[HdrMessageRef] = "M77";
    h.Texts[HdrDocumentNo] = "D77";
    h.Texts[HdrCompiled] = "2403050930";
    h.Texts[HdrDischargeVoyage] = "V9E";
    h.Texts[HdrArrival] = "2403050600";
    h.Texts[HdrDeparturePlace] = "DEHAM";
    h.Texts[HdrDeparture] = "2403052200";
    h.Texts[HdrNextPort] = "NLRTM";
    h.Texts[HdrCarrier] = "KVL";
    h.Texts[HdrCallSign] = "DCKV2";
    h.Texts[HdrVesselName] = "KORVANEL PIONEER";
    return h;
}

// ASSERT_TRUE here returns only from Place, not from the calling test, so a failed position is
// reported and the test goes on without that container.
void Place(KvState& s, const std::string& position, container_rec c) {
    SlotRef slot;
    ASSERT_TRUE(ParsePosition(s.ContInfo, position, slot) && slot.Resolved()) << position;
    c.position.set(SlotPosition(s.ContInfo, slot));
    c.section = slot.section;
    s.LoadData.BayLists[size_t(slot.bay)].push_back(c);
    // State 2 marks the cell as holding a container, so the slot grid agrees with the bay list.
    SlotCell(s.ContInfo, slot)->state = 2;
    UpdateBayGeometry(s.ContInfo, s.LoadData, slot.bay, 45);
}

// Builds a container with a weight in tonnes and its loading and discharge ports.
container_rec Box(const char* id, const char* iso, float weight, const char* pol, const char* pod) {
    container_rec c;
    c.container_id.set(id);
    c.iso_code.set(iso);
    c.weight = weight;
    c.ports[PortOfLoading].set(pol);
    c.ports[PortOfDischarge].set(pod);
    return c;
}

// Appends a dangerous goods entry (weight in tonnes).
void AddDg(container_rec& c, const char* dgClass, const char* un, const char* remark = "", float weight = 0) {
    // The dangerous goods list is optional and is created on the first entry.
    if (!c.dg_items) c.dg_items.emplace();
    dgitem_rec d;
    d.dg_class.set(dgClass);
    d.un_no.set(un);
    d.remark.set(remark);
    d.weight = weight;
    c.dg_items->push_back(d);
}

EdiExportResult Export(const KvState& s, BaplieVersion v, const EdiHeader& h = FullHeader()) {
    EdiExportRequest req;
    req.Version = v;
    // A fixed current time makes the filled-in times and references predictable.
    req.Now = "2403051000";
    return ExportBaplie(s, h, req);
}

TEST(EdiExport, WritesTheWholeMessageForASmallCondition) {
    KvState s = kvtest::GeometryOnly();
    container_rec a = Box("ABCU1234560", "22G1", 21.5f, "DEHAM", "SGSIN");
    a.carrier.set("KVL");
    a.ports[TranshipmentPort].set("MYPKG");
    Place(s, "0090782", a);
    container_rec r = Box("REFU1234565", "22R1", 28.4f, "DEHAM", "USNYC");
    r.reefer = 1;
    r.temperature = -18.5L;
    r.temp_min = -20;
    r.temp_max = -17;
    r.empty = 0;
    r.reference.set("0090708");
    Place(s, "0090708", r);

    const EdiExportResult e = Export(s, BaplieVersion::V20);
    ASSERT_TRUE(e.Ok());
    // UNT+25 counts the segments from UNH to UNT, leaving out UNB and UNZ: 8 header segments, 8
    // for each container and UNT, so 8 + 8 + 8 + 1 = 25. The weights 21.5 t and 28.4 t are written
    // as KGM:21500 and KGM:28400.
    EXPECT_EQ(e.Text,
              "UNB+UNOA:2+KVLSHIP+NLRTMTERM+240305:0930+C77'"
              "UNH+M77+BAPLIE:D:95B:UN:SMDG20'BGM++D77+9'DTM+137:2403050930:201'"
              "TDT+20+V9E+++KVL:172:ZZZ+++DCKV2:103:ZZZ:KORVANEL PIONEER'"
              "LOC+5+DEHAM:139:6'LOC+61+NLRTM:139:6'DTM+178:2403050600:201'DTM+133:2403052200:201'"
              "LOC+147+0090782::5'MEA+WT++KGM:21500'LOC+9+DEHAM'LOC+11+SGSIN'LOC+13+MYPKG'RFF+BM:1'"
              "EQD+CN+ABCU1234560+22G1+++5'NAD+CA+KVL:172'"
              "LOC+147+0090708::5'MEA+WT++KGM:28400'TMP+2+-18.5:CEL'RNG+4+CEL:-20:-17'"
              "LOC+9+DEHAM'LOC+11+USNYC'RFF+ET:0090708'EQD+CN+REFU1234565+22R1+++5'"
              "UNT+25+M77'UNZ+1+C77'");
    EXPECT_EQ(e.Containers, 2);
    EXPECT_EQ(e.Segments, 25);
    EXPECT_TRUE(e.Warnings.empty());
}

TEST(EdiExport, AnEmptyConditionWritesOnlyHeadersAndTrailersWithTheirCount) {
    const KvState s = kvtest::GeometryOnly();
    for (BaplieVersion v : {BaplieVersion::V15, BaplieVersion::V20}) {
        const EdiExportResult e = Export(s, v);
        ASSERT_TRUE(e.Ok());
        EXPECT_EQ(e.Containers, 0);
        // With no containers, only the eight header segments and UNT remain.
        EXPECT_EQ(e.Segments, 9);  // UNH BGM DTM TDT LOC LOC DTM DTM UNT
        EXPECT_NE(e.Text.find("'UNT+9+M77'UNZ+1+C77'"), std::string::npos);
        // Its own reader finds nothing wrong with it.
        const EdiReadResult r = ReadEdi(s.ContInfo, e.Text);
        EXPECT_FALSE(r.Refused());
        // A message streamed into an EXPECT is built only when the check fails, so front() is
        // called only when Warnings has at least one entry.
        EXPECT_TRUE(r.Warnings.empty()) << FormatEdiNote(r.Warnings.front());
    }
    // In 1.5, TDT carries the call sign before the carrier, the reverse of 2.0.
    EXPECT_NE(Export(s, BaplieVersion::V15).Text.find("TDT+20+V9E++DCKV2:103:ZZZ:KORVANEL PIONEER++KVL:172:ZZZ'"),
              std::string::npos);
}

TEST(EdiExport, AHeaderWithoutWhatTerminalsNeedWritesNothingAndSaysWhatIsMissing) {
    const KvState s = kvtest::GeometryOnly();
    EdiHeader h = FullHeader();
    // A sender of only spaces counts as empty.
    h.Texts[HdrSender] = " ";
    h.Texts[HdrNextPort] = "";
    h.Texts[HdrArrival] = "";
    h.Texts[HdrDeparture] = "";
    h.Texts[HdrCompiled] = "5 MARCH";
    const EdiExportResult e = Export(s, BaplieVersion::V20, h);
    EXPECT_FALSE(e.Ok());
    EXPECT_TRUE(e.Text.empty());
    const std::vector<std::string> expected = {
        "Sender is empty", "Next port of call is empty",
        "Message compilation time '5 MARCH' is not YYMMDDHHMM",
        "Actual time of arrival and Estimated time of departure are both empty"};
    // The problems come in this order, and empty arrival and departure times are reported together
    // as one problem.
    EXPECT_EQ(e.Problems, expected);

    // Empty times and references are taken from the current time.
    h = FullHeader();
    // With these texts cleared, the current time 2403051000 gives the UNB preparation time
    // 240305:1000 and serves as the control reference, message reference and document number.
    for (int i : {HdrPrepared, HdrCompiled, HdrControlRef, HdrMessageRef, HdrDocumentNo}) h.Texts[size_t(i)].clear();
    const EdiExportResult d = Export(s, BaplieVersion::V20, h);
    ASSERT_TRUE(d.Ok());
    const std::string prefix = "UNB+UNOA:2+KVLSHIP+NLRTMTERM+240305:1000+2403051000'UNH+2403051000+BAPLIE";
    EXPECT_EQ(d.Text.substr(0, prefix.size()), prefix);
    EXPECT_NE(d.Text.find("BGM++2403051000+9'DTM+137:2403051000:201'"), std::string::npos);
}

TEST(EdiExport, TextsAreEscapedAndTheSyntaxLevelCoversThem) {
    KvState s = kvtest::GeometryOnly();
    // Codes given in lower case are written in upper case.
    container_rec a = Box("abcu1234560", "22g1", 10, "deham", "nlrtm");
    a.remark.set("IT'S+A:B?");
    a.remark_kind = 3;
    Place(s, "0090782", a);
    EdiExportResult e = Export(s, BaplieVersion::V20);
    ASSERT_TRUE(e.Ok());
    EXPECT_EQ(e.Text.substr(0, 10), "UNB+UNOA:2");  // codes are written in upper case
    EXPECT_NE(e.Text.find("'FTX+SIN+++IT?'S?+A?:B?" "?'"), std::string::npos);
    EXPECT_NE(e.Text.find("'LOC+9+DEHAM'LOC+11+NLRTM'"), std::string::npos);
    EXPECT_NE(e.Text.find("'EQD+CN+ABCU1234560+22G1+++5'"), std::string::npos);

    // A remark in mixed case needs a syntax level with lower-case letters.
    s.LoadData.BayLists[6][0].remark.set("Keep dry");
    e = Export(s, BaplieVersion::V20);
    ASSERT_TRUE(e.Ok());
    // Lower-case letters in a remark raise the syntax level from UNOA:2 to UNOC:3.
    EXPECT_EQ(e.Text.substr(0, 10), "UNB+UNOC:3");
    EXPECT_NE(e.Text.find("'FTX+SIN+++Keep dry'"), std::string::npos);
}

TEST(EdiExport, DimensionsDangerousGoodsAndPortsAsEachVersionCarriesThem) {
    KvState s = kvtest::GeometryOnly();
    container_rec a = Box("FLTU1111111", "45P3", 40, "DEHAM", "EGPSD");
    a.oog = 1;
    // The dimensions are written in centimetres: 8.906 m rounds to 891, 2.5 m to 250 and 3.2 m to
    // 320. over_left 12 goes in the width field of DIM+8 and over_top 30 in the height field of
    // DIM+9.
    a.dim_length = 8.906L;
    a.dim_width = 2.5L;
    a.dim_height = 3.2L;
    a.over_top = 30;
    a.over_left = 12;
    a.ports[6].set("ESALG");  // optional port 4: no 2.0 qualifier
    a.ports[NextPod].set("LKCMB");  // no 1.5 qualifier
    AddDg(a, "3", "1203", "", 1.2505f);
    AddDg(a, "8", "789");
    Place(s, "0120782", a);

    const EdiExportResult v20 = Export(s, BaplieVersion::V20);
    ASSERT_TRUE(v20.Ok());
    EXPECT_NE(v20.Text.find("'DIM+1+CMT:891:250:320'DIM+8+CMT::12'DIM+9+CMT:::30'"), std::string::npos);
    EXPECT_NE(v20.Text.find("'LOC+152+LKCMB'"), std::string::npos);
    EXPECT_EQ(v20.Text.find("ESALG"), std::string::npos);
    // 1.2505 t is written as 1250.5 kg, under FTX+AAC in 2.0 and FTX+AAA in 1.5. UN number 789 is
    // padded to 0789, and the second entry has no weight and no FTX.
    EXPECT_NE(v20.Text.find("'DGS+IMD+3+1203'FTX+AAC+++NIL:1250.5'DGS+IMD+8+0789'"), std::string::npos);
    ASSERT_EQ(v20.Warnings.size(), 1u);
    EXPECT_NE(v20.Warnings[0].find("1 ports have no location qualifier in BAPLIE 2.0"), std::string::npos);
    // The warning gives the number of ports left out and each one as its position followed by the
    // code.
    EXPECT_NE(v20.Warnings[0].find("0120782 ESALG"), std::string::npos);

    const EdiExportResult v15 = Export(s, BaplieVersion::V15);
    ASSERT_TRUE(v15.Ok());
    EXPECT_NE(v15.Text.find("'LOC+71+ESALG'"), std::string::npos);
    EXPECT_EQ(v15.Text.find("LKCMB"), std::string::npos);
    EXPECT_NE(v15.Text.find("'FTX+AAA+++NIL:1250.5'"), std::string::npos);
    // 1.5 writes the loading and discharge ports as LOC+6 and LOC+12, where 2.0 uses LOC+9 and
    // LOC+11.
    EXPECT_NE(v15.Text.find("'LOC+6+DEHAM'LOC+12+EGPSD'"), std::string::npos);
    EXPECT_NE(v15.Text.find("'DIM+8+CMT::12'DIM+9+CMT:::30'"), std::string::npos);  // CMT in 1.5 as well

    // A live reefer without a range writes its temperature only.
    container_rec r = Box("REFU1234565", "22R1", 20, "DEHAM", "NLRTM");
    r.reefer = 1;
    r.temperature = 5;
    Place(s, "0150786", r);
    const EdiExportResult reefer = Export(s, BaplieVersion::V15);
    ASSERT_TRUE(reefer.Ok());
    // Without a temperature range, the reefer gets TMP alone, followed directly by its ports.
    EXPECT_NE(reefer.Text.find("'TMP+2+5:CEL'LOC+6+DEHAM'"), std::string::npos);
    EXPECT_EQ(reefer.Text.find("RNG"), std::string::npos);
}

TEST(EdiExport, PositionsAreZeroPaddedAsTheManualAsks) {
    const KvState s = kvtest::GeometryOnly();
    // Positions are trimmed and padded to seven digits, so " 090782" and "090782" both give
    // "0090782".
    EXPECT_EQ(EdiPosition(s.ContInfo, " 090782"), "0090782");
    EXPECT_EQ(EdiPosition(s.ContInfo, "090782"), "0090782");
    EXPECT_EQ(EdiPosition(s.ContInfo, " 260788"), "0260788");
}

// Every field the round trip must keep.
void ExpectSameContainer(const container_rec& a, const container_rec& b, const std::string& where) {
    EXPECT_EQ(a.position.str(), b.position.str()) << where;
    EXPECT_FLOAT_EQ(a.weight, b.weight) << where;
    EXPECT_EQ(a.iso_code.str(), b.iso_code.str()) << where;
    EXPECT_EQ(a.container_id.str(), b.container_id.str()) << where;
    for (int i = 0; i < PortSlots; ++i) EXPECT_EQ(a.ports[size_t(i)].str(), b.ports[size_t(i)].str()) << where << " port " << i;
    EXPECT_EQ(a.reefer, b.reefer) << where;
    EXPECT_EQ(double(a.temperature), double(b.temperature)) << where;
    EXPECT_EQ(double(a.temp_min), double(b.temp_min)) << where;
    EXPECT_EQ(double(a.temp_max), double(b.temp_max)) << where;
    EXPECT_EQ(a.oog, b.oog) << where;
    EXPECT_NEAR(double(a.dim_length), double(b.dim_length), 1e-12) << where;
    EXPECT_NEAR(double(a.dim_width), double(b.dim_width), 1e-12) << where;
    EXPECT_NEAR(double(a.dim_height), double(b.dim_height), 1e-12) << where;
    EXPECT_EQ(a.over_front, b.over_front) << where;
    EXPECT_EQ(a.over_back, b.over_back) << where;
    EXPECT_EQ(a.over_right, b.over_right) << where;
    EXPECT_EQ(a.over_left, b.over_left) << where;
    EXPECT_EQ(a.over_top, b.over_top) << where;
    EXPECT_EQ(a.empty, b.empty) << where;
    EXPECT_EQ(a.carrier.str(), b.carrier.str()) << where;
    EXPECT_EQ(a.remark.str(), b.remark.str()) << where;
    EXPECT_EQ(a.remark_kind, b.remark_kind) << where;
    EXPECT_EQ(a.reference.str(), b.reference.str()) << where;
    ASSERT_EQ(a.dg_items.has_value(), b.dg_items.has_value()) << where;
    if (a.dg_items) {
        ASSERT_EQ(a.dg_items->size(), b.dg_items->size()) << where;
        for (size_t i = 0; i < a.dg_items->size(); ++i) {
            EXPECT_EQ((*a.dg_items)[i].dg_class.str(), (*b.dg_items)[i].dg_class.str()) << where;
            EXPECT_EQ((*a.dg_items)[i].un_no.str(), (*b.dg_items)[i].un_no.str()) << where;
            EXPECT_EQ((*a.dg_items)[i].remark.str(), (*b.dg_items)[i].remark.str()) << where;
            EXPECT_FLOAT_EQ((*a.dg_items)[i].weight, (*b.dg_items)[i].weight) << where;
        }
    }
    ASSERT_EQ(a.bundles.has_value(), b.bundles.has_value()) << where;
    if (a.bundles) {
        ASSERT_EQ(a.bundles->size(), b.bundles->size()) << where;
        for (size_t i = 0; i < a.bundles->size(); ++i) {
            EXPECT_EQ((*a.bundles)[i].container_id.str(), (*b.bundles)[i].container_id.str()) << where;
        }
    }
}

// A varied condition: the sample's full load plus containers with every
// optional part, using only the port slots the version can carry.
KvState RoundTripCondition(BaplieVersion v) {
    KvState s = kvtest::FullSample();
    // Bay 17 is empty in FULL CONTAINERS.
    container_rec r = Box("REFU1234565", "22R1", 27.431f, "DEHAM", "USNYC");
    r.reefer = 1;
    r.temperature = -18.5L;
    r.temp_min = -21.25L;
    r.temp_max = 4;
    r.remark_kind = 4;
    r.remark.set("PLUG IN AT ONCE");
    r.carrier.set("KVL");
    r.ports[PlaceOfDelivery].set("IDJKT");
    r.ports[3].set("SGSIN");
    // Port slot 7 is filled only for 1.5 and OriginalPol only for 2.0, so that neither export has
    // a port it must leave out.
    if (v == BaplieVersion::V15) r.ports[7].set("JPTYO");
    else r.ports[OriginalPol].set("CNSHA");
    Place(s, "0170786", r);
    container_rec f = Box("FLTU1111111", "45P3", 12.0f, "DEHAM", "EGPSD");
    f.empty = 1;
    f.oog = 1;
    f.dim_length = 8.9L;
    f.dim_width = 2.5L;
    f.dim_height = 3.2L;
    f.over_front = 30;
    f.over_back = 20;
    f.over_right = 15;
    f.over_left = 16;
    f.over_top = 45;
    // The reference equals the container's own position.
    f.reference.set("0170708");
    f.bundles.emplace();
    bundle_rec b;
    b.container_id.set("FLTU2222222");
    f.bundles->push_back(b);
    AddDg(f, "2.1", "1978", "PROPANE; FLAMMABLE", 0.35f);
    AddDg(f, "9", "3077");
    // Together with the reefer, this gives 456 + 2 = 458 containers to compare.
    Place(s, "0170708", f);
    return s;
}

TEST(EdiExport, RoundTripsThroughTheImportKeepEveryContainerInBothVersions) {
    for (BaplieVersion v : {BaplieVersion::V15, BaplieVersion::V20}) {
        const std::string where = v == BaplieVersion::V15 ? "1.5" : "2.0";
        const KvState source = RoundTripCondition(v);
        const EdiExportResult e = Export(source, v);
        ASSERT_TRUE(e.Ok()) << where;
        // The streamed message is built only on failure, so front() is never called on an empty
        // list.
        EXPECT_TRUE(e.Warnings.empty()) << where << ": " << e.Warnings.front();

        KvState target = kvtest::GeometryOnly();
        // The message is read against a fresh geometry-only state, as a terminal file would be.
        const EdiReadResult r = ReadEdi(target.ContInfo, e.Text);
        ASSERT_FALSE(r.Refused()) << where;
        EXPECT_EQ(r.Message.Kind, v == BaplieVersion::V15 ? EdiKind::Baplie15 : EdiKind::Baplie);
        EXPECT_TRUE(r.Warnings.empty()) << where << ": " << FormatEdiNote(r.Warnings.front());
        EXPECT_EQ(r.Header.Texts[HdrSender], "KVLSHIP");
        EXPECT_EQ(r.Header.Texts[HdrVesselName], "KORVANEL PIONEER");
        RecordingSink sink(MsgAnswer::NoToAll);
        kvtest::QueuedNames names;
        ASSERT_TRUE(CommitEdiImport(target, r, EdiMerge::Clear, sink, names, "").Committed) << where;

        int compared = 0;
        // Containers are compared bay by bay and by list index, so the order within each bay must
        // survive the round trip.
        for (size_t bay = 0; bay < source.LoadData.BayLists.size(); ++bay) {
            const auto& a = source.LoadData.BayLists[bay];
            const auto& b = target.LoadData.BayLists[bay];
            ASSERT_EQ(a.size(), b.size()) << where << " bay " << bay;
            for (size_t i = 0; i < a.size(); ++i, ++compared)
                ExpectSameContainer(a[i], b[i], where + " " + a[i].position.str());
        }
        EXPECT_EQ(compared, 458) << where;
    }
}

TEST(EdiExport, ExportingTheImportedFixturesGivesBackTheSameContainers) {
    // Fixture -> condition -> message -> condition.
    for (const char* name : {"baplie20.edi", "movins.edi"}) {
        KvState first = kvtest::GeometryOnly();
        RecordingSink sink(MsgAnswer::NoToAll);
        kvtest::QueuedNames names;
        // NoToAll refuses every unknown code, so no port is added and both imports see the same
        // port database.
        ASSERT_TRUE(CommitEdiImport(first, ReadEdi(first.ContInfo, kvtest::EdiFixture(name)), EdiMerge::Clear, sink,
                                    names, "")
                        .Committed);
        const EdiExportResult e = Export(first, BaplieVersion::V20);
        ASSERT_TRUE(e.Ok());
        KvState second = kvtest::GeometryOnly();
        ASSERT_TRUE(
            CommitEdiImport(second, ReadEdi(second.ContInfo, e.Text), EdiMerge::Clear, sink, names, "").Committed);
        for (size_t bay = 0; bay < first.LoadData.BayLists.size(); ++bay) {
            ASSERT_EQ(first.LoadData.BayLists[bay].size(), second.LoadData.BayLists[bay].size()) << name;
            for (size_t i = 0; i < first.LoadData.BayLists[bay].size(); ++i)
                ExpectSameContainer(first.LoadData.BayLists[bay][i], second.LoadData.BayLists[bay][i], name);
        }
    }
}

}  // namespace

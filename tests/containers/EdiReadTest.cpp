// Reading BAPLIE 1.5 and 2.0 and MOVINS messages into an import plan on the
// sample ship: header, message kinds and qualifier tables, container
// records, positions, duplicates, weights and temperatures, long values,
// trailers and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EdiTestSupport.h"

using namespace kv;
using kvtest::EdiFixture;
using kvtest::Interchange;
using kvtest::UnitAt;

namespace {

// Every test reads against this one sample ship, and UnitAt is given the same geometry, so slot
// strings here and the reader's cell lookup refer to the same bays, rows and tiers.
const continfo_rec& Geo() { return kvtest::SampleGeometry(); }

// Parses an in-memory interchange with ReadEdi. No file is involved, so only ReadEdiFile below can
// produce a refusal about a path.
EdiReadResult Read(const std::string& text) { return ReadEdi(Geo(), text); }

// The text up to and including the given part.
std::string CutInside(const std::string& text, const std::string& part) {
    // The part must occur in the text. For "KGM:10" the result ends in the middle of the component
    // "KGM:1000", with no segment terminator and no trailers, which the reader must refuse as
    // truncated.
    return text.substr(0, text.find(part) + part.size());
}

// Matches the fragment anywhere in a note's text, so a test can check a warning without its full
// wording. An empty list gives false.
bool HasNote(const std::vector<EdiNote>& notes, const std::string& part) {
    return std::any_of(notes.begin(), notes.end(), [&](const EdiNote& n) { return n.Text.find(part) != std::string::npos; });
}

// Keeps the ports array's order and turns unset slots into "", so comparisons check which slot
// each port landed in, not only which ports appear.
std::vector<std::string> Ports(const container_rec& c) {
    std::vector<std::string> p;
    for (const auto& s : c.ports) p.push_back(s.str());
    return p;
}

TEST(EdiRead, Baplie20FixtureGivesHeaderAndEveryContainerField) {
    const EdiReadResult r = Read(EdiFixture("baplie20.edi"));
    ASSERT_FALSE(r.Refused());
    EXPECT_EQ(r.Message.Kind, EdiKind::Baplie);
    EXPECT_EQ(r.Message.Qualifiers, EdiQualifiers::Smdg2x);
    // The text after << is built only when the expectation fails, that is, when there are
    // warnings, so front() is never called on an empty list.
    EXPECT_TRUE(r.Warnings.empty()) << FormatEdiNote(r.Warnings.front());
    EXPECT_TRUE(r.Errors.empty());

    // Header texts are indexed by the Hdr constants and keep the reader's normalised form, for
    // example upper-cased sender and departure place.
    const auto& h = r.Header.Texts;
    EXPECT_EQ(h[HdrSender], "TERMA");  // upper case
    EXPECT_EQ(h[HdrRecipient], "KVL");
    EXPECT_EQ(h[HdrPrepared], "230514:1030");
    EXPECT_EQ(h[HdrControlRef], "REF0001");
    EXPECT_EQ(h[HdrAgreement], "KVL");
    EXPECT_EQ(h[HdrMessageRef], "MSG001");
    EXPECT_EQ(h[HdrMessageTypeId], "BAPLIE");
    EXPECT_EQ(h[HdrVersion], "D");
    EXPECT_EQ(h[HdrRelease], "95B");
    EXPECT_EQ(h[HdrAgency], "UN");
    EXPECT_EQ(h[HdrAssociation], "SMDG20");
    EXPECT_EQ(h[HdrDocumentNo], "DOC-4711");
    EXPECT_EQ(h[HdrMessageType], "First or basic message.");
    EXPECT_EQ(h[HdrCompiled], "2305141030");
    EXPECT_EQ(h[HdrDischargeVoyage], "V123E");
    EXPECT_EQ(h[HdrArrival], "2305140600");
    EXPECT_EQ(h[HdrDeparturePlace], "DEHAM");  // upper case
    EXPECT_EQ(h[HdrDeparture], "2305142200");
    EXPECT_EQ(h[HdrNextPort], "NLRTM");
    EXPECT_EQ(h[HdrCarrier], "KVL");
    EXPECT_EQ(h[HdrCallSign], "9V1234");
    EXPECT_EQ(h[HdrVesselName], "KORVANEL PIONEER");
    EXPECT_EQ(h[HdrLoadingVoyage], "V122W");

    // Three deck cells plus two hold cells give the five units asserted next; none of the
    // fixture's positions may be rejected.
    EXPECT_EQ(r.Positions.OnDeck, 3);
    EXPECT_EQ(r.Positions.InHold, 2);
    EXPECT_EQ(r.Positions.Errors, 0);
    ASSERT_EQ(r.Units.size(), 5u);

    // Slots are seven characters: three for the bay, two for the row and two for the tier, so
    // "0090782" is bay 009, row 07, tier 82.
    const container_rec* dry = UnitAt(r, Geo(), "0090782");
    ASSERT_NE(dry, nullptr);
    // Weights are stored in tonnes, so a gross mass of 21500 kg reads as 21.5.
    EXPECT_FLOAT_EQ(dry->weight, 21.5f);
    EXPECT_EQ(dry->container_id.str(), "ABCU1234560");  // blanks joined
    EXPECT_EQ(dry->iso_code.str(), "22G1");
    EXPECT_EQ(dry->section, OnDeck);
    EXPECT_EQ(dry->empty, 0);
    EXPECT_EQ(dry->carrier.str(), "KVL");
    EXPECT_EQ(dry->remark_kind, 1);  // HAN
    EXPECT_EQ(dry->remark.str(), "TOP STOW");
    // All eleven port slots are compared, and the blanks in the middle are slots the fixture
    // leaves unset.
    EXPECT_EQ(Ports(*dry), (std::vector<std::string>{"DEHAM", "SGSIN", "IDJKT", "", "", "", "", "", "MYPKG", "CNSHA",
                                                     "LKCMB"}));

    const container_rec* reefer = UnitAt(r, Geo(), "0090708");
    ASSERT_NE(reefer, nullptr);
    EXPECT_EQ(reefer->section, InHold);
    EXPECT_EQ(reefer->reefer, 1);
    // Fahrenheit values become Celsius through (F - 32) * 5 / 9. For example (-0.4 - 32) * 5 / 9 =
    // -18, (-4 - 32) * 5 / 9 = -20 and (5 - 32) * 5 / 9 = -15.
    EXPECT_NEAR(double(reefer->temperature), -18.0, 1e-12);  // -0.4 F
    EXPECT_NEAR(double(reefer->temp_min), -20.0, 1e-12);     // -4 F
    EXPECT_NEAR(double(reefer->temp_max), -15.0, 1e-12);     // 5 F

    const container_rec* dg = UnitAt(r, Geo(), "0150786");
    ASSERT_NE(dg, nullptr);
    ASSERT_TRUE(dg->dg_items.has_value());
    ASSERT_EQ(dg->dg_items->size(), 2u);
    EXPECT_EQ((*dg->dg_items)[0].dg_class.str(), "3");
    EXPECT_EQ((*dg->dg_items)[0].un_no.str(), "1203");
    EXPECT_EQ((*dg->dg_items)[0].remark.str(), "GASOLINE");
    // Dangerous-goods weights are also in tonnes: 1250.5 kg / 1000 = 1.2505.
    EXPECT_FLOAT_EQ((*dg->dg_items)[0].weight, 1.2505f);  // 1250,5 kg
    EXPECT_EQ((*dg->dg_items)[1].dg_class.str(), "2.1");
    EXPECT_EQ((*dg->dg_items)[1].remark.str(), "PROPANE");
    // A DGS item without its own weight is kept with weight 0 rather than dropped.
    EXPECT_EQ((*dg->dg_items)[1].weight, 0.0f);

    const container_rec* flat = UnitAt(r, Geo(), "0120782");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->oog, 1);
    // Over-dimensions are whole centimetres, as the inch conversion in the temperature test shows
    // (10 in reads as 25).
    EXPECT_EQ(flat->over_front, 30);
    EXPECT_EQ(flat->over_back, 20);
    EXPECT_EQ(flat->over_right, 15);
    EXPECT_EQ(flat->over_left, 15);
    EXPECT_EQ(flat->over_top, 45);
    EXPECT_EQ(flat->empty, 1);
    EXPECT_EQ(flat->remark_kind, 2);  // CLR
    // The flat holds its bundled units as a list of their own records, and the second entry keeps
    // its own equipment id.
    ASSERT_TRUE(flat->bundles.has_value());
    ASSERT_EQ(flat->bundles->size(), 2u);
    EXPECT_EQ((*flat->bundles)[1].container_id.str(), "FLTU3333333");

    const container_rec* bb = UnitAt(r, Geo(), "0150710");
    ASSERT_NE(bb, nullptr);
    EXPECT_EQ(bb->container_id.str(), "DEHAM00001");  // the 12-character reference without "BB"
    EXPECT_EQ(bb->reference.str(), "0150710");
    // Break-bulk dimensions are in metres.
    EXPECT_NEAR(double(bb->dim_length), 8.90, 1e-12);
    EXPECT_NEAR(double(bb->dim_width), 2.50, 1e-12);
    EXPECT_NEAR(double(bb->dim_height), 3.20, 1e-12);
    EXPECT_EQ(bb->oog, 1);
    EXPECT_FLOAT_EQ(bb->weight, 32.5f);
}

TEST(EdiRead, Baplie15UsesItsOwnQualifiersAndHeaderElements) {
    // The 1.5 fixture has no line breaks, so segment splitting must rely on the terminator alone.
    const EdiReadResult r = Read(EdiFixture("baplie15.edi"));  // one line, no line breaks
    ASSERT_FALSE(r.Refused());
    EXPECT_EQ(r.Message.Kind, EdiKind::Baplie15);
    EXPECT_TRUE(r.Warnings.empty()) << FormatEdiNote(r.Warnings.front());
    // BAPLIE 1.5 takes carrier and call sign from other TDT elements than 2.0 does, as the
    // trailing comments give.
    EXPECT_EQ(r.Header.Texts[HdrCarrier], "KVL");   // TDT element 6
    EXPECT_EQ(r.Header.Texts[HdrCallSign], "DCKV2");  // TDT element 4
    EXPECT_EQ(r.Header.Texts[HdrVesselName], "KORVANEL PIONEER");
    ASSERT_EQ(r.Units.size(), 3u);

    const container_rec* a = UnitAt(r, Geo(), "0090584");
    ASSERT_NE(a, nullptr);
    // LOC+9 is no qualifier of 1.5 and is left alone.
    EXPECT_EQ(Ports(*a), (std::vector<std::string>{"DEHAM", "BEANR", "NLRTM", "GBFXT", "FRLEH", "ESALG", "ESVLC", "ITGOA",
                                                   "", "", ""}));
    // Weight in LBR is converted as pounds × 0.45359237 / 1000: 44092 lb is about 20.0 t.
    EXPECT_NEAR(a->weight, 44092 * 0.45359237 / 1000, 1e-5);  // pounds
    EXPECT_EQ(a->iso_code.str(), "2210");

    const container_rec* b = UnitAt(r, Geo(), "0090782");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ports[PortOfDischarge].str(), "NLRTM");  // LOC+97 fills an empty port of discharge
    EXPECT_EQ(b->reefer, 1);
    // The comma is read as a decimal separator, so "-18,5" is -18.5.
    EXPECT_NEAR(double(b->temperature), -18.5, 1e-12);  // decimal comma
    EXPECT_NEAR(double(b->temp_min), -20, 1e-12);
    EXPECT_NEAR(double(b->temp_max), -17, 1e-12);

    const container_rec* c = UnitAt(r, Geo(), "0150786");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ports[PortOfDischarge].str(), "BEANR");  // LOC+97 does not replace LOC+12
    EXPECT_EQ(c->empty, 1);
}

// MOVINS uses its own qualifier table: LOC+80 fills the original port of loading while LOC+76 is
// ignored.
TEST(EdiRead, MovinsReadsItsHandlingGroupsAndItsOwnOriginalPortQualifier) {
    const EdiReadResult r = Read(EdiFixture("movins.edi"));
    ASSERT_FALSE(r.Refused());
    EXPECT_EQ(r.Message.Kind, EdiKind::Movins);
    EXPECT_EQ(r.Header.Texts[HdrMessageTypeId], "MOVINS");
    EXPECT_EQ(r.Header.Texts[HdrCallSign], "DCKV2");
    EXPECT_EQ(r.Header.Texts[HdrDeparturePlace], "NLRTM");
    ASSERT_EQ(r.Units.size(), 3u);
    // The discharge group is read like the loading group, and said so.
    EXPECT_TRUE(HasNote(r.Warnings, "HAN+DIS"));

    const container_rec* a = UnitAt(r, Geo(), "0150786");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ports[OriginalPol].str(), "CNSHA");  // LOC+80, and LOC+76 is no MOVINS qualifier
    EXPECT_EQ(a->remark.str(), "OD");
    // A NAD segment is applied to the unit even though it comes before the unit's EQD.
    EXPECT_EQ(a->carrier.str(), "KVL");  // NAD before EQD
    EXPECT_EQ(a->container_id.str(), "MOVU1000001");

    const container_rec* b = UnitAt(r, Geo(), "0150710");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->reefer, 1);
    EXPECT_NEAR(double(b->temperature), 5, 1e-12);
    ASSERT_TRUE(b->dg_items.has_value());
    ASSERT_EQ(b->dg_items->size(), 1u);
    EXPECT_EQ((*b->dg_items)[0].un_no.str(), "1789");
    // 800 kg of dangerous goods reads as 0.8 t.
    EXPECT_FLOAT_EQ((*b->dg_items)[0].weight, 0.8f);
    EXPECT_EQ((*b->dg_items)[0].remark.str(), "HYDROCHLORIC ACID");

    EXPECT_FLOAT_EQ(UnitAt(r, Geo(), "0120782")->weight, 26.0f);
}

TEST(EdiRead, QualifierTableFollowsTheMessageIdentifierNotAFunctionalGroup) {
    // LOC+9 and LOC+11 are not 1.5 qualifiers, so ports come only from LOC+6 (loading) and LOC+12
    // (discharge).
    const std::vector<std::string> group = {"LOC+147+0090782::5", "MEA+WT++KGM:1000", "LOC+6+DEHAM", "LOC+12+NLRTM",
                                            "LOC+9+USNYC", "LOC+11+SGSIN"};
    std::string text = Interchange(group, "BAPLIE:1:911:UN:SMDG15");
    // Put the message into a functional group.
    text.replace(text.find("UNH"), 0, "UNG+BAPLIE+A+B+240101:1200+1+UN+1:911'");
    text.replace(text.find("UNZ+1"), 0, "UNE+1+1'");
    // The UNG names a different version than the UNH identifier. The expected Smdg15 table shows
    // that the table follows UNH, while the kind becomes BaplieGroup.
    const EdiReadResult r = Read(text);
    ASSERT_FALSE(r.Refused());
    EXPECT_EQ(r.Message.Kind, EdiKind::BaplieGroup);
    EXPECT_EQ(r.Message.Qualifiers, EdiQualifiers::Smdg15);
    EXPECT_TRUE(r.Warnings.empty()) << FormatEdiNote(r.Warnings.front());
    ASSERT_EQ(r.Units.size(), 1u);
    EXPECT_EQ(r.Units[0].Record.ports[PortOfLoading].str(), "DEHAM");
    EXPECT_EQ(r.Units[0].Record.ports[PortOfDischarge].str(), "NLRTM");
}

TEST(EdiRead, MessagesThatAreNotReadAreRefusedNamingTypeVersionAndAssociation) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> inRefusal;
    };
    const std::string group = "LOC+147+0090782::5'MEA+WT++KGM:1000'";
    // Each case lists fragments that must all appear somewhere in the refusal lines, joined with
    // newlines.
    const Case cases[] = {
        {"BAPLIE 3", Interchange({"LOC+147+0090782::5"}, "BAPLIE:D:13B:UN:SMDG31"), {"BAPLIE", "D:13B", "SMDG31"}},
        {"another message type", Interchange({"LOC+147+0090782::5"}, "IFTMIN:D:95B:UN"),
         {"Unknown EDI message", "IFTMIN"}},
        {"no message header", "UNB+UNOA:2+A+B+240101:1200+9'" + group + "UNZ+0+9'", {"Unknown EDI message", "UNH"}},
        {"not EDIFACT at all", "Just some text without any segment terminator", {"Unknown EDI message"}},
        {"cut inside a segment", CutInside(Interchange({"LOC+147+0090782::5", "MEA+WT++KGM:1000"}), "KGM:10"),
         {"truncated"}},
    };
    for (const Case& c : cases) {
        const EdiReadResult r = Read(c.text);
        ASSERT_TRUE(r.Refused()) << c.name;
        std::string all;
        for (const std::string& line : r.Refusal) all += line + "\n";
        // Each missing fragment fails separately, with the case name and the whole refusal text.
        for (const std::string& part : c.inRefusal) EXPECT_NE(all.find(part), std::string::npos) << c.name << ": " << all;
    }
    // An unsupported BAPLIE 3 message with no groups is still classed as Unknown.
    EXPECT_EQ(Read(Interchange({}, "BAPLIE:D:13B:UN:SMDG31")).Message.Kind, EdiKind::Unknown);
    // ReadEdiFile refuses a path that cannot be opened, and its first refusal line quotes the
    // path.
    const EdiReadResult missing = ReadEdiFile(Geo(), "/nonexistent/folder/file.edi");
    ASSERT_TRUE(missing.Refused());
    EXPECT_NE(missing.Refusal[0].find("/nonexistent/folder/file.edi"), std::string::npos);
}

TEST(EdiRead, PositionsAreComponentZeroAndNeverAnotherSlot) {
    // Four of the six positions are rejected and two are kept. The four rejected: a nine-character
    // slot, bay 099, row 09 and a hold tier missing in bay 009 row 07.
    const std::vector<std::string> groups = {
        "LOC+147+0090782:XYZ:5", "MEA+WT++KGM:1000",  // component 0 only
        "LOC+147+009078201::87", "MEA+WT++KGM:2000",  // 9 characters: its first 7 are a real slot
        "LOC+147+0990282::5",    "MEA+WT++KGM:3000",  // no bay 99
        "LOC+147+0090982::5",    "MEA+WT++KGM:4000",  // no row 09
        "LOC+147+0090702::5",    "MEA+WT++KGM:5000",  // bay 09 row 07 has no hold tier 02
        "LOC+147+090584::5",     "MEA+WT++KGM:6000",  // 2 + 2 + 2
    };
    const EdiReadResult r = Read(Interchange(groups));
    ASSERT_FALSE(r.Refused());
    // Rejected positions are counted, not turned into units. Only the two valid groups remain, and
    // both are on deck.
    EXPECT_EQ(r.Positions.Errors, 4);
    EXPECT_EQ(r.Positions.OnDeck, 2);
    ASSERT_EQ(r.Units.size(), 2u);
    EXPECT_FLOAT_EQ(UnitAt(r, Geo(), "0090782")->weight, 1.0f);
    EXPECT_FLOAT_EQ(UnitAt(r, Geo(), "0090584")->weight, 6.0f);
    ASSERT_EQ(r.Errors.size(), 4u);
    EXPECT_NE(r.Errors[0].Text.find("009078201"), std::string::npos);
    // Error notes carry the segment's index in the interchange, counting UNB as 1.
    EXPECT_EQ(r.Errors[0].Segment, 11u);  // UNB 1, UNH 2, ..., the second LOC+147 is segment 11
}

TEST(EdiRead, TheSameCellTwiceMakesOneUnitWithBothWeights) {
    // A break-bulk piece and the flat under it share a cell.
    const std::vector<std::string> groups = {
        "LOC+147+0150710::5", "MEA+WT++KGM:32500", "LOC+9+DEHAM", "LOC+11+SGSIN", "RFF+ET:0150710",
        "EQD+BB+DEHAM00004",
        "LOC+147+0150710::5", "MEA+WT++KGM:4250", "LOC+9+DEHAM", "LOC+11+SGSIN", "RFF+BM:1",
        "EQD+CN+ECTU 4235876+4361+++4", "DGS+IMD+9+3077",
    };
    const EdiReadResult r = Read(Interchange(groups));
    // The repeated cell merges into one unit, and Duplicates counts the second occurrence. Both
    // groups still count as hold positions.
    ASSERT_EQ(r.Units.size(), 1u);
    EXPECT_EQ(r.Duplicates, 1);
    EXPECT_EQ(r.Positions.InHold, 2);
    const EdiUnit& u = r.Units[0];
    EXPECT_EQ(u.Groups, 2);
    // The merged weight is the sum: 32500 kg + 4250 kg = 36.75 t.
    EXPECT_FLOAT_EQ(u.Record.weight, 36.75f);
    // The unit keeps the first group's break-bulk id. The second group's container goes into
    // bundles with its blank removed, and its DGS item is kept.
    EXPECT_EQ(u.Record.container_id.str(), "DEHAM00004");
    ASSERT_TRUE(u.Record.bundles.has_value());
    ASSERT_EQ(u.Record.bundles->size(), 1u);
    EXPECT_EQ((*u.Record.bundles)[0].container_id.str(), "ECTU4235876");
    EXPECT_FLOAT_EQ((*u.Record.bundles)[0].weight, 4.25f);
    ASSERT_TRUE(u.Record.dg_items.has_value());
    EXPECT_EQ((*u.Record.dg_items)[0].un_no.str(), "3077");
    EXPECT_TRUE(HasNote(r.Warnings, "was given before"));
}

TEST(EdiRead, WeightsFollowTheirQualifiersAndUnits) {
    struct Case {
        const char* name;
        std::vector<std::string> meas;
        float tonnes;
    };
    // VGM wins in either order; tare (T) and volume (AAW) never replace the gross weight; LBR, TNE
    // and decimal commas are converted; text, negative or missing values leave 0.
    const Case cases[] = {
        {"gross weight", {"MEA+WT++KGM:24000"}, 24.0f},
        {"a later tare weight does not overwrite", {"MEA+WT++KGM:24000", "MEA+AAE+T+KGM:2200"}, 24.0f},
        {"a later volume does not overwrite", {"MEA+WT++KGM:24000", "MEA+AAE+AAW+MTQ:33"}, 24.0f},
        {"verified gross mass after the gross weight wins", {"MEA+WT++KGM:24000", "MEA+VGM++KGM:24310"}, 24.31f},
        {"verified gross mass before the gross weight wins", {"MEA+VGM++KGM:24310", "MEA+WT++KGM:24000"}, 24.31f},
        {"verified gross mass as measurement attribute", {"MEA+AAE+VGM+KGM:20500"}, 20.5f},
        {"gross weight as measurement attribute G", {"MEA+AAE+G+KGM:19000"}, 19.0f},
        {"pounds", {"MEA+WT++LBR:1000"}, float(0.45359237)},
        {"tonnes", {"MEA+WT++TNE:12,5"}, 12.5f},
        {"decimal comma", {"MEA+WT++KGM:23456,7"}, 23.4567f},
        {"not a number", {"MEA+WT++KGM:ABC"}, 0.0f},
        {"negative", {"MEA+WT++KGM:-24000"}, 0.0f},
        {"no weight at all", {}, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case is a single on-deck group, so the unit's weight comes only from that case's
        // MEA segments.
        std::vector<std::string> g = {"LOC+147+0090782::5"};
        g.insert(g.end(), c.meas.begin(), c.meas.end());
        const EdiReadResult r = Read(Interchange(g));
        ASSERT_EQ(r.Units.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(r.Units[0].Record.weight, c.tonnes) << c.name;
        // Every case that ends at 0 t must also produce the "no gross weight" warning, so a zero
        // weight is never silent.
        if (c.tonnes == 0) {
            EXPECT_TRUE(HasNote(r.Warnings, "no gross weight")) << c.name;
        }
    }
}

TEST(EdiRead, TemperaturesAndDimensionsAreConvertedOrListedNeverDroppedSilently) {
    const EdiReadResult r = Read(Interchange({
        "LOC+147+0090782::5", "MEA+WT++KGM:1000", "TMP+2+41:FAH", "DIM+1+INH:100:96:102", "DIM+9+INH:::10",
        "LOC+147+0090784::5", "MEA+WT++KGM:1000", "TMP+2+-25,5:CEL",
        "LOC+147+0090584::5", "MEA+WT++KGM:1000", "TMP+2+COLD:CEL",
    }));
    ASSERT_EQ(r.Units.size(), 3u);
    const container_rec* a = UnitAt(r, Geo(), "0090782");
    EXPECT_NEAR(double(a->temperature), 5, 1e-12);
    EXPECT_NEAR(double(a->dim_length), 2.54, 1e-12);
    EXPECT_NEAR(double(a->dim_height), 1.0 * 102 * 2.54 / 100, 1e-12);
    EXPECT_EQ(a->over_top, 25);  // 25.4 cm
    const container_rec* b = UnitAt(r, Geo(), "0090784");
    EXPECT_EQ(b->reefer, 1);
    EXPECT_NEAR(double(b->temperature), -25.5, 1e-12);
    // An unreadable temperature still marks the unit as a reefer, and the bad value is reported as
    // a warning.
    const container_rec* c = UnitAt(r, Geo(), "0090584");
    EXPECT_EQ(c->reefer, 1);
    EXPECT_TRUE(HasNote(r.Warnings, "'COLD' is not a number"));
    // A negative length would shrink the container; it is not read.
    const EdiReadResult n = Read(Interchange({"LOC+147+0090782::5", "MEA+WT++KGM:1000", "DIM+9+CMT:::-40"}));
    EXPECT_EQ(n.Units.at(0).Record.over_top, 0);
    EXPECT_TRUE(HasNote(n.Warnings, "'-40' is not a length"));
}

TEST(EdiRead, ValuesLongerThanTheirFieldAreListedNotCutIntoOthers) {
    const EdiReadResult r = Read(Interchange({
        "LOC+147+0090782::5", "MEA+WT++KGM:1000", "RFF+ET:012000601", "EQD+BB+BBDEHAM00001",
        "LOC+147+0090784::5", "MEA+WT++KGM:1000", "EQD+BB+BBDEHAM00002",
        "LOC+147+0090584::5", "MEA+WT++KGM:1000", "EQD+CN+ABCDE1234567890", "NAD+CA+CARRIERX",
    }));
    ASSERT_EQ(r.Units.size(), 3u);
    EXPECT_EQ(UnitAt(r, Geo(), "0090782")->reference.str(), "");
    EXPECT_EQ(UnitAt(r, Geo(), "0090782")->container_id.str(), "DEHAM00001");
    EXPECT_EQ(UnitAt(r, Geo(), "0090784")->container_id.str(), "DEHAM00002");
    EXPECT_EQ(UnitAt(r, Geo(), "0090584")->container_id.str(), "");
    EXPECT_EQ(UnitAt(r, Geo(), "0090584")->carrier.str(), "");
    EXPECT_TRUE(HasNote(r.Warnings, "reference '012000601'"));
    EXPECT_TRUE(HasNote(r.Warnings, "equipment id 'ABCDE1234567890'"));
    EXPECT_TRUE(HasNote(r.Warnings, "carrier code 'CARRIERX'"));
}

TEST(EdiRead, ReleaseCharactersAndOtherSeparatorsReadTheSameContainers) {
    const std::string plain = Interchange({"LOC+147+0090782::5", "FTX+AAA+++IT?'S?+OK?:??", "MEA+WT++KGM:1000",
                                           "LOC+9+DEHAM", "LOC+11+NLRTM", "EQD+CN+ABCU1234560+22G1+++5"});
    // The same interchange with the separators '|' (component), '*'
    // (element), '!' (release) and '#' (terminator).
    std::string other;
    for (size_t i = 0; i < plain.size(); ++i) {
        char c = plain[i];
        // A released terminator, element or component separator is an ordinary character under the
        // new separators and is copied bare. A released "?" is written as "!?", with "!" as the
        // new release character.
        if (c == '?') {
            char next = plain[++i];
            other += next == '\'' || next == '+' || next == ':' ? std::string(1, next) : std::string("!") + next;
            continue;
        }
        other += c == ':' ? '|' : c == '+' ? '*' : c == '\'' ? '#' : c;
    }
    // The UNA service string gives, in order, the component separator, element separator, decimal
    // mark, release character, a reserved blank and the segment terminator.
    other = "UNA|*.! #" + other;
    const EdiReadResult a = Read(plain), b = Read(other);
    ASSERT_EQ(a.Units.size(), 1u);
    ASSERT_EQ(b.Units.size(), 1u);
    EXPECT_EQ(a.Units[0].Record.remark.str(), "IT'S+OK:?");
    EXPECT_EQ(b.Units[0].Record.remark.str(), "IT'S+OK:?");
    // Both spellings must yield the same ports and remark. The second must also give no warnings,
    // so the UNA is taken as declaring separators, not read as data.
    EXPECT_EQ(Ports(a.Units[0].Record), Ports(b.Units[0].Record));
    EXPECT_EQ(b.Units[0].Record.container_id.str(), "ABCU1234560");
    EXPECT_TRUE(b.Warnings.empty()) << FormatEdiNote(b.Warnings.front());
}

TEST(EdiRead, TrailersThatAreMissingOrWrongAreReportedAndTheContainersStillRead) {
    const std::vector<std::string> groups = {"LOC+147+0090782::5", "MEA+WT++KGM:1000", "LOC+147+0090784::5",
                                             "MEA+WT++KGM:2000"};
    const std::string good = Interchange(groups);
    struct Case {
        const char* name;
        std::string text;
        const char* note;
    };
    // Cut before UNT, so the message loses both its UNT and the UNZ.
    const std::string noTrailers = good.substr(0, good.find("UNT"));
    std::string badCount = good;
    // The good message declares 12 segments (UNH through UNT). Changing that to 11 must give a
    // count warning, not a refusal.
    badCount.replace(badCount.find("UNT+12"), 6, "UNT+11");
    std::string badUnz = good;
    badUnz.replace(badUnz.find("UNZ+1"), 5, "UNZ+2");
    const Case cases[] = {
        {"no UNT and no UNZ", noTrailers, "ends without UNT"},
        {"no UNZ", good.substr(0, good.find("UNZ")), "without UNZ"},
        {"no terminator after UNZ", good.substr(0, good.size() - 1), "no segment terminator"},
        {"wrong segment count", badCount, "gives 11 segments, the message has 12"},
        {"wrong message count", badUnz, "UNZ gives 2 messages"},
    };
    EXPECT_TRUE(Read(good).Warnings.empty());
    for (const Case& c : cases) {
        const EdiReadResult r = Read(c.text);
        ASSERT_FALSE(r.Refused()) << c.name;
        // Each broken ending still yields both units, because the last open group is closed by the
        // end of the text.
        EXPECT_EQ(r.Units.size(), 2u) << c.name;  // the last group ends with the file
        EXPECT_TRUE(HasNote(r.Warnings, c.note)) << c.name;
    }
}

TEST(EdiRead, SeveralMessagesInOneInterchangeAreAllRead) {
    std::string a = Interchange({"LOC+147+0090782::5", "MEA+WT++KGM:1000"});
    std::string b = Interchange({"LOC+147+0090784::5", "MEA+WT++KGM:2000"}, "MOVINS:D:95B:UN:SMDG20");
    // Both messages in the first interchange; the second's header does not
    // replace the first's.
    std::string msgB = b.substr(b.find("UNH"), b.find("UNZ") - b.find("UNH"));
    // "DTM+137:2401011200" is 18 characters. Changing its date makes the second header
    // distinguishable from the first.
    msgB.replace(msgB.find("DTM+137:2401011200"), 18, "DTM+137:2402020000");
    // The first interchange loses its own UNZ, and a new UNZ declaring two messages closes both.
    std::string text = a.substr(0, a.find("UNZ")) + msgB + "UNZ+2+9'";
    const EdiReadResult r = Read(text);
    ASSERT_FALSE(r.Refused());
    EXPECT_EQ(r.Messages, 2);
    EXPECT_EQ(r.Units.size(), 2u);
    // Kind and header come from the first message, a BAPLIE, even though the second is MOVINS and
    // has another DTM+137.
    EXPECT_EQ(r.Message.Kind, EdiKind::Baplie);
    EXPECT_EQ(r.Header.Texts[HdrCompiled], "2401011200");
    EXPECT_TRUE(r.Warnings.empty()) << FormatEdiNote(r.Warnings.front());
}

}  // namespace

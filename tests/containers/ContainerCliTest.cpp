// korvanel-cli load, discharge, segregation, imdg, search and panels on a
// copy of the compiled sample ship: the weights in the calculation to the gram, the pair
// cases of the segregation rules through load and segregation --json, the
// search counts against show --json, and the usage and refusal exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SampleCliFixture.h"
#include "TestSupport.h"
#include "containers/ImdgClasses.h"

using nlohmann::json;
using kvtest::Quoted;

namespace {

class ContainerCli : public kvtest::SampleCliTest {
protected:
    static json Json(const std::string& args, int exitCode = 0) {
        const kvtest::CliResult r = Run(args + " --json");
        EXPECT_EQ(r.exitCode, exitCode) << args << "\n" << r.err;
        if (r.exitCode != exitCode || r.out.empty()) return json::object();
        return json::parse(r.out);
    }
    static double Displacement(const std::string& file) {
        return Json("calc " + Quoted(file))["Displacement"].get<double>();
    }
    // A new, empty condition under a name of its own.
    static std::string Empty(const std::string& name) {
        const std::string f = Save(name);
        EXPECT_EQ(Run("new " + Quoted(f)).exitCode, 0);
        return f;
    }
};

// The stored position of a slot given as 2 + 2 + 2 characters.
std::string Stored(const std::string& slot) { return " " + slot; }

TEST_F(ContainerCli, ContainerWeightEntersAndLeavesTheDisplacement) {
    const std::string base = Save("BALLAST DEPARTURE.LCF"), loaded = Save("t-loaded.LCF"), gone = Save("t-gone.LCF");
    const std::vector<uint8_t> before = kvtest::ReadBytes(base);
    const double d0 = Displacement(base);

    const json l = Json("load " + Quoted(base) + " --slot 150182 --slot 150184 --weight 24.357 --iso 22G1 --pol HAM "
                        "--pod RTM --out " + Quoted(loaded));
    ASSERT_EQ(l["Loaded"].size(), 2u);
    EXPECT_EQ(kvtest::ReadBytes(base), before);  // written only to --out
    const double d1 = Displacement(loaded);
    EXPECT_NEAR(d1 - d0, 2 * 24.357, 0.0005);
    EXPECT_NEAR(l["Calculation"]["Displacement"].get<double>(), d1, 1e-9);

    const json d = Json("discharge " + Quoted(loaded) + " --slot 150182 --slot 150184 --out " + Quoted(gone));
    EXPECT_EQ(d["Discharged"].size(), 2u);
    EXPECT_NEAR(Displacement(gone), d0, 0.0005);
    EXPECT_NEAR(d["Calculation"]["Displacement"].get<double>(), d0, 0.0005);

    // Without --out nothing is written.
    const std::vector<uint8_t> kept = kvtest::ReadBytes(loaded);
    EXPECT_EQ(Json("discharge " + Quoted(loaded) + " --slot 150184")["Discharged"].size(), 1u);
    EXPECT_EQ(kvtest::ReadBytes(loaded), kept);
}

TEST_F(ContainerCli, SegregationPairCasesThroughLoadAndSegregation) {
    struct Case {
        const char* what;
        const char* slotA;
        const char* dgA;
        const char* isoA;
        const char* slotB;
        const char* dgB;
        const char* isoB;
        const char* requirement;  // "" for no conflict
        const char* direction;
    };
    const Case cases[] = {
        {"same stack, 1.1 under 2.1", "150182", "1.1:0081", "22G1", "150184", "2.1:1011", "22G1", "Prohibited",
         "Vertical"},
        {"same stack, closed, away from", "150182", "2.2:1013", "22G1", "150184", "3:1203", "22G1",
         "One on top of the other permitted", "Vertical"},
        {"same stack, open under closed", "150182", "3:1203", "22U1", "150184", "2.1:1011", "22G1",
         "As for open versus open", "Vertical"},
        {"same bay, next row", "150182", "5.1:1495", "22G1", "150382", "3:1203", "22G1", "One container space",
         "Athwartship"},
        {"deck, two spaces apart", "090182", "1.1:0081", "22G1", "150182", "2.1:1011", "22G1",
         "Minimum horizontal distance of 24metres", "Fore and aft"},
        {"hold, open, same hold", "150102", "2.1:1011", "22U1", "130102", "6.2:2814", "22U1", "Two bulkheads",
         "Fore and aft"},
        {"hold, closed, other hold", "090102", "3:1203", "22G1", "150102", "6.2:2814", "22G1", "", ""},
        {"deck over hold, one line", "150110", "1.1:0081", "22G1", "150182", "2.1:1011", "22G1", "Prohibited",
         "Vertical"},
        {"deck and hold apart", "150110", "2.1:1011", "22G1", "150382", "3:1203", "22G1", "", ""},
        {"deck and hold apart, longitudinal", "150102", "1.1:0081", "22G1", "090182", "3:1203", "22G1",
         "Minimum horizontal distance of 24metres", "Fore and aft"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string f0 = Empty("seg" + std::to_string(n) + ".LCF");
        const std::string f1 = Save("seg" + std::to_string(n) + "a.LCF"), f2 = Save("seg" + std::to_string(n) + "b.LCF");
        ++n;
        const std::string common = " --weight 10 --pol HAM --pod RTM";
        Json("load " + Quoted(f0) + " --slot " + c.slotA + " --dg " + c.dgA + " --iso " + c.isoA + common + " --out " +
             Quoted(f1));
        const json b = Json("load " + Quoted(f1) + " --slot " + c.slotB + " --dg " + c.dgB + " --iso " + c.isoB +
                            common + " --answers yes --out " + Quoted(f2));
        ASSERT_EQ(b["Loaded"].size(), 1u) << c.what;
        const kvtest::CliResult r = Run("segregation " + Quoted(f2) + " --json");
        ASSERT_EQ(r.exitCode, 0) << c.what << r.err;
        const json s = json::parse(r.out);
        if (std::string(c.requirement).empty()) {
            EXPECT_TRUE(s["Conflicts"].empty()) << c.what;
            EXPECT_TRUE(b["Questions"].empty()) << c.what;
            EXPECT_NE(r.err.find("IMDG Conflict Container is not found"), std::string::npos) << c.what;
            continue;
        }
        ASSERT_EQ(s["Conflicts"].size(), 1u) << c.what;
        const json& k = s["Conflicts"][0];
        ASSERT_EQ(k["With"].size(), 1u) << c.what;
        const json& w = k["With"][0];
        EXPECT_EQ(w["Requirement"], c.requirement) << c.what;
        EXPECT_EQ(w["Direction"], c.direction) << c.what;
        // The entry first in bay order is kept; both positions are named.
        std::vector<std::string> positions = {k["Position"], w["Position"]};
        std::sort(positions.begin(), positions.end());
        std::vector<std::string> slots = {Stored(c.slotA), Stored(c.slotB)};
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(positions, slots) << c.what;
        // Loading asked the placement question with the same requirement.
        ASSERT_EQ(b["Questions"].size(), 1u) << c.what;
        EXPECT_NE(b["Questions"][0]["Text"].get<std::string>().find(c.requirement), std::string::npos) << c.what;
        EXPECT_EQ(b["Questions"][0]["Answer"], "Yes") << c.what;
    }
}

TEST_F(ContainerCli, SegregationTable) {
    const json j = Json("segregation --table");
    ASSERT_EQ(j["classes"].size(), 20u);
    EXPECT_EQ(j["classes"][0], "1.1");
    EXPECT_EQ(j["classes"][9], "3");
    EXPECT_EQ(j["classes"][19], "9");
    ASSERT_EQ(j["table"].size(), 20u);
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 20; ++b) {
            EXPECT_EQ(j["table"][a][b].get<int>(), kv::SegregationRequirementOf(a, b));
            EXPECT_EQ(j["table"][a][b], j["table"][b][a]);
        }
    const kvtest::CliResult text = Run("segregation --table");
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("Flammable Liquids"), std::string::npos);
    EXPECT_EQ(Run("segregation").exitCode, 2);
    EXPECT_EQ(Run("segregation --table " + Quoted(Save("GRAIN.LCF"))).exitCode, 2);
}

TEST_F(ContainerCli, SearchCountsAreWhatShowLists) {
    const std::string full = Save("FULL CONTAINERS.LCF");
    const json show = Json("show " + Quoted(full));
    size_t all = 0, rotterdam = 0, reefers = 0;
    for (const json& bay : show["Bays"])
        for (const json& c : bay["Containers"]) {
            ++all;
            rotterdam += c["ports"][1] == "NLRTM";
            reefers += c["reefer"].get<int>() != 0;
        }
    ASSERT_GT(all, 400u);
    const json everything = Json("search " + Quoted(full));
    EXPECT_EQ(everything["Hits"].size(), all);
    EXPECT_EQ(everything["Counts"]["Total"]["Count"][0].get<size_t>() +
                  everything["Counts"]["Total"]["Count"][1].get<size_t>(),
              all);
    const json rtm = Json("search " + Quoted(full) + " --pod RTM");
    EXPECT_EQ(rtm["Hits"].size(), rotterdam);
    const json live = Json("search " + Quoted(full) + " --reefer yes");
    EXPECT_EQ(live["Hits"].size(), reefers);
    const json none = Json("search " + Quoted(full) + " --pod ALG");
    EXPECT_TRUE(none["Hits"].empty());
    const kvtest::CliResult r = Run("search " + Quoted(full) + " --pod ALG");
    EXPECT_NE(r.err.find("No Containers from search information"), std::string::npos);
    EXPECT_EQ(Run("search " + Quoted(full) + " --empty maybe").exitCode, 2);
    EXPECT_EQ(Run("search " + Quoted(full) + " --bay 5").exitCode, 2);
    EXPECT_EQ(Run("search " + Quoted(full) + " --discharge").exitCode, 2);

    // Discharging every box for Rotterdam from the list.
    const std::string out = Save("t-no-rtm.LCF");
    const json gone = Json("search " + Quoted(full) + " --pod RTM --discharge --out " + Quoted(out));
    EXPECT_EQ(gone["Discharged"].size() + gone["Refused"].size(), rotterdam);
    const json left = Json("search " + Quoted(out) + " --pod RTM");
    EXPECT_EQ(left["Hits"].size(), gone["Refused"].size());
}

TEST_F(ContainerCli, LoadAnswersRefusalsAndExits) {
    const std::string f = Empty("t-load.LCF"), out = Save("t-load-out.LCF");
    // Over the limit: asked; no answer given is No.
    json j = Json("load " + Quoted(f) + " --slot 150182 --weight 35 --pol HAM --pod RTM");
    EXPECT_TRUE(j["Loaded"].empty());
    ASSERT_EQ(j["Skipped"].size(), 1u);
    EXPECT_EQ(j["Skipped"][0]["Reason"], "weight limit");
    EXPECT_EQ(j["Questions"][0]["Answer"], "Cancel");
    j = Json("load " + Quoted(f) + " --slot 150182 --slot 120182 --slot 110182 --slot 018882 --weight 35 --pol HAM "
             "--pod RTM --answers yes,yes --out " + Quoted(out));
    EXPECT_EQ(j["Loaded"].size(), 2u);
    ASSERT_EQ(j["Skipped"].size(), 2u);
    EXPECT_EQ(j["Skipped"][0]["Reason"], "blocked");
    EXPECT_EQ(j["Skipped"][1]["Reason"], "not a slot");
    EXPECT_EQ(j["Questions"].size(), 2u);
    // Refusals exit 1, usage errors 2.
    EXPECT_EQ(Run("load " + Quoted(f) + " --slot 150182 --weight -3 --pol HAM --pod RTM").exitCode, 1);
    EXPECT_EQ(Run("load " + Quoted(f) + " --slot 150182 --weight 3 --pol HAM --pod XXX").exitCode, 1);
    EXPECT_EQ(Run("load " + Quoted(f) + " --weight 3").exitCode, 2);
    EXPECT_EQ(Run("load " + Quoted(f) + " --slot 150182").exitCode, 2);
    EXPECT_EQ(Run("load " + Quoted(f) + " --slot 150182 --weight 3 --answers maybe").exitCode, 2);
    EXPECT_EQ(Run("load " + Quoted(f) + " --slot 150182 --weight 3 --dg 3").exitCode, 2);
    // A weight beyond what a stored (single precision) weight holds.
    EXPECT_EQ(Run("load " + Quoted(f) + " --slot 150182 --weight 1e300 --pol HAM --pod RTM").exitCode, 1);
    EXPECT_EQ(Run("load " + Quoted(f) + " --slot 150182 --weight 3 --dg 3:1234:1e300").exitCode, 2);
    EXPECT_EQ(Run("load " + Quoted(Save("nothing.LCF")) + " --slot 150182 --weight 3").exitCode, 1);
}

TEST_F(ContainerCli, DischargeRefusesFlyingContainersAndTakesWholeBays) {
    const std::string f = Empty("t-dis.LCF"), a = Save("t-dis-a.LCF"), b = Save("t-dis-b.LCF");
    Json("load " + Quoted(f) + " --slot 150102 --slot 150110 --slot 150182 --slot 150184 --weight 10 --out " +
         Quoted(a));
    json j = Json("discharge " + Quoted(a) + " --slot 150182");
    EXPECT_TRUE(j["Discharged"].empty());
    ASSERT_EQ(j["Refused"].size(), 1u);
    EXPECT_EQ(j["Refused"][0]["Message"], "Please do not load Flying container!");
    j = Json("discharge " + Quoted(a) + " --bay 15 --out " + Quoted(b));
    EXPECT_EQ(j["Discharged"], json({Stored("150184"), Stored("150182"), Stored("150110"), Stored("150102")}));
    EXPECT_TRUE(Json("search " + Quoted(b))["Hits"].empty());
    EXPECT_EQ(Run("discharge " + Quoted(a) + " --bay 99").exitCode, 2);
    EXPECT_EQ(Run("discharge " + Quoted(a)).exitCode, 2);
}

TEST_F(ContainerCli, TweenDeckPanels) {
    const std::string f = Save("LIGHTSHIP.LCF"), out = Save("t-panels.LCF");
    const double d0 = Displacement(f);
    json j = Json("panels " + Quoted(f) + " --type 4 --out " + Quoted(out));
    EXPECT_EQ(j["ArrangementType"], 4);
    EXPECT_EQ(j["Levels"]["1ST T/D"], true);
    EXPECT_EQ(j["Levels"]["2ND T/D"], false);
    EXPECT_EQ(j["Panels"].size(), 14u);
    EXPECT_DOUBLE_EQ(j["Totals"]["Weight"].get<double>(), 744);
    EXPECT_NEAR(Displacement(out) - d0, 744, 0.0005);
    const json show = Json("show " + Quoted(out));
    EXPECT_EQ(show["CompCodes"][0], 4);
    EXPECT_EQ(show["Panels"].size(), 14u);

    // Type 6 from the stored panels: the stack, then 61 and the aft grain
    // bulkhead pair set by hand.
    j = Json("panels " + Quoted(out) + " --type 6 --toggle 61 --toggle 7,3 --toggle 74");
    std::vector<int> placed;
    for (const json& p : j["Panels"])
        if (p["Position"].get<int>() > 14) placed.push_back(p["Position"]);
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<int>{61, 83, 84}));
    EXPECT_EQ(j["Messages"].size(), 1u);  // 74: no room in the sample's holds
    EXPECT_EQ(j["Levels"]["2ND T/D"], true);
    EXPECT_EQ(Run("panels " + Quoted(f) + " --type 9").exitCode, 2);
    EXPECT_EQ(Run("panels " + Quoted(f) + " --toggle 40").exitCode, 2);
}

TEST_F(ContainerCli, ImdgDatabase) {
    const json j = Json("imdg --un 1017");
    ASSERT_EQ(j["Hits"].size(), 1u);
    EXPECT_EQ(j["Hits"][0]["Name"], "CHLORINE");
    EXPECT_EQ(j["Label"], "Query results : 1Item(s) founded");
    EXPECT_EQ(Json("imdg --psn sodium")["Hits"].size(), 4u);
    EXPECT_EQ(Run("imdg").exitCode, 2);
    EXPECT_NE(Run("imdg").err.find("Input query to find imdg database"), std::string::npos);
}

TEST_F(ContainerCli, DamagedPortCodeFileIsReported) {
    kvtest::TempDir other;
    kvtest::CopySampleData(other.path());
    const std::string codes = other.path() + "/Project/Container.code";
    std::vector<uint8_t> bytes = kvtest::ReadBytes(codes);
    bytes.resize(bytes.size() / 2);
    kvtest::WriteBytes(codes, bytes);
    const kvtest::CliResult r = kvtest::RunCli("--data " + Quoted(other.path()) + " info");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("Container.code cannot be read"), std::string::npos) << r.err;
    EXPECT_EQ(kvtest::ReadBytes(codes), bytes);
}

}  // namespace

// korvanel-cli status on the sample conditions: the status panel of the
// window agrees with what korvanel-cli calc says of the same file, the
// gauged drafts replace the calculated ones, hold flooding is judged only
// when its page is shown, and wrong arguments are refused.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SampleCliFixture.h"
#include "numerics/Formats.h"

using nlohmann::json;
using kvtest::Quoted;

namespace {

class StatusCli : public kvtest::SampleCliTest {
protected:
    static std::string Lcf(const std::string& name) { return Quoted(Save(name + ".LCF")); }
    static json Json(const std::string& args) {
        const kvtest::CliResult r = Run(args + " --json");
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json::object();
    }
    static std::string F(const json& v, const char* fmt) { return kv::FormatFloat(fmt, v.get<double>()); }
};

json Light(bool passed) {
    return passed ? json{{"OnColor", 0x00FF00}, {"OffColor", 0xF0F0F0}, {"Flashing", false}}
                  : json{{"OnColor", 0x0000FF}, {"OffColor", 0xF0F0F0}, {"Flashing", true}};
}

}  // namespace

TEST_F(StatusCli, PanelAgreesWithTheCalculationOfTheSameFile) {
    for (const char* name : {"LIGHTSHIP", "BALLAST DEPARTURE", "BALLAST ARRIVAL", "FULL CONTAINERS", "HEAVY LIFT",
                             "GRAIN"}) {
        SCOPED_TRACE(name);
        const json calc = Json("calc " + Lcf(name));
        const json panel = Json("status " + Lcf(name));
        ASSERT_FALSE(panel.empty());
        EXPECT_EQ(panel["Displacement"]["Displacement"], F(calc["Displacement"], "0.0 ") + "Mt");
        EXPECT_EQ(panel["Displacement"]["Deadweight"], F(calc["Deadweight"], "0.0 ") + "Mt");
        EXPECT_EQ(panel["VesselStatus"]["MeanDraft"]["Text"], F(calc["DraftMean"], "0.000 ") + "m");
        EXPECT_EQ(panel["VesselStatus"]["Trim"]["Text"], F(calc["Trim"], "0.000 ") + "m");
        EXPECT_EQ(panel["VesselStatus"]["DraftFwd"]["Text"], F(calc["MarkDraftFwd"], "0.000 ") + "m");
        EXPECT_EQ(panel["Stability"]["GoM"]["Text"], F(calc["Stab"]["GoM"], "0.000 ") + "m");
        EXPECT_EQ(panel["Stability"]["KMT"]["Text"], F(calc["KMT"], "0.000 ") + "m");
        EXPECT_EQ(panel["Strength"]["WindArea"], F(calc["Weather"]["WindArea"], "0.00 m2"));
        EXPECT_EQ(panel["TabCaptions"][1], "Ballast [" + F(calc["Summaries"][3]["Weight"], "0.0") + "]");
        EXPECT_EQ(panel["Messages"], calc["Messages"]);
        EXPECT_EQ(panel["WarningFlags"], calc["WarningFlags"]);
        const json& jf = calc["JudgementFlags"];
        // The stability light: intact and grain stability; every judgement of
        // these conditions is computed by the command line.
        ASSERT_TRUE(jf["StabilityOK"].is_boolean() && jf["GrainOK"].is_boolean());
        EXPECT_EQ(panel["Lights"]["Stability"], Light(jf["StabilityOK"].get<bool>() && jf["GrainOK"].get<bool>()));
        EXPECT_EQ(panel["Displacement"]["DisplacementOK"], jf["DisplacementOK"]);
        EXPECT_EQ(panel["Flooding"]["Verdict"], "NOT CHECKED");
        EXPECT_EQ(panel["StatusBar"]["Online"], "OFFLINE MODE");
    }
}

TEST_F(StatusCli, GaugesAndTheFloodingPage) {
    const json gauged = Json("status " + Lcf("BALLAST DEPARTURE") + " --gauges 5,7,6.1,6.3");
    EXPECT_EQ(gauged["VesselStatus"]["Title"], "Vessel Status [ONLINE MODE]");
    EXPECT_EQ(gauged["VesselStatus"]["Trim"]["Text"], "-2.000 m");
    EXPECT_EQ(gauged["VesselStatus"]["Heel"]["Text"], "0.458 deg");
    EXPECT_EQ(gauged["Strength"]["Deflection"], "0.200 m");
    // The warnings judge the gauged drafts: 5.0 m forward is above the
    // sample ship's 3.5 m minimum.
    EXPECT_EQ(gauged["WarningFlags"]["FwdDraftLow"], false);
    const json low = Json("status " + Lcf("BALLAST DEPARTURE") + " --gauges 3,7,5,5");
    EXPECT_EQ(low["WarningFlags"]["FwdDraftLow"], true);
    EXPECT_EQ(low["VesselStatus"]["DraftFwd"]["Color"], 0x0000FF);

    const json flooded = Json("status " + Lcf("BALLAST DEPARTURE") + " --flood-hold 3");
    const std::string verdict = flooded["Flooding"]["Verdict"];
    EXPECT_TRUE(verdict == "OK" || verdict == "NOT OK") << verdict;
    EXPECT_FALSE(flooded["Flooding"]["Permeability"].get<std::string>().empty());
}

TEST_F(StatusCli, WrongArgumentsAreRefused) {
    for (const char* args : {"status", "status A.LCF B.LCF", "status X.LCF --gauges 1,2,3", "status X.LCF --gauges 1,2,3,x",
                             "status X.LCF --gauges", "status X.LCF --flood-hold 0", "status X.LCF --flood-hold 1.5",
                             "status X.LCF --bogus"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Run(args).exitCode, 2);
    }
    EXPECT_EQ(Run("status " + Lcf("GRAIN") + " --flood-hold 99").exitCode, 2);
    EXPECT_EQ(Run("status " + Quoted(Save("NO SUCH.LCF"))).exitCode, 1);
    const kvtest::CliResult text = Run("status " + Lcf("GRAIN"));
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("KORVANEL - ["), std::string::npos);
    EXPECT_NE(text.out.find("Sea Water Density : "), std::string::npos);
}

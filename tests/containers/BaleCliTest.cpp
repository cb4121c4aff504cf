// korvanel-cli bale on the sample heavy-lift condition: a refused move asked
// and answered, stacking and the discharge order over a stack, the weight in
// the calculation, what is written and the usage exits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SampleCliFixture.h"
#include "TestSupport.h"

using nlohmann::json;
using kvtest::Quoted;

namespace {

class BaleCli : public kvtest::SampleCliTest {
protected:
    static json Json(const std::string& args, int exitCode = 0) {
        const kvtest::CliResult r = Run(args + " --json");
        EXPECT_EQ(r.exitCode, exitCode) << args << "\n" << r.err;
        if (r.out.empty()) return json::object();
        return json::parse(r.out);
    }
    static json Bales(const std::string& file) { return Json("show " + Quoted(file))["BaleList"]; }
    static std::string Heavy() { return Save("HEAVY LIFT.LCF"); }
};

// Items of the sample: 1 TRAFO, 2 BOILER (hold, x 99..115), 3 to 7 PIPES side
// by side (hold, x 117, y -5 to 5 by 2.5, 2.4 m wide, 1.8 m high), 8 YACHT and
// 9 MODULE on deck.

TEST_F(BaleCli, RefusedMoveIsAskedAndWrittenOnlyWhenDone) {
    const std::string out = Save("t-bale-moved.LCF"), notOut = Save("t-bale-not.LCF");
    const std::vector<uint8_t> before = kvtest::ReadBytes(Heavy());

    // 10 m aft the boiler straddles the end of its compartment.
    const json no = Json("bale move " + Quoted(Heavy()) + " --item 2 --dx -1000 --answers no --out " + Quoted(notOut), 1);
    ASSERT_EQ(no["Questions"].size(), 1u);
    EXPECT_EQ(no["Questions"][0]["Text"], "Cross loading is not possible Proceed anyway ?");
    EXPECT_EQ(no["Questions"][0]["Answer"], "No");
    EXPECT_EQ(no["Refused"][0]["Message"], "Cross loading is not possible");
    EXPECT_TRUE(no["Written"].is_null());
    EXPECT_FALSE(std::filesystem::exists(notOut));
    // Unanswered, the question is taken as No to All: nothing moves.
    const json unanswered = Json("bale move " + Quoted(Heavy()) + " --item 2 --dx -1000 --out " + Quoted(notOut), 1);
    ASSERT_EQ(unanswered["Questions"].size(), 1u);
    EXPECT_EQ(unanswered["Questions"][0]["Answer"], "No to All");
    EXPECT_FALSE(std::filesystem::exists(notOut));

    const json yes = Json("bale move " + Quoted(Heavy()) + " --item 2 --dx -1000 --answers yes --out " + Quoted(out));
    EXPECT_EQ(yes["Moved"], json::array({2}));
    EXPECT_EQ(yes["Written"], out);
    EXPECT_EQ(kvtest::ReadBytes(Heavy()), before);  // the source is left alone
    const json moved = Bales(out)[1];
    EXPECT_DOUBLE_EQ(moved["PosX"].get<double>(), 89);
    EXPECT_DOUBLE_EQ(moved["LCG"].get<double>(), 97);
    EXPECT_EQ(moved["Corners"][0][0], 8900);
    // The weight stays in the displacement; the centre moved aft.
    const json calcBefore = Json("calc " + Quoted(Heavy())), calcAfter = Json("calc " + Quoted(out));
    EXPECT_NEAR(calcAfter["Displacement"].get<double>(), calcBefore["Displacement"].get<double>(), 1e-9);
    EXPECT_NEAR(yes["Calculation"]["Displacement"].get<double>(), calcAfter["Displacement"].get<double>(), 1e-9);
    EXPECT_NEAR(yes["BaleCargoWeight"].get<double>(), 910, 1e-9);
    EXPECT_LT(calcAfter["Trim"].get<double>(), calcBefore["Trim"].get<double>());
}

TEST_F(BaleCli, StackThenDischargeFromTheTop) {
    const std::string stacked = Save("t-bale-stacked.LCF"), gone = Save("t-bale-gone.LCF");
    // Item 3 onto item 4: it stands on the bundle (1.5 m floor + 1.8 m).
    const json m = Json("bale move " + Quoted(Heavy()) + " --item 3 --dy 250 --out " + Quoted(stacked));
    ASSERT_EQ(m["Moved"], json::array({3}));
    EXPECT_DOUBLE_EQ(m["Items"][0]["BaseZ"].get<double>(), 3.3);
    EXPECT_TRUE(m["Questions"].empty());
    const json list = Bales(stacked);
    EXPECT_EQ(list[3]["AboveIndex"], 2);  // item 4 carries item 3

    // The lower item can neither move nor go alone.
    const json stuck = Json("bale move " + Quoted(stacked) + " --item 4 --dx 100", 1);
    EXPECT_EQ(stuck["Messages"], json::array({"Can not move below cargo"}));
    EXPECT_TRUE(stuck["Questions"].empty());
    Json("bale discharge " + Quoted(stacked) + " --item 4", 1);

    // Both selected: walked from item 4 down, the lower is refused first and
    // only the upper goes.
    const json d = Json("bale discharge " + Quoted(stacked) + " --item 3 --item 4 --out " + Quoted(gone));
    EXPECT_EQ(d["Discharged"], json::array({3}));
    EXPECT_EQ(d["Refused"][0]["Item"], 4);
    EXPECT_EQ(d["Refused"][0]["Message"], "Can not discharging below cargo");
    EXPECT_NEAR(d["BaleCargoWeight"].get<double>(), 910 - 42, 1e-9);
    const json after = Bales(gone);
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[2]["AboveIndex"], -1);  // nothing stands on the old item 4 any more
    EXPECT_NEAR(Json("calc " + Quoted(gone))["Deadweight"].get<double>(),
                Json("calc " + Quoted(Heavy()))["Deadweight"].get<double>() - 42, 1e-6);
}

TEST_F(BaleCli, CheckChangesNothing) {
    const json j = Json("bale check " + Quoted(Heavy()) + " --item 3 --item 9 --dy 10000");
    ASSERT_EQ(j["Checks"].size(), 2u);
    EXPECT_FALSE(j["Checks"][0]["Acceptable"].get<bool>());
    EXPECT_EQ(j["Checks"][0]["Message"], "Boundary checking error.");
    EXPECT_TRUE(Json("bale check " + Quoted(Heavy()) + " --item 3")["Checks"][0]["Acceptable"].get<bool>());
    EXPECT_FALSE(j.contains("Written"));
}

TEST_F(BaleCli, UsageAndFailures) {
    const std::string f = Quoted(Heavy());
    struct Case {
        std::string args;
        int exit;
    };
    const Case cases[] = {
        {"bale", 2},
        {"bale turn " + f + " --item 1", 2},
        {"bale move " + f + " --dx 100", 2},
        {"bale move " + f + " --item 1", 2},
        {"bale move " + f + " --item 0 --dx 1", 2},
        {"bale move " + f + " --item 10 --dx 1", 2},
        {"bale move " + f + " --item 1 --dx 1.5", 2},
        {"bale move " + f + " --item 1 --dx 1 --answers maybe", 2},
        {"bale discharge " + f + " --item 1 --dx 1", 2},
        {"bale check " + f + " --item 1 --out " + Quoted(Save("t-x.LCF")), 2},
        {"bale check " + f + " --item 1 --colour red", 2},
        {"bale check " + Quoted(Save("nowhere.LCF")) + " --item 1", 1},
        {"bale --help", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.args).exitCode, c.exit) << c.args;
    EXPECT_NE(Run("bale --help").out.find("bale (check|move|discharge)"), std::string::npos);
}

}  // namespace

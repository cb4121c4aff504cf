// korvanel-cli grid: the input grid of a load group as the window shows it,
// and a value typed into one cell through the grid's validation and the
// editing cycle, written only to --out and only when accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "containers/SampleCliFixture.h"

using json = nlohmann::json;
using kvtest::Quoted;

namespace {

class GridCli : public kvtest::SampleCliTest {
protected:
    static json Json(const std::string& args, int exitCode = 0) {
        const kvtest::CliResult r = Run(args + " --json");
        EXPECT_EQ(r.exitCode, exitCode) << args << "\n" << r.err;
        if (r.out.empty()) return json::object();
        return json::parse(r.out);
    }
};

TEST_F(GridCli, ShowAndTypeIntoACell) {
    const std::string base = Save("BALLAST DEPARTURE.LCF"), edited = Save("t-grid.LCF");
    const std::vector<uint8_t> before = kvtest::ReadBytes(base);

    const json shown = Json("grid " + Quoted(base) + " --group 8");
    ASSERT_EQ(shown["Headings"][1], "Constant Items");
    const size_t items = shown["Rows"].size() - 3;
    EXPECT_EQ(shown["Rows"][items][1], "DWC TOTAL");
    EXPECT_EQ(shown["EditableColumns"][0], json::array({4, 5, 6, 7, 8}));
    EXPECT_EQ(shown["EditableColumns"][items], json::array());

    // "+10" into the volume of the fore peak tank, by the column's heading.
    const json tank = Json("grid " + Quoted(base) + " --group 2 --item 1 --column Volume --text 50 --out " +
                           Quoted(edited));
    EXPECT_EQ(tank["Edit"]["Result"], "accepted");
    EXPECT_EQ(tank["Rows"][0][5], "50.00");
    EXPECT_EQ(kvtest::ReadBytes(base), before);  // written only to --out
    const json more = Json("grid " + Quoted(edited) + " --group 2 --item 1 --column 5 --text +10 --out " +
                           Quoted(edited));
    EXPECT_EQ(more["Rows"][0][5], "60.00");
    EXPECT_EQ(more["Written"], edited);
    EXPECT_EQ(Json("grid " + Quoted(edited) + " --group 2")["Rows"][0][5], "60.00");

    // Out of range: the message, exit 1, nothing written.
    const json refused = Json("grid " + Quoted(edited) + " --group 2 --item 1 --column Volume --text 1E9 --out " +
                              Quoted(Save("t-never.LCF")), 1);
    EXPECT_EQ(refused["Edit"]["Result"], "range error");
    EXPECT_EQ(refused["Messages"], json::array({"Tank range check error, please check again!"}));
    EXPECT_EQ(refused["Written"], nullptr);
    EXPECT_FALSE(std::filesystem::exists(Save("t-never.LCF")));

    // Wrong usage.
    for (const char* args : {"--group 9", "--group 2 --text 5", "--group 2 --item 99 --column 5 --text 1",
                             "--group 2 --item 1 --column Nothing --text 1", "--group 2 --out x.LCF"})
        EXPECT_EQ(Run("grid " + Quoted(base) + " " + args).exitCode, 2) << args;
}

}  // namespace

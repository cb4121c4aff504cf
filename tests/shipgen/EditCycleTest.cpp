// The editing cycle on the sample ship: what the display is told, in which
// order and with which results in place; and results that belong to the
// condition as it is now, whatever the same state calculated before (the
// strength stations and the deck tier level of the wind layer are kept
// between cycles while nothing they are built from changes).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SampleShip.h"
#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "calc/CycleInputs.h"
#include "calc/TankContents.h"

using namespace kv;

namespace {

// The results of a cycle as a list of labelled numbers: weights and
// floating position, stability, judgement and warning flags with the status
// lines, and every strength interval with its loads, values and allowables.
struct Results {
    std::vector<std::string> Labels;
    std::vector<Extended> Values;
    std::vector<std::string> Lines;

    void Add(const std::string& label, Extended v) {
        Labels.push_back(label);
        Values.push_back(v);
    }
};

Results Snapshot(const KvState& s) {
    Results r;
    const calcdata_rec& c = s.CalcData;
    for (auto [name, v] : {std::pair<const char*, Extended>{"displacement", c.Displacement},
                           {"deadweight", c.Deadweight}, {"LCG", c.LCG}, {"VCG", c.VCG}, {"TCG", c.TCG},
                           {"trim", c.Trim}, {"heel", c.Heel}, {"draft AP", c.DraftAP}, {"draft FP", c.DraftFP},
                           {"GoM", c.Stab.GoM}, {"max GZ", c.Stab.MaxGZ}, {"area 40", c.Stab.Area40},
                           {"theta 1", c.Theta1}, {"visibility", c.Visibility}})
        r.Add(name, v);
    for (size_t i = 0; i < s.Calc.JudgementFlags.size(); ++i)
        r.Add("judgement " + std::to_string(i), s.Calc.JudgementFlags[i]);
    for (size_t i = 0; i < s.Calc.WarningFlags.size(); ++i)
        r.Add("warning " + std::to_string(i), s.Calc.WarningFlags[i]);
    r.Add("strength computed", c.Strength.Computed);
    r.Add("intervals", Extended(s.Strength.Intervals.size()));
    for (size_t i = 0; i < s.Strength.Intervals.size(); ++i) {
        const sfbmseg_rec& iv = s.Strength.Intervals[i];
        const std::string at = "interval " + std::to_string(i) + " ";
        for (auto [name, v] :
             {std::pair<const char*, Extended>{"x1", iv.X1}, {"x2", iv.X2}, {"light", iv.LightWeight},
              {"dead", iv.DeadWeight}, {"buoyancy", iv.BuoyVolume}, {"SF", iv.Intact.SF.At2},
              {"corrected SF", iv.Intact.CorrSF.At2}, {"BM", iv.Intact.BM.At2}, {"BM %", iv.Intact.BMPercent.At2},
              {"SF allowable", iv.IntactAllow[0].SFPos.At2}, {"BM allowable", iv.IntactAllow[1].BMNeg.At1}})
            r.Add(at + name, v);
    }
    r.Lines = s.StatusMessages;
    return r;
}

// Equal value by value, with the label of the first difference.
void ExpectSame(const Results& got, const Results& want, const std::string& what) {
    ASSERT_EQ(got.Labels, want.Labels) << what;
    for (size_t i = 0; i < got.Values.size(); ++i)
        if (!(got.Values[i] == want.Values[i])) {
            ADD_FAILURE() << what << ": " << got.Labels[i] << " is " << double(got.Values[i]) << ", "
                          << double(want.Values[i]) << " when calculated afresh";
            return;
        }
    EXPECT_EQ(got.Lines, want.Lines) << what;
}

// Every call the display gets, with the results it would show at the last
// RefreshDisplay.
struct RecordingDisplay : ConditionDisplay {
    explicit RecordingDisplay(const KvState& s) : state(s) {}
    const KvState& state;
    std::vector<std::string> calls;
    Results shown;
    bool modifiedAtRow = false;

    void ConditionReplaced() override { calls.push_back("replaced"); }
    void RefreshRow(int group, int item) override {
        calls.push_back("row " + std::to_string(group) + " " + std::to_string(item));
        modifiedAtRow = state.ConditionModified;
    }
    void RefreshDisplay() override {
        calls.push_back("display");
        shown = Snapshot(state);
    }
};

void Adopt(KvState& s, const shipgen::SampleCondition& c) {
    BinReader r(c.bytes, c.fileName);
    AdoptCondition(s, DecodeConditionFile(s, r));
}

}  // namespace

TEST(EditCycle, DisplayIsToldAfterTheResultsAndWarnings) {
    // The lightship and the loaded ship differ in drafts and, with a draft
    // limit between them, in their warnings, so a display refreshed before
    // the new results would show the old condition's.
    KvState s = kvtest::OpenedSample(kvtest::SampleNamed("LIGHTSHIP"));
    RecordingDisplay display(s);
    EditCycle cycle(s, &display);
    cycle.Recalculate();
    const double draftLimit = double(s.CalcData.DraftMean) + 1;
    s.Config.Limits[LimMaxDraft] = draftLimit;
    display.calls.clear();
    cycle.Recalculate();
    EXPECT_EQ(display.calls, std::vector<std::string>{"display"});
    const Results lightship = display.shown;
    const bool lightshipDraftHigh = s.Calc.WarningFlags[DraftHigh];

    display.calls.clear();
    Adopt(s, kvtest::SampleNamed("FULL CONTAINERS"));
    cycle.ConditionReplaced();
    EXPECT_EQ(display.calls, (std::vector<std::string>{"replaced", "display"}));
    KvState fresh = kvtest::OpenedSample(kvtest::SampleNamed("FULL CONTAINERS"));
    fresh.Config.Limits[LimMaxDraft] = draftLimit;
    EditCycle(fresh).Recalculate();
    const Results loaded = Snapshot(fresh);
    ExpectSame(display.shown, loaded, "shown after opening FULL CONTAINERS");
    EXPECT_NE(lightship.Values, loaded.Values);
    EXPECT_FALSE(lightshipDraftHigh);
    EXPECT_TRUE(fresh.Calc.WarningFlags[DraftHigh]);
    EXPECT_NE(lightship.Lines, loaded.Lines);

    // An edit: the condition is modified before its row is refreshed, the
    // row before the display, and the display shows the edited condition.
    display.calls.clear();
    s.ConditionModified = false;
    const int group = 3, item = 0;
    ASSERT_FALSE(s.LoadData.Loads[group].Items.empty());
    s.LoadData.Loads[group].Items[item].Volume = 0;
    UpdateTankItem(s, group, item);
    cycle.ItemEdited(group, item);
    EXPECT_EQ(display.calls, (std::vector<std::string>{"row 3 0", "display"}));
    EXPECT_TRUE(display.modifiedAtRow);
    EXPECT_TRUE(s.ConditionModified);
    ExpectSame(display.shown, Snapshot(s), "shown after the edit");
    EXPECT_NE(display.shown.Values, loaded.Values);

    // Preparing alone replaces the grids and calculates nothing.
    display.calls.clear();
    cycle.PrepareCondition();
    EXPECT_EQ(display.calls, std::vector<std::string>{"replaced"});
}

TEST(EditCycle, ResultsDoNotDependOnTheCycleBefore) {
    // Each case: a condition, an edit and what the window does after it.
    // The state that ran a cycle before the edit must give the very numbers
    // of a state that meets the edited condition for the first time.
    struct Case {
        const char* name;
        const char* condition;
        std::function<void(KvState&, EditCycle&)> edit;
    };
    auto open = [](const char* other) {
        return [other](KvState& s, EditCycle& cycle) {
            Adopt(s, kvtest::SampleNamed(other));
            cycle.ConditionReplaced();
        };
    };
    auto firstLoaded = [](KvState& s) -> container_rec& {
        for (auto& bay : s.LoadData.BayLists)
            for (container_rec& c : bay)
                if (c.weight > 0) return c;
        throw std::runtime_error("no loaded container");
    };
    const Case cases[] = {
        {"lightship, then the full container ship opened", "LIGHTSHIP", open("FULL CONTAINERS")},
        {"full containers, then the heavy lifts opened", "FULL CONTAINERS", open("HEAVY LIFT")},
        {"heavy lifts, then grain opened", "HEAVY LIFT", open("GRAIN")},
        {"grain, then ballast departure opened", "GRAIN", open("BALLAST DEPARTURE")},
        {"a container discharged", "FULL CONTAINERS",
         [&](KvState& s, EditCycle& cycle) {
             firstLoaded(s).weight = 0;
             UpdateContainerItems(s);
             cycle.Recalculate();
         }},
        {"a container made heavier", "FULL CONTAINERS",
         [&](KvState& s, EditCycle& cycle) {
             firstLoaded(s).weight += 10;
             UpdateContainerItems(s);
             cycle.Recalculate();
         }},
        {"a heavy lift moved 10 m forward", "HEAVY LIFT",
         [](KvState& s, EditCycle& cycle) {
             balecargo_rec& b = s.LoadData.BaleList.at(0);
             b.PosX += 10;
             b.LCG += 10;
             b.AftX += 10;
             b.ForeX += 10;
             BuildBaleSummary(s, s.CalcData.Summaries[1]);
             cycle.Recalculate();
         }},
        {"a heavy lift discharged", "HEAVY LIFT",
         [](KvState& s, EditCycle& cycle) {
             s.LoadData.BaleList.pop_back();
             BuildBaleSummary(s, s.CalcData.Summaries[1]);
             cycle.Recalculate();
         }},
        {"the fore peak emptied", "BALLAST DEPARTURE",
         [](KvState& s, EditCycle& cycle) {
             s.LoadData.Loads[2].Items.at(0).Volume = 0;
             UpdateTankItem(s, 2, 0);
             cycle.ItemEdited(2, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KvState warm = kvtest::OpenedSample(kvtest::SampleNamed(c.condition));
        EditCycle warmCycle(warm);
        warmCycle.Recalculate();
        const Results before = Snapshot(warm);
        c.edit(warm, warmCycle);

        KvState cold = kvtest::OpenedSample(kvtest::SampleNamed(c.condition));
        EditCycle coldCycle(cold);
        c.edit(cold, coldCycle);

        const Results after = Snapshot(cold);
        EXPECT_NE(before.Values, after.Values) << "the edit changes nothing";
        ExpectSame(Snapshot(warm), after, c.name);
    }
}

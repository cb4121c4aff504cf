/*
 * Replaces one file of a per-process scratch copy of the data set with the fuzz input, runs
 * start-up, opens a condition, runs the calculation cycle with every hold flooded, then checks the
 * verdicts. The scratch folder is made on first use through a function-local static and is removed
 * when the process exits. A failed check goes through Finding, which prints and aborts so that the
 * fuzzer records the input. After each run the replaced file is restored, or the fuzzed condition
 * is removed, so every input starts from the same data set.
 */
#include "FuzzHarness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "calc/Judgeable.h"
#include "numerics/FiniteNumber.h"
#include "numerics/Formats.h"
#include "startup/Initialize.h"

namespace kvfuzz {

namespace fs = std::filesystem;
using namespace kv;

namespace {

// A file that cannot be opened yields an empty vector, because the stream iterator starts at its
// end.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Truncating means an input shorter than the old file leaves none of the old bytes behind.
void WriteAll(const fs::path& p, const uint8_t* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// The data set copied to a folder of this process, and its conditions.
struct Scratch {
    fs::path dir;
    std::vector<fs::path> conditions;

    Scratch() {
        const char* from = std::getenv("KORVANEL_FUZZ_DATA");
        if (!from || !fs::is_directory(fs::path(from) / "Project")) {
            std::fprintf(stderr, "KORVANEL_FUZZ_DATA must name a data set made by korvanel-shipgen\n");
            std::abort();
        }
        dir = fs::temp_directory_path() / ("korvanel-fuzz-" + std::to_string(::getpid()));
        // A folder left over from an earlier process with the same pid is removed first, so the
        // copy starts from an empty folder.
        fs::remove_all(dir);
        fs::copy(from, dir, fs::copy_options::recursive);
        for (const auto& e : fs::directory_iterator(dir / "Save"))
            if (e.path().extension() == ".LCF") conditions.push_back(e.path());
        // Sorting fixes the order, so a given input size always picks the same sample condition in
        // RunOnFile.
        std::sort(conditions.begin(), conditions.end());
        if (conditions.empty()) std::abort();
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Scratch& TheScratch() {
    static Scratch s;
    return s;
}

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}

// Returns true only for text that parses and gives a finite value. Unparsable text, infinities and
// NaN all give false.
bool Number(const std::string& text) {
    Extended v = 0;
    return TryTextToFloat(text, v) && IsFiniteNumber(v);
}

void RequireFinite(const char* flag, const char* what, Extended v) {
    if (!IsFiniteNumber(v)) Finding(std::string(flag) + " is true with " + what + " = " + FloatToStr(v));
}

// Only shown rows that have an allowed value are checked, and both the actual and the allowed
// texts must be finite numbers.
void RequireRows(const char* flag, const std::vector<stabcriterion_rec>& rows) {
    for (const stabcriterion_rec& r : rows)
        if (r.Shown && !r.Allow.empty() && (!Number(r.Actual) || !Number(r.Allow)))
            Finding(std::string(flag) + " is true with row " + std::to_string(r.Row) + " '" + r.Actual + "' against '" +
                    r.Allow + "'");
}

void RequireExtremes(const char* flag, const strengthextremes_rec& x) {
    for (const extreme_rec* e : {&x.MaxSF, &x.MaxCorrSF, &x.MaxBM, &x.MaxSFPct, &x.MaxCorrSFPct, &x.MaxBMPct}) {
        RequireFinite(flag, "a strength extreme", e->Value);
        RequireFinite(flag, "a strength percentage", e->Percent);
    }
}

// No flag is true while a value it judges is not a finite number.
void CheckVerdicts(const KvState& s) {
    const CalcState& calc = s.Calc;
    const calcdata_rec& c = s.CalcData;
    // WhyNotJudgeable returns an empty text when the record can be judged; any other text is
    // reported as a finding.
    auto judged = [&](const char* flag, const calcdata_rec& r) {
        const std::string why = WhyNotJudgeable(s, r);
        if (!why.empty()) Finding(std::string(flag) + " is true although " + why);
    };
    if (calc.JudgementFlags[StabilityOK]) {
        judged("StabilityOK", c);
        for (Extended v : c.Stab.GZValues) RequireFinite("StabilityOK", "a GZ value", v);
        for (Extended v : {c.Stab.MaxGZ, c.Stab.GZ30, c.Stab.MaxGZAngle, c.Stab.Area30, c.Stab.Area40,
                           c.Stab.Area30to40, c.Stab.FloodAngle})
            RequireFinite("StabilityOK", "a GZ curve value", v);
        RequireRows("StabilityOK", calc.StabilityCriteria);
    }
    if (calc.JudgementFlags[StrengthOK]) {
        judged("StrengthOK", c);
        RequireExtremes("StrengthOK", c.Strength.Extremes);
    }
    if (calc.JudgementFlags[DisplacementOK]) judged("DisplacementOK", c);
    // CargoMassOK is checked only when ship option 0 is on.
    if (calc.JudgementFlags[CargoMassOK] && s.ShipInfo.OptionOn(0)) judged("CargoMassOK", c);
    if (c.Grain.Computed && calc.JudgementFlags[GrainOK]) {
        judged("GrainOK", c);
        RequireRows("GrainOK", c.Grain.Rows);
        RequireFinite("GrainOK", "the grain heeling moment", c.Grain.TotalMoment);
    }
    if (c.Strength.Torsion.Computed && calc.JudgementFlags[TorsionOK]) {
        judged("TorsionOK", c);
        RequireFinite("TorsionOK", "the largest torsional moment", c.Strength.Torsion.MaxTM.Value);
    }
    if (c.Flood.Computed && calc.JudgementFlags[FloodStrengthOK]) {
        // Flood strength is judged on the separate flooded calculation record, not on CalcData.
        judged("FloodStrengthOK", s.CalcDataFlood);
        for (const holdstrength_rec& h : c.Flood.HoldStrength)
            if (h.Computed) RequireExtremes("FloodStrengthOK", h.Extremes);
    }
}

}  // namespace

void RunOnFile(const std::string& relativeFile, const uint8_t* data, size_t size) {
    Scratch& scratch = TheScratch();
    const bool condition = relativeFile == "Save/*.LCF";
    // The condition opened: the fuzzed one, or a sample chosen by the size.
    const fs::path conditionFile =
        condition ? scratch.dir / "Save" / "FUZZ.LCF" : scratch.conditions[size % scratch.conditions.size()];
    const fs::path file = condition ? conditionFile : scratch.dir / relativeFile;
    // Only a replaced data-set file is saved for restoring. The fuzzed condition is a new file and
    // is deleted afterwards instead.
    const std::vector<uint8_t> original = condition ? std::vector<uint8_t>() : ReadAll(file);
    WriteAll(file, data, size);

    KvState s;
    RecordingSink sink;
    s.SetMessages(&sink);
    bool started = true;
    try {
        InitShipData(s, scratch.dir.string());
    } catch (const IoError&) {
        started = false;  // a refused ship data, settings or constants file
    }
    if (started && OpenConditionFile(s, conditionFile.string()) == OpenResult::Opened) {
        // The cycle with every hold flooded in turn.
        CycleRequest request;
        // The hold compartments are the items of group 0.
        const int holds = std::min<int>(s.ShipInfo.GroupCount[0], int(s.TankGroup.Groups[0].Tanks.size()));
        for (int h = 0; h < holds; ++h) request.FloodHolds.push_back(h);
        EditCycle(s).ConditionReplaced(request);
        CheckVerdicts(s);
    }
    if (condition) fs::remove(file);
    else WriteAll(file, original.data(), original.size());
}

}  // namespace kvfuzz

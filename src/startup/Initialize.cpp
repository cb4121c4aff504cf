#include "startup/Initialize.h"

#include <algorithm>

#include "app/ConditionFile.h"
#include "calc/Flooding.h"
#include "containers/PortCodes.h"
#include "model/CodeFiles.h"
#include "model/ConfigFile.h"
#include "model/ContainerGeometryFile.h"
#include "model/ShipInfoFile.h"
#include "model/TankGroupFile.h"
#include "model/UnitSettings.h"
#include "startup/PrintIni.h"

namespace kv {

namespace {

std::string WithTrailingSlash(const std::string& dir) {
    if (dir.empty()) return "./";
    return dir.back() == '/' ? dir : dir + "/";
}

// Full scale of the displacement bar, in tonnes: the deadweight of the chosen
// load line (row 1 of its page) plus the lightweight, or the design displacement when
// the load-line table has no "DWT" column or no such page.
double ComputeMaxDisplacement(const KvState& s) {
    const xyztable_rec& t = s.ShipInfo.ShipTables.LoadLineTable();
    int dwtCol = -1;
    for (int32_t c = 1; c <= t.ColCount && size_t(c) < t.ColHeads.size(); ++c)
        if (t.ColHeads[size_t(c)].str() == "DWT") {
            dwtCol = c;
            break;
        }
    if (dwtCol < 0) return double(s.ShipInfo.DesignDisplacement);
    int page = s.Config.LoadLineIndex + 1;
    if (page < 1 || page > t.LayerCount || t.RowCount < 1) return double(s.ShipInfo.DesignDisplacement);
    // Kept in tonnes whatever the display unit: the displacement judgement
    // divides the displacement in tonnes by it.
    Extended dwt = t.Values[size_t(page)][size_t(dwtCol)][1];
    return double(dwt + s.ShipInfo.LightWeight);
}

// Every array sized by the item counts of the ship data: the counts must be
// those of the tank data file (each of its tanks takes its bytes there), and
// without a tank data file they must still fit a condition file of sane size.
void CheckGroupCounts(const KvState& s, bool tanksRead, const std::string& shipFile) {
    int64_t items = 0;
    for (size_t g = 0; g < s.ShipInfo.GroupCount.size(); ++g) {
        const int32_t n = s.ShipInfo.GroupCount[g];
        const size_t tanks = s.TankGroup.Groups[g].Tanks.size();
        const std::string field = shipFile + ": ship particulars, field GroupCount[" + std::to_string(g) + "] is " +
                                  std::to_string(n);
        if (n < 0) throw RecordError(field + ", a negative item count");
        if (tanksRead && size_t(n) > tanks)
            throw RecordError(field + ", but the tank data file holds " + std::to_string(tanks) +
                              " items in that group");
        items += n;
    }
    if (items * int64_t(LoadInfoSize) > MaxConditionItemBytes)
        throw RecordError(shipFile + ": ship particulars, fields GroupCount hold " + std::to_string(items) +
                          " items in all; a condition of that size would take " +
                          std::to_string(items * int64_t(LoadInfoSize)) + " bytes");
}

}  // namespace

InitReport InitShipData(KvState& state, const std::string& dataDir) {
    InitReport report;

    // Folders.
    state.ExePath = WithTrailingSlash(dataDir);
    state.ProjectDir = "Project/";
    state.SaveDir = "Save/";
    state.TableDir = "Table/";
    state.ImageDir = "Image/";
    state.ApprovedDir = "Approved/";

    // The three ship data readers all get the same name; each puts its own
    // extension on the base name.
    const std::string shipFile = state.ExePath + state.ProjectDir + "R549.LSI";
    if (!ReadShipInfoFile(shipFile, state.ShipInfo)) report.MissingFiles.push_back(state.ProjectDir + "R549.LSI");
    if (!ReadTankGroupFile(shipFile, state.TankGroup)) report.MissingFiles.push_back(state.ProjectDir + "R549.TGP");
    if (!ReadContainerGeometry(shipFile, state.ContInfo)) report.MissingFiles.push_back(state.ProjectDir + "R549.CNT");
    const bool tanksRead = std::find(report.MissingFiles.begin(), report.MissingFiles.end(),
                                     state.ProjectDir + "R549.TGP") == report.MissingFiles.end();
    CheckGroupCounts(state, tanksRead, shipFile);

    // [condition: size the bay lists and CompCodes]
    SizeConditionArrays(state);  // also the items of groups 1..8 (step 9)
    // [codes: "Cargo.code", then "Container.code"]
    // A damaged code file leaves its list empty and start-up goes on; the
    // officer is told why the list is empty (a damaged port code file is also
    // kept: the code dialog does not overwrite it without asking).
    auto tell = [&](const std::string& text) {
        if (text.empty()) return;
        report.Messages.push_back(text);
        if (state.Messages()) state.Messages()->ShowMessage(text);
    };
    tell(ReadCargoCodeFile(state.CargoCodeList, state.ExePath + state.ProjectDir + "Cargo.code"));
    const PortCodeFileResult codes = ReadPortCodeFile(state.ContCodeList, PortCodeFilePath(state));
    if (codes.state == PortCodeFileState::Damaged) tell(DamagedPortCodeFileMessage(PortCodeFilePath(state), codes.error));
    // [condition and results: arrays by group 0, bays and group 1; groups 1..8]
    // [codes: "dwc.code"]
    ReadDWCFile(state.DwcList, state.LoadData.Loads[8].Items, state.ShipInfo.GroupCount[8],
                state.ExePath + state.ProjectDir + "dwc.code");
    // [settings: "config.cfg"]
    ReadConfigFile(state.Config, state.ExePath + state.ProjectDir + "config.cfg");
    // The program starts with a new condition named "Untitled".
    NewCondition(state);
    state.ConditionFileName = "Untitled";
    state.ConditionModified = false;
    RebuildActiveHoldCompartments(state);

    if (state.LoadData.SeaDensity == 0) state.LoadData.SeaDensity = 1.025L;
    RefreshUnits(state.Config, state.Units);
    state.MaxDisplacement = ComputeMaxDisplacement(state);

    // "Print.INI" belongs to the data folder like every other settings file
    // (a stray one wherever the program is started is not looked at). A bad
    // print setting is only a report footer: it falls back to its default.
    const std::string printIni = state.ExePath + state.ProjectDir + "Print.INI";
    try {
        report.PrintIniFound = ReadPrintIni(printIni, state.PrintTailLines);
    } catch (const std::exception& e) {
        report.PrintIniFound = true;
        state.PrintTailLines = DefaultPrintTailLines;
        tell(std::string(e.what()) + "; the report footer keeps its default of " +
             std::to_string(DefaultPrintTailLines) + " lines");
    }
    return report;
}

}  // namespace kv

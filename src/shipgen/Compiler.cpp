/*
 * Builds the whole ship data set in memory from a definition folder, then writes it out as files.
 * Build reads the definition and runs every consistency check first, collecting errors in one
 * Findings and refusing them all together. Only then does it compute the tank groups, hull, grain,
 * strength, wind and GM tables, the container geometry, view outlines and code files. The sample
 * conditions come last because they are built from the finished data set. BuildShipDataSet turns
 * library and reader errors into DefinitionError. WriteShipDataSet and DataSetFiles must name the
 * same files.
 */
#include "shipgen/Compiler.h"

#include <cmath>
#include <filesystem>

#include "app/window/ViewSettings.h"
#include "model/CodeFiles.h"
#include "model/ConfigFile.h"
#include "model/ContainerGeometryFile.h"
#include "model/ShipInfoFile.h"
#include "model/TankGroupFile.h"
#include "shipgen/Builders.h"
#include "shipgen/Compartments.h"
#include "shipgen/ConditionCompiler.h"
#include "shipgen/DefinitionChecks.h"
#include "shipgen/GMLimits.h"
#include "shipgen/GrainTable.h"
#include "shipgen/Lightweight.h"
#include "shipgen/ShipDefinition.h"
#include "shipgen/StrengthData.h"
#include "shipgen/TankTables.h"

namespace kv::shipgen {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The stem of the three ship files under Project/. DataSetFiles spells this stem out literally, so
// a change here must be made there too or the returned names will not match the written files.
const char* kBaseName = "R549";

// Voyage port codes for the container colours: the ports of ports.json, each
// with the last three letters of its code as abbreviation.
std::vector<portcode_rec> PortCodes(const json& ports) {
    // One background colour per port, taken in file order; the length of this table caps how many
    // ports become codes.
    static const int32_t palette[] = {0x0000FF, 0x00A000, 0xFF0000, 0x00C0C0, 0xC000C0, 0x0080FF,
                                      0x808000, 0x800080, 0x008080, 0x4040C0, 0xC08040, 0x40C080};
    std::vector<portcode_rec> out;
    // A missing or non-array "ports" gives no port codes rather than an error.
    if (!ports.contains("ports") || !ports.at("ports").is_array()) return out;
    for (const json& p : ports.at("ports")) {
        // With 12 colours, the 13th valid port and every port after it are dropped without a
        // finding.
        if (out.size() == sizeof palette / sizeof palette[0]) break;
        std::string code = Text(p, "code", "ports.json");
        // A code that is not exactly five characters is skipped and uses no colour, so the next
        // valid port takes that colour. For a code such as "ABCDE", the abbreviation is "CDE".
        if (code.size() != 5) continue;
        portcode_rec r;
        r.code.set(code);
        r.abbreviation.set(code.substr(2));
        r.name.set(Text(p, "name", "ports.json"));
        r.back_colour = palette[out.size()];
        r.font_colour = ContrastTextColor(r.back_colour);
        out.push_back(r);
    }
    return out;
}

// Adds an error rather than throwing, so every bad span is reported together. The 1e-6 tolerance
// lets a span that ends exactly at a hull end pass despite rounding in the files.
void CheckInside(double a, double f, const Hull& hull, const std::string& what, Findings& findings) {
    if (a < hull.XAft() - 1e-6 || f > hull.XFore() + 1e-6)
        findings.errors.push_back(what + " (x " + MessageNumber(a) + " to " + MessageNumber(f) +
                                  ") reaches beyond the ends of the hull (x " + MessageNumber(hull.XAft()) + " to " +
                                  MessageNumber(hull.XFore()) + ")");
}

}  // namespace

namespace {

ShipDataSet Build(const std::string& definitionDir) {
    ShipDefinition def = LoadShipDefinition(definitionDir);
    Hull hull = Hull::FromJson(def.Hull);
    ShipDataSet out;
    shipinfo_rec& ship = out.ship;
    Findings findings;

    FillParticulars(def.Ship, ship);
    // The frame table must reach both hull ends so that any frame used later, such as a strength
    // readout, converts through FrameToX to an x the tables cover.
    const std::vector<FramePos> frames = BuildFrames(Member(def.Ship, "frames", "ship.json"));
    if (frames.front().x > hull.XAft() + 1e-6 || frames.back().x < hull.XFore() - 1e-6)
        findings.errors.push_back("ship.json frames: the frame table (x " + MessageNumber(frames.front().x) + " to " +
                                  MessageNumber(frames.back().x) + ") must cover the hull from x " +
                                  MessageNumber(hull.XAft()) + " to " + MessageNumber(hull.XFore()));
    if (std::fabs(double(ship.LBP) - hull.Lbp()) > 1e-6)
        findings.errors.push_back("ship.json: \"lbp\" " + MessageNumber(double(ship.LBP)) + " differs from the " +
                                  MessageNumber(hull.Lbp()) + " of hull.json");
    ship.AftEndX = hull.XAft();
    ship.ForeEndX = hull.XFore();

    // The warning limits the officer starts with (config.cfg); the rest of
    // the settings keep their defaults. A limit of 0 is a limit like any
    // other; the container weight limits are 0 unless given.
    {
        const json& w = Member(def.Ship, "warningLimits", "ship.json");
        const std::string where = "ship.json warningLimits";
        const std::pair<const char*, LimitIndex> keys[] = {
            {"minDraftFwd", LimMinDraftFwd}, {"maxDraft", LimMaxDraft},   {"trimLimitHead", LimTrimLimitHead},
            {"trimLimitStern", LimTrimLimitStern}, {"maxHeel", LimMaxHeel}, {"maxGM", LimMaxGM}};
        // These six limits are required: Num fails when one is absent. The two weight limits below
        // are optional and fall back to 0.
        for (const auto& [key, index] : keys) out.settings.Limits[size_t(index)] = Num(w, key, where);
        out.settings.Limits[LimMaxWeight20] = NumOr(w, "maxWeight20", 0.0, where);
        out.settings.Limits[LimMaxWeight40] = NumOr(w, "maxWeight40", 0.0, where);
        // The signs follow the trim convention: head limits are zero or positive, stern limits
        // zero or negative. For example, head 0.5 with stern -1.0 passes, while stern +1.0 is an
        // error.
        if (out.settings.TrimLimitHead() < 0 || out.settings.TrimLimitStern() > 0)
            findings.errors.push_back(where + ": trimLimitHead (" + MessageNumber(out.settings.TrimLimitHead()) +
                                      ") must not be negative nor trimLimitStern (" +
                                      MessageNumber(out.settings.TrimLimitStern()) + ") positive");
    }
    // The view settings a window can draw with (scale, fonts, colours).
    UseSoundViewSettings(out.settings);
    CheckShipSettings(def, findings);

    // Tanks and holds.
    Arrangement arr = ParseArrangement(def.Compartments);
    CheckArrangement(hull, arr, findings);
    // Group 8 of the arrangement holds the deadweight constants, and each constant's extent must
    // lie within the hull.
    for (const Compartment& k : arr.groups[8])
        CheckInside(k.constAftX, k.constForeX, hull, "compartments.json: constant \"" + k.name + "\"", findings);

    // Lightship.
    Lightship light = BuildLightship(def.Lightweight, frames);
    for (const LightItem& li : light.items)
        CheckInside(li.xa, li.xf, hull, "lightweight.json: item \"" + li.name + "\"", findings);
    CheckTableGrid(hull, def, {light.weight, light.lcg, light.vcg}, findings);
    // A strength.json without "readouts" throws a json exception here, which BuildShipDataSet
    // reports as a malformed entry.
    for (const json& r : def.Strength.at("readouts")) {
        const double frame = r.at("frame").get<double>(), x = FrameToX(frames, frame);
        if (x < hull.XAft() - 1e-6 || x > hull.XFore() + 1e-6)
            findings.errors.push_back("strength.json readouts: frame " + MessageNumber(frame) + " (x " +
                                      MessageNumber(x) + ") lies beyond the ends of the hull (x " +
                                      MessageNumber(hull.XAft()) + " to " + MessageNumber(hull.XFore()) + ")");
    }
    // Every problem found so far at once, before the long computations.
    findings.RefuseIfAny();

    TankGroupBuild tanks = BuildTankGroups(hull, arr, double(ship.LBP));
    out.tanks = tanks.groups;
    // Nine groups (0 to 8) are copied. The count of group 8 is the number of constants passed to
    // the DWC file writer.
    for (size_t g = 0; g < 9; ++g) ship.GroupCount[g] = out.tanks.Groups[g].TankCount;
    ship.LightWeight = light.weight;
    ship.LightLCG = light.lcg;
    ship.LightTCG = light.tcg;
    ship.LightVCG = light.vcg;

    // Hull tables and the design displacement.
    HullTables ht = BuildHullTables(hull, def.Hull, light.weight);
    auto& tab = ship.ShipTables.Tables;
    tab[KNTableSlot] = ht.KN;
    tab[HydroTableSlot] = ht.Hydro;
    tab[HeightAreaTableSlot] = ht.Bonjean;
    tab[StrengthTableSlot] = light.table;
    tab[FloodAngleTableSlot] = ht.FloodAngle;
    tab[LoadLineTableSlot] = ht.LoadLine;
    tab[ImmersionTableSlot] = ht.Immersion;
    // Slot 8 (damage limiting GM/KG) stays empty: the program computes no
    // damage stability. Slot 7 follows the wind table.
    tab[GrainTableSlot] = BuildGrainTable(ship, GrainTableKG(def.Compartments));
    double designDraft = Num(def.Ship, "designDraft", "ship.json");
    // Deadweight is displacement at the design draft minus lightweight. For example, 20000 t at
    // design draft with a 6000 t lightship gives 14000 t.
    ship.DesignDisplacement = DisplacementAtDraft(hull, designDraft, 0.0);
    ship.DesignDeadweight = ship.DesignDisplacement - ship.LightWeight;

    // Strength.
    ship.ClassAllow = BuildAllowables(def.Strength, frames);
    std::vector<HoldFloor> floors;
    // The entries of tank group 0 are paired by index with holdFloorAreas, giving one HoldFloor
    // per hold.
    for (size_t h = 0; h < out.tanks.Groups[0].Tanks.size(); ++h) {
        const tank_rec& t = out.tanks.Groups[0].Tanks[h];
        floors.push_back({double(t.AftEnd), double(t.ForeEnd), tanks.holdFloorAreas[h], double(t.MaxVolume)});
    }
    ship.ShipTables.CargoMassList = BuildHoldMassCurves(def.Strength, floors);

    // Containers, wind and views.
    out.containers = BuildContainerGeometry(hull, def.Containers, def.Ports, def.DangerousGoods);
    // Without a wind definition the wind slot is left as it is.
    if (!def.Wind.is_null()) tab[WindTableSlot] = BuildWindTable(hull, def.Wind, def.Containers);
    // The GM limit table is built from the ship record, so it comes after every other table,
    // including the wind table.
    tab[GMLimitTableSlot] = BuildGMLimitTable(ship);
    ViewOutlines views = BuildViewOutlines(hull, def.Views, tanks.outlines);
    ship.ProfileObjects = views.Profile;
    ship.PlanObjects = views.Plan;
    ship.SectionObjects = views.Section;

    // Code files.
    out.cargoCodes.push_back(DefaultCargoCode());
    out.portCodes = PortCodes(def.Ports);
    dwcinfo_rec standard;
    standard.DwcName.set("STANDARD");
    standard.DwcRemark.set("Deadweight constants of the ship data");
    // The constants are loaded in arrangement order, so load i belongs to constant i of group 8.
    // FillConstants copies them back by that index.
    for (const Compartment& k : arr.groups[8]) {
        loadinfo_rec l;
        l.Weight = k.constWeight;
        l.LCG = k.constLcg;
        l.TCG = k.constTcg;
        l.VCG = k.constVcg;
        standard.DwcLoads.push_back(l);
    }
    out.dwcSets.push_back(dwcinfo_rec{});  // entry 0, "USER INPUT", is not stored
    out.dwcSets.back().DwcName.set("USER INPUT");
    // Holds one load per constant, the same count as the STANDARD set.
    out.dwcSets.back().DwcLoads.resize(arr.groups[8].size());
    out.dwcSets.push_back(standard);

    // Sample loading conditions (and the cargo codes their bale items use).
    out.conditions = BuildSampleConditions(definitionDir, out);
    // Errors were already refused before the tables; only warnings remain to hand back.
    out.warnings = std::move(findings.warnings);
    return out;
}

}  // namespace

ShipDataSet BuildShipDataSet(const std::string& definitionDir) {
    try {
        return Build(definitionDir);
    } catch (const DefinitionError&) {
        // Caught first so that a DefinitionError passes through unchanged instead of being
        // rewrapped by the broader handlers below.
        throw;
    } catch (const json::exception& e) {
        // A value of the wrong kind deep inside an entry that the shapes do
        // not describe: say so rather than end with the library's bare text.
        throw DefinitionError("malformed entry in " + definitionDir + ": " + e.what());
    } catch (const std::runtime_error& e) {
        // The hull and container readers raise plain errors naming their file.
        throw DefinitionError(e.what());
    }
}

// Creates Project/, Save/, Approved/ and Image/; create_directories does not fail on folders that
// already exist. The same .LSI base path is given to the ship info, tank group and container
// writers.
void WriteShipDataSet(const ShipDataSet& data, const std::string& outDir) {
    fs::path root(outDir), project = root / "Project";
    fs::create_directories(project);
    for (const char* d : {"Save", "Approved", "Image"}) fs::create_directories(root / d);
    std::string base = (project / kBaseName).string() + ".LSI";
    WriteShipInfoFile(base, data.ship);
    WriteTankGroupFile(base, data.tanks);
    WriteContainerGeometry(base, data.containers);
    WriteCargoCodeFile(data.cargoCodes, (project / "Cargo.code").string());
    WriteContainerCodeFile(data.portCodes, (project / "Container.code").string());
    WriteDWCFile(data.dwcSets, data.ship.GroupCount[8], (project / "dwc.code").string());
    WriteConfigFile(data.settings, (project / "config.cfg").string());
    // Fixed content with CRLF line ends.
    const std::string ini = "[Print]\r\nTAIL=4\r\n";
    WriteFileAtomically((project / "Print.INI").string(), std::vector<uint8_t>(ini.begin(), ini.end()));
    WriteSampleConditions(data.conditions, outDir);
}

// Build runs fully before any write, so a definition that fails leaves outDir untouched.
std::vector<std::string> CompileShip(const std::string& definitionDir, const std::string& outDir) {
    ShipDataSet data = BuildShipDataSet(definitionDir);
    WriteShipDataSet(data, outDir);
    return DataSetFiles(data, outDir);
}

// This list must stay in step with WriteShipDataSet and kBaseName; it builds names and does not
// check that the files exist.
std::vector<std::string> DataSetFiles(const ShipDataSet& data, const std::string& outDir) {
    std::vector<std::string> files;
    for (const char* f : {"R549.LSI", "R549.TGP", "R549.CNT", "Cargo.code", "Container.code", "dwc.code",
                          "config.cfg", "Print.INI"})
        files.push_back((fs::path(outDir) / "Project" / f).string());
    for (const SampleCondition& c : data.conditions) files.push_back((fs::path(outDir) / "Save" / c.fileName).string());
    return files;
}

}  // namespace kv::shipgen

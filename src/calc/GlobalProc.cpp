#include "calc/GlobalProc.h"

#include <algorithm>
#include <cmath>

#include "calc/Auxiliary.h"
#include "calc/FloatingPosition.h"
#include "calc/Flooding.h"
#include "calc/Grain.h"
#include "calc/HoldMass.h"
#include "calc/IntactStability.h"
#include "calc/Strength.h"
#include "calc/Torsion.h"
#include "calc/WeightSummary.h"

namespace kv {

namespace {


void Mark(CycleProbe* probe, CycleStep step) {
    if (probe) probe->StepDone(step);
}

}  // namespace

const char* CycleStepName(CycleStep step) {
    switch (step) {
        case CycleStep::StrengthPreparation: return "strength preparation";
        case CycleStep::Summaries: return "weight summary";
        case CycleStep::FloatingPosition: return "floating position";
        case CycleStep::GMAndHeel: return "propeller, GM, heel";
        case CycleStep::FlagsAndVisibility: return "hold flags, visibility";
        case CycleStep::Stability: return "intact stability";
        case CycleStep::Grain: return "grain";
        case CycleStep::Strength: return "longitudinal strength";
        case CycleStep::Torsion: return "torsion";
        case CycleStep::Flooding: return "flooding";
        case CycleStep::Requested: return "requested results";
        case CycleStep::Warnings: return "warnings";
        case CycleStep::Count: break;
    }
    return "";
}

void CalculateAll(KvState& state) { CalculateAll(state, nullptr); }

void CalculateAll(KvState& state, CycleProbe* probe) {
    calcdata_rec& c = state.CalcData;
    CalcState& calc = state.Calc;
    const shipinfo_rec& ship = state.ShipInfo;

    // Container stacks, tanks and cargo items define strength stations, so
    // the stations and the lightweight spread are rebuilt first.
    BuildStrengthStations(state);
    Mark(probe, CycleStep::StrengthPreparation);

    SumWeights(state);
    Mark(probe, CycleStep::Summaries);

    FloatingPosition(state);
    calc.FloatRangeExceeded = state.Tables.TableRangeExceeded;
    Mark(probe, CycleStep::FloatingPosition);

    c.PropImmersion = PropellerImmersion(ship, c.DraftAP, c.Trim, c.PropImmersion);
    MetacentricHeightAndHeel(state);
    Mark(probe, CycleStep::GMAndHeel);

    UpdateHoldMassValues(state);
    calc.HoldMassCheck = CheckAllHoldMasses(state, calc.HoldMassValues);
    c.Visibility = CalcBlindDistance(state);
    calc.AnyBallastHold = false;
    calc.AnyGrainMode = false;
    const auto& holds = state.LoadData.Loads[1].Items;
    for (size_t i = 0; i < holds.size() && int(i) < ship.GroupCount[1]; ++i) {
        const int type = holds[i].CargoType;
        if (type == CargoEBallast) calc.AnyBallastHold = true;
        if (type == CargoTGrain || type == CargoUGrain) calc.AnyGrainMode = true;
    }
    Mark(probe, CycleStep::FlagsAndVisibility);

    state.Tables.TableRangeExceeded = false;
    RunStability(state);
    state.Tables.TableRangeExceeded = false;
    Mark(probe, CycleStep::Stability);

    // Grain and torsion are judged in every cycle where the ship data switch
    // them on, whichever result page is shown: their flags drive the lights,
    // and a verdict kept from an earlier state of the condition would be
    // wrong. They cost little next to the strength step.
    if (ship.OptionOn(OptionGrainStability)) CalcGrain(state);
    Mark(probe, CycleStep::Grain);
    CalcStrength(state);
    Mark(probe, CycleStep::Strength);
    if (ship.OptionOn(OptionTorsion) && c.Strength.Computed) {
        CalcTorsion(state);
    } else {
        c.Strength.Torsion = {};
        calc.JudgementFlags[TorsionOK] = false;
    }
    Mark(probe, CycleStep::Torsion);
    // Flooding a hold takes far longer: it runs only while its result page
    // is shown (or when the caller floods holds after the cycle). Until then
    // the flood results belong to an earlier state of the condition and are
    // marked as not computed for this one.
    c.Flood.Computed = false;
    for (fldtkinfo_rec& h : c.Flood.Holds) h.Computed = false;
    for (holdstrength_rec& h : c.Flood.HoldStrength) h.Computed = false;
    calc.JudgementFlags[FloodStrengthOK] = false;
    if (ship.OptionOn(OptionHoldFlooding) && calc.StrengthView == 1) FloodHold(state, calc.FloodHold);
    Mark(probe, CycleStep::Flooding);
}

}  // namespace kv

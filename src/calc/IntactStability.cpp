#include "calc/IntactStability.h"

#include <string>
#include <vector>

#include "calc/StabProc.h"
#include "calc/StabilityTables.h"
#include "calc/WindProc.h"
#include "containers/BayGeometry.h"

namespace kv {

namespace {

void Append(std::vector<uint8_t>& in, const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    in.insert(in.end(), b, b + size);
}

void AppendCount(std::vector<uint8_t>& in, size_t n) { Append(in, &n, sizeof n); }

// What DeckTierLevel reads: the position text of every container by bay,
// and the labels and slots of the stowage geometry.
void DeckTierInputs(const KvState& state, std::vector<uint8_t>& in) {
    in.clear();
    AppendCount(in, state.LoadData.BayLists.size());
    for (const auto& bay : state.LoadData.BayLists) {
        AppendCount(in, bay.size());
        for (const container_rec& c : bay) Append(in, c.position.raw.data(), c.position.raw.size());
    }
    AppendCount(in, state.ContInfo.bays.size());
    for (const baycell_rec& bay : state.ContInfo.bays) {
        Append(in, bay.bay_name.raw.data(), bay.bay_name.raw.size());
        for (const cellinfo_rec& sec : bay.sections) {
            AppendCount(in, sec.row_names.size());
            for (const auto& n : sec.row_names) Append(in, n.raw.data(), n.raw.size());
            AppendCount(in, sec.tier_names.size());
            for (const auto& n : sec.tier_names) Append(in, n.raw.data(), n.raw.size());
            AppendCount(in, sec.cells.size());
            for (const auto& row : sec.cells) {
                AppendCount(in, row.size());
                for (const cell_rec& c : row) in.push_back(c.state != 0 ? 1 : 0);
            }
        }
    }
}

// The wind layer of the cycle, as WindLayerKey gives it: the deck tier level
// (with ship option 10) goes through every container's position, so it is
// found again only when a container or the stowage geometry has changed.
std::string CycleWindLayer(KvState& state) {
    if (!state.ShipInfo.OptionOn(10)) return WindLayerKey(state);
    CalcState& c = state.Calc;
    std::vector<uint8_t> in;
    in.reserve(c.DeckTierInputs.size());
    DeckTierInputs(state, in);
    if (in != c.DeckTierInputs) {
        c.DeckTierLevel = DeckTierLevel(state.ContInfo, state.LoadData);
        c.DeckTierInputs = std::move(in);
    }
    return std::to_string(c.DeckTierLevel) + "TIER";
}

}  // namespace

void RunStability(KvState& state) {
    BuildGZCurve(state, state.CalcData.Trim);
    // The deck tier level that chooses the wind layer goes through every
    // container: find it once for the weather criterion and the wind heel.
    const shipinfo_rec& ship = state.ShipInfo;
    const bool weather = ship.OptionOn(6) && ship.ShipTables.WindTable().LayerCount >= 1;
    std::string layer;
    // Row 13 reads the wind table whether it is shown or not (its excursions
    // count for the range judgement), so the layer is wanted with option 10.
    if (weather || ship.OptionOn(10)) layer = CycleWindLayer(state);
    if (weather) WeatherCriterionOnLayer(state, layer);
    FillCriteria(state, ship.OptionOn(10) ? layer : std::string());
}

}  // namespace kv

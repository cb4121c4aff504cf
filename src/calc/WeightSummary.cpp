/*
 * Builds the ship's weight summary and then its metacentric height, heel and side drafts.
 * SumWeights totals each summary, with summary 0 holding the containers and summary k+1 holding
 * load group k. Every summary's moments, the panels and the lightship are added into one Moments
 * total, and the centres are taken from it. MetacentricHeightAndHeel reads VCG, TCG, TotalFSM and
 * displacement from the record together with KMT, so it must run after SumWeights.
 */
#include "calc/WeightSummary.h"

#include <algorithm>
#include <cmath>

#include "numerics/Angles.h"

namespace kv {

namespace {

// Ship totals of the moments, carried from the summaries to the centres.
struct Moments {
    Extended L = 0, T = 0, V = 0, F = 0;
};

void SumSummary(tanksummary_rec& s, size_t count, Moments& m) {
    // Zeroed first so that a repeated call recomputes rather than accumulates.
    s.Weight = s.LMoment = s.TMoment = s.VMoment = s.FSM = s.Spare = 0;
    s.LCG = s.TCG = s.VCG = 0;
    // Only the first count items are summed, capped at the array size.
    const size_t n = std::min(count, s.Items.size());
    for (size_t i = 0; i < n; ++i) {
        const TankResult& r = s.Items[i];
        s.Weight += r.Weight;
        s.LMoment += r.LMoment;
        s.TMoment += r.TMoment;
        s.VMoment += r.VMoment;
        s.FSM += r.FSM;
    }
    // A summary with zero weight keeps centres of 0, but its moments still reach the ship totals.
    if (s.Weight != 0) {
        s.LCG = s.LMoment / s.Weight;
        s.TCG = s.TMoment / s.Weight;
        s.VCG = s.VMoment / s.Weight;
    }
    m.L += s.LMoment;
    m.T += s.TMoment;
    m.V += s.VMoment;
    m.F += s.FSM;
}

void AddCounts(contbaysum_rec& total, const contbaysum_rec& bay) {
    for (size_t l = 0; l < total.size(); ++l)
        for (size_t s = 0; s < total[l].size(); ++s)
            for (size_t c = 0; c < total[l][s].size(); ++c) {
                total[l][s][c].count += bay[l][s][c].count;
                total[l][s][c].weight += bay[l][s][c].weight;
            }
}

}  // namespace

Extended SeaWaterDisplacement(const KvState& state, Extended mass) {
    // A density of zero, a negative density or NaN falls back to 1.025. Example: 10000 t at 1.000
    // gives 10250 t in sea water.
    const Extended rho = state.LoadData.SeaDensity > 0 ? state.LoadData.SeaDensity : Extended(1.025L);
    return mass * Extended(1.025L) / rho;
}

void SumWeights(KvState& state) { SumWeights(state, state.CalcData); }

void SumWeights(KvState& state, calcdata_rec& c) {
    const shipinfo_rec& ship = state.ShipInfo;
    Moments m;
    // Reset so that the bay counts are summed afresh.
    c.Cont.Total = contbaysum_rec{};
    for (int k = 0; k < LoadGroupCount; ++k)
        SumSummary(c.Summaries[size_t(k + 1)], size_t(std::max(0, ship.GroupCount[size_t(k)])), m);
    const size_t bays = size_t(std::max(0, state.ContInfo.bay_count));
    SumSummary(c.Summaries[0], bays, m);
    // Bays beyond the stored array are skipped.
    for (size_t b = 0; b < bays && b < c.Cont.Bays.size(); ++b) AddCounts(c.Cont.Total, c.Cont.Bays[b]);

    // Tween deck panels carry no transverse moment.
    Extended panels = 0;
    for (const panel_rec& p : state.PanelList) {
        panels += p.weight;
        m.L += p.weight * p.lcg;
        m.V += p.weight * p.vcg;
    }
    c.Deadweight = panels;
    for (const tanksummary_rec& s : c.Summaries) c.Deadweight += s.Weight;

    m.L += ship.LightWeight * ship.LightLCG;
    m.V += ship.LightWeight * ship.LightVCG;
    m.T += ship.LightWeight * ship.LightTCG;
    c.TotalFSM = m.F;
    c.Displacement = ship.LightWeight + c.Deadweight;
    c.DisplacementSW = SeaWaterDisplacement(state, c.Displacement);
    // Zero displacement gives centres of 0 instead of a division by zero.
    if (c.Displacement != 0) {
        c.LCG = m.L / c.Displacement;
        c.VCG = m.V / c.Displacement;
        c.TCG = m.T / c.Displacement;
    } else {
        c.LCG = c.VCG = c.TCG = 0;
    }
}

void MetacentricHeightAndHeel(KvState& state) { MetacentricHeightAndHeel(state, state.CalcData); }

void MetacentricHeightAndHeel(KvState& state, calcdata_rec& c) {
    stabsummary_rec& s = c.Stab;
    s.GMSolid = c.KMT - c.VCG;
    s.FSC = c.Displacement != 0 ? c.TotalFSM / c.Displacement : 0;
    s.GoM = s.GMSolid - s.FSC;

    // The transverse moment is Displacement x TCG.
    const Extended mt = c.Displacement * c.TCG;
    // sin(DegToRad) is sin 1 degree, so this is the moment that lists the ship one degree.
    // Example: displacement 20000, TCG 0.05 and GoM 2 give 1000 / 698 ≈ 1.43 degrees.
    const Extended denominator = c.Displacement * s.GoM * std::sin(DegToRad);
    Extended heel = 0;
    if (mt != 0) {
        // With a zero GM or displacement, any moment gives a full 90 degrees towards it.
        heel = denominator != 0 ? mt / denominator : (mt > 0 ? 90 : -90);
        // The small-angle heel is held at the vertical; a heel of values
        // that are no numbers stays no number.
        if (std::fabs(heel) > 90) heel = heel < 0 ? -90 : 90;
    }
    c.Heel = heel;
    // Side drafts are taken with the list held below the vertical.
    const Extended h = std::fmax(-89, std::fmin(89, heel));
    const Extended half = state.ShipInfo.Breadth / 2 * std::tan(h * DegToRad);
    c.DraftPort = c.DraftMean - half;
    c.DraftStbd = c.DraftMean + half;
}

}  // namespace kv

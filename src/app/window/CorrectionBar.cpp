/*
 * Shows the condition's trim and heel corrections as text and stores edited texts back. Both texts
 * are read before either value is stored, so one bad text leaves the condition unchanged.
 */
#include "app/window/CorrectionBar.h"

#include <cmath>

#include "base/Text.h"
#include "calc/TankContents.h"
#include "numerics/Formats.h"
#include "numerics/Units.h"

namespace kv {

namespace {

bool ReadNumber(std::string_view text, Extended& v) {
    if (!IsNumericText(text)) return false;
    Extended read = 0;
    // Texts that parse to infinity or NaN are rejected, and v is left untouched.
    if (!TryTextToFloat(TrimmedView(text), read) || !std::isfinite(read)) return false;
    v = read;
    return true;
}

}  // namespace

CorrectionTexts CorrectionBarTexts(const KvState& state) {
    return {FormatFloat("0.000", state.LoadData.TrimCorr), FormatFloat("0.000", state.LoadData.HeelCorr)};
}

bool ApplyCorrectionBar(EditCycle& cycle, std::string_view trimText, std::string_view heelText,
                        const CycleRequest& request) {
    KvState& s = cycle.State();
    Extended trim = 0, heel = 0;
    if (!ReadNumber(trimText, trim) || !ReadNumber(heelText, heel)) return false;
    // An exact comparison: retyping the shown values returns false, and the cycle does not run.
    if (trim == s.LoadData.TrimCorr && heel == s.LoadData.HeelCorr) return false;
    SetSoundingCorrection(s, trim, heel);
    cycle.GroupsEdited(1, 7, request);  // the holds and the tanks
    return true;
}

}  // namespace kv

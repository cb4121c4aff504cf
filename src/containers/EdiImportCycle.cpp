#include "containers/EdiImportCycle.h"

#include "calc/CycleInputs.h"
#include "calc/GlobalProc.h"
#include "calc/TankContents.h"

namespace kv {

void RecalculateAfterEdiImport(KvState& state) {
    UpdateContainerItems(state);  // every bay's summary from its list
    UpdateAllTankItems(state);
    BuildBaleSummary(state, state.CalcData.Summaries[1]);
    CalculateAll(state);
}

}  // namespace kv

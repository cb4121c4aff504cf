#include "app/EdiImportCycle.h"

#include "app/EditCycle.h"
#include "calc/CycleInputs.h"
#include "calc/TankContents.h"

namespace kv {

void RecalculateAfterEdiImport(KvState& state) {
    UpdateAllTankItems(state);
    BuildBaleSummary(state, state.CalcData.Summaries[1]);
    EditCycle(state).ContainersEdited();  // every bay's summary from its list
}

}  // namespace kv

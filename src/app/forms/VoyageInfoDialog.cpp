/*
 * Moves the seven voyage texts between the condition record and the dialog's fields. Loading reads
 * each record field as a string, and storing writes each one back. OK stores the fields, then
 * compares the texts read back with those read before, so the condition is marked modified only
 * when a stored value really differs.
 */
#include "app/forms/VoyageInfoDialog.h"

namespace kv {

VoyageInfoFields LoadVoyageInfo(const loaddata_rec& d) {
    return {d.VoyageNo.str(), d.VoyageFrom.str(), d.VoyageTo.str(), d.VoyageBy.str(),
            d.VoyageDate.str(), d.VoyageRemark.str(), d.VoyageDesc.str()};
}

void StoreVoyageInfo(loaddata_rec& d, const VoyageInfoFields& f) {
    d.VoyageNo.set(f.VoyageNo);
    d.VoyageFrom.set(f.From);
    d.VoyageTo.set(f.To);
    d.VoyageBy.set(f.By);
    d.VoyageDate.set(f.Date);
    d.VoyageRemark.set(f.Remarks);
    d.VoyageDesc.set(f.Desc);
}

bool VoyageInfoOk(loaddata_rec& d, bool& conditionModified, const VoyageInfoFields& f) {
    // The comparison uses the texts as read back after storing, not the dialog input. An input
    // that is cut to the same stored value therefore counts as no change.
    const VoyageInfoFields before = LoadVoyageInfo(d);
    StoreVoyageInfo(d, f);
    const VoyageInfoFields after = LoadVoyageInfo(d);
    const bool changed = before.VoyageNo != after.VoyageNo || before.From != after.From || before.To != after.To ||
                         before.By != after.By || before.Date != after.Date || before.Remarks != after.Remarks ||
                         before.Desc != after.Desc;
    // The flag is only ever set here, never cleared, so an earlier modification stays marked.
    if (changed) conditionModified = true;
    return changed;
}

}  // namespace kv

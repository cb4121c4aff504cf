/*
 * Builds the error for a table that holds an invalid value, naming the cell by its layer and
 * column heads.
 */
#include "model/ShipFileSupport.h"

namespace kv {

void CheckTableValues(const xyztable_rec& t, const std::string& fileName, const std::string& record) {
    TableCell at;
    if (!FindInvalidValue(t, at)) return;
    // A head that the head list does not reach is named by its plain index instead.
    auto head = [](const head_rec& h, int i) {
        return size_t(i) < h.size() ? "\"" + h[size_t(i)].str() + "\"" : std::to_string(i);
    };
    throw RecordError(fileName + ": " + record + " \"" + t.Title.str() + "\", value at layer " +
                      head(t.LayerHeads, at.Layer) + ", column " + head(t.ColHeads, at.Column) + ", row " +
                      std::to_string(at.Row) + " holds no valid number (" + ExtendedKindName(at.Kind) + ")");
}

}  // namespace kv

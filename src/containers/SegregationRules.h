// The pair check of dangerous goods segregation: whether two dangerous goods
// entries, each in a container at a slot, are stowed far enough apart for
// the requirement between their classes, and if not, which rule they break
// and in which direction.
#pragma once

#include <array>
#include <vector>

#include "model/ContInfo.h"
#include "model/TankGroup.h"

namespace kv {

// Where a dangerous goods entry stands: its container's slot and whether
// that container is open (type group "OT").
struct DgPlace {
    int bay = -1;
    int section = -1;  // OnDeck or InHold
    int row = -1;      // index in the section's rows
    int tier = -1;
    bool open = false;
};

// The bay relations the rules need, worked out once per ship.
class BayRelations {
public:
    BayRelations() = default;
    BayRelations(const continfo_rec& geo, const tankgroup_rec& tanks);

    int BayCount() const { return bays_; }
    // The free 20-ft container spaces fore and aft between two bays: the bays
    // strictly between them of kind 0, 1 or 2, less one for each of the two
    // bays that is a 40-ft bay (kind 3 or 4).
    int Spaces(int a, int b) const;
    // The cargo compartment bulkheads between the two bays' longitudinal
    // positions (0 when a bay has no position).
    int Bulkheads(int a, int b) const;
    // True when the bays share stowage length: one bay with itself, a kind-1
    // bay with the next bay, a kind-2 bay with the previous one, a kind-4 bay
    // with both neighbours (the slots that block each other).
    bool Overlap(int a, int b) const;
    // True when the two places stand in one vertical line: the same row
    // label in the same or overlapping bays, whatever their sections.
    bool SameVerticalLine(const DgPlace& p, const DgPlace& q) const;

    // The longitudinal position of a bay: the mean x of its hold slots, of
    // its deck slots when it has none in the hold; false when it has no slot.
    bool BayX(int bay, double& x) const;
    // The bulkhead planes found: both ends of every cargo compartment, each
    // plane once, aft to forward.
    const std::vector<double>& BulkheadPlanes() const { return planes_; }

private:
    int bays_ = 0;
    std::vector<int> kinds_;
    std::vector<double> x_;
    std::vector<char> hasX_;
    std::vector<double> planes_;
    std::vector<int> spaces_;     // bays x bays
    std::vector<int> bulkheads_;  // bays x bays
    // Per bay and section: a key per row index for its label, equal for
    // labels that match ("01" and "1").
    std::vector<std::array<std::vector<long>, 2>> rowKeys_;
};

struct PairVerdict {
    int result = 0;     // 0 none, else the violation 1..15
    int direction = 0;  // SegregationDirection
};

// Checks two entries whose classes give the requirement (-1, 0 and 5 give
// no violation). The two may be one container (the same place).
PairVerdict CheckSegregationPair(const BayRelations& bays, int requirement, const DgPlace& p, const DgPlace& q);

}  // namespace kv

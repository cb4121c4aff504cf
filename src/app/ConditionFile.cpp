/*
 * Reads and writes the loading condition file and puts a read condition in place. The file holds,
 * in this order: the condition head; the counted bale cargo items; the items of each loaded group,
 * counted by the ship data rather than the file; each bay's counted containers with their counted
 * bundles and dangerous goods items; group 0's compartment codes; and the counted tween deck
 * panels. Decoding and encoding must keep this order. Opening decodes into a separate image, so a
 * file that fails leaves the state as it was; adopting then frees the old containers' slots and
 * claims slots for the new ones.
 */
#include "app/ConditionFile.h"

#include "base/Text.h"
#include "containers/BayGeometry.h"
#include "containers/ContainerModel.h"
#include "containers/ContainerPositions.h"
#include "model/CodeFiles.h"
#include "model/RecordCodec.h"
#include "numerics/Formats.h"
#include "numerics/TableLookup.h"

namespace kv {

namespace {

// This value is given to the Spare24 field of every load item of a new condition.
constexpr Extended NewSpare24 = 0.3L;

size_t GroupSize(const KvState& s, int g) {
    // A zero or negative count in the ship data gives an empty group, so the size_t casts never
    // see a negative value.
    int32_t n = s.ShipInfo.GroupCount[size_t(g)];
    return n > 0 ? size_t(n) : 0;
}

size_t BayCount(const KvState& s) { return s.ContInfo.bays.size(); }

// Sets the state of every slot that a container of the condition resolves to.
void MarkSlots(KvState& s, int32_t state) {
    // A position that does not parse, or for which SlotCell gives no cell, is passed over.
    for (const auto& list : s.LoadData.BayLists)
        for (const container_rec& c : list) {
            SlotRef slot;
            if (!ParsePosition(s.ContInfo, c.position.str(), slot)) continue;
            if (cell_rec* cell = SlotCell(s.ContInfo, slot)) cell->state = state;
        }
}

Extended TankDefaultDensity(const KvState& s, int g, size_t i) {
    const auto& tanks = s.TankGroup.Groups[size_t(g)].Tanks;
    // An item beyond the group's tank list gets density 0.
    return i < tanks.size() ? tanks[i].DefaultSG : 0;
}

// A place in the condition file for messages: the file and the record.
std::string Where(const BinReader& r, const std::string& record) { return r.fileName() + ": " + record; }

std::string ItemName(const KvState& s, int g, size_t i) {
    const auto& tanks = s.TankGroup.Groups[size_t(g)].Tanks;
    // Item numbers are 1-based and the group number is used as stored; the tank name is added only
    // when the tank list has that item.
    std::string name = "load group " + std::to_string(g) + " item " + std::to_string(i + 1);
    if (i < tanks.size()) name += " \"" + Trimmed(tanks[i].TankName.str()) + "\"";
    return name;
}

// A tank holds at most its capacity. Holds are capped to the capacity of
// their loading kind when they are calculated, so only tanks are refused.
void CheckTankCapacity(const KvState& s, const BinReader& r, int g, size_t i, const loadinfo_rec& item) {
    if (g == 1 || g == 8) return;
    const auto& tanks = s.TankGroup.Groups[size_t(g)].Tanks;
    // An item without a tank record has no capacity to check.
    if (i >= tanks.size()) return;
    const Extended cap = tanks[i].MaxVolume;
    // This check runs while decoding, so one tank over its capacity makes the whole file fail to
    // open.
    if (CompareValues(">", item.Volume, cap))
        throw RecordError(Where(r, ItemName(s, g, i)) + ", field Volume holds " + FloatToStr(item.Volume) +
                          " m3, more than the tank's capacity of " + FloatToStr(cap) + " m3");
}

}  // namespace

// The stored panel (166 bytes): bytes 0 to 71 of the record, its Int32 at
// 72, then its nine Extended values packed without fillers.
template <>
struct RecordLayout<panel_rec> {
    static auto& Image(auto& r) { return r.Head; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        // Before the Int32 at 72 the values lie 16 bytes apart (8, 24, 40, 56); after it they lie
        // 10 bytes apart. Only weight must be 0 or more, and panel_type and position carry no
        // check.
        v(0, r.panel_type, "panel_type");
        v(8, r.size_x, "size_x", Number);
        v(24, r.size_y, "size_y", Number);
        v(40, r.size_z, "size_z", Number);
        v(56, r.weight, "weight", NonNegative);
        v(72, r.position, "position");
        v(76, r.lcg, "lcg", Number);
        v(86, r.tcg, "tcg", Number);
        v(96, r.vcg, "vcg", Number);
        v(106, r.aft_x, "aft_x", Number);
        v(116, r.fwd_x, "fwd_x", Number);
        v(126, r.top_z, "top_z", Number);
        v(136, r.bottom_z, "bottom_z", Number);
        v(146, r.port_y, "port_y", Number);
        v(156, r.stbd_y, "stbd_y", Number);
    }
};

void SizeConditionArrays(KvState& s) {
    // Shrinking a list drops the items beyond the ship's counts, and growing it adds default
    // items.
    s.LoadData.BayLists.resize(BayCount(s));
    s.LoadData.CompCodes.resize(GroupSize(s, 0), 0);
    for (int g = LoadedGroupFirst; g <= LoadedGroupLast; ++g) s.LoadData.Loads[size_t(g)].Items.resize(GroupSize(s, g));
}

void NewCondition(KvState& s) {
    SizeConditionArrays(s);
    loaddata_rec& d = s.LoadData;
    // The raw image is zeroed before the named fields are set one by one.
    d.Raw.fill(0);
    d.CondTitle.set("");
    // Settings without a sea water density (0) give new conditions sea water
    // of 1.025 t/m3: a condition never holds a density the cycle cannot use.
    d.SeaDensity = s.Config.SeaDensity > 0 ? s.Config.SeaDensity : Extended(1.025L);
    d.Spare36 = 0;
    d.VoyageCond = 0;
    d.CGMode = 0;
    for (auto* text : {&d.VoyageNo, &d.VoyageDate, &d.VoyageFrom, &d.VoyageTo, &d.VoyageBy}) text->set("");
    d.VoyageDesc.set("");
    d.VoyageRemark.set("");
    d.TrimCorr = 0;
    d.HeelCorr = 0;
    d.BaleList.clear();
    // This must come before the bay lists are cleared, because the slots to free are found through
    // the containers still in the lists.
    MarkSlots(s, 1);
    for (auto& list : d.BayLists) list.clear();
    std::fill(d.CompCodes.begin(), d.CompCodes.end(), 0);
    for (int g = LoadedGroupFirst; g <= LoadedGroupLast; ++g) {
        auto& items = d.Loads[size_t(g)].Items;
        for (size_t i = 0; i < items.size(); ++i) {
            // Each item starts from a default record with only Spare24 and the tank's default
            // density set.
            loadinfo_rec item;
            item.Spare24 = NewSpare24;
            item.Density = TankDefaultDensity(s, g, i);
            items[i] = item;
        }
    }
    RefreshUserInputSet(s.DwcList, d.Loads[8].Items);
}

ConditionImage DecodeConditionFile(const KvState& s, BinReader& r) {
    ConditionImage img;
    loaddata_rec& d = img.LoadData;
    auto head = r.Block<LoadDataHeadSize>();
    DecodeLoadDataHead(head.data(), d);
    CheckLoadDataHead(d, [&] { return Where(r, "condition head"); });

    int32_t bales = r.Count(BaleCargoSize);
    d.BaleList.reserve(size_t(bales));
    for (int32_t i = 0; i < bales; ++i) {
        auto b = r.Block<BaleCargoSize>();
        d.BaleList.push_back(DecodeBaleCargo(b.data()));
        CheckBaleCargo(d.BaleList.back(), [&] { return Where(r, "bale cargo item " + std::to_string(i + 1)); });
    }

    for (int g = LoadedGroupFirst; g <= LoadedGroupLast; ++g) {
        size_t n = GroupSize(s, g);
        // The file stores no count for these items: the ship's group size decides how many are
        // read. A file written for other group sizes therefore goes out of step and fails a later
        // record check or the end check.
        r.RequireRecords(int64_t(n), LoadInfoSize);
        auto& items = d.Loads[size_t(g)].Items;
        items.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            auto b = r.Block<LoadInfoSize>();
            items.push_back(DecodeLoadInfo(b.data()));
            CheckLoadInfo(items.back(), [&] { return Where(r, ItemName(s, g, i)); });
            CheckTankCapacity(s, r, g, i, items.back());
        }
    }

    d.BayLists.resize(BayCount(s));
    for (size_t bay = 0; bay < d.BayLists.size(); ++bay) {
        auto& list = d.BayLists[bay];
        // Each container takes at least its record plus the two Int32 counts of its bundles and
        // dangerous goods items, hence ContainerStoredSize + 8.
        int32_t count = r.Count(ContainerStoredSize + 8);
        list.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) {
            auto b = r.Block<ContainerStoredSize>();
            container_rec c = DecodeContainer(b.data());
            CheckContainer(c, [&] {
                return Where(r, "bay " + std::to_string(bay + 1) + " container " + std::to_string(i + 1) + " \"" +
                                    Trimmed(c.position.str()) + "\"");
            });
            int32_t nb = r.Count(BundleSize);
            // A count of 0 leaves the optional empty, which matches what EncodeConditionFile
            // writes for a container without bundles, so absent and empty lists read back alike.
            if (nb > 0) {
                c.bundles.emplace();
                for (int32_t k = 0; k < nb; ++k) {
                    auto e = r.Block<BundleSize>();
                    c.bundles->push_back(DecodeBundle(e.data()));
                }
            }
            int32_t nd = r.Count(DgItemSize);
            if (nd > 0) {
                c.dg_items.emplace();
                for (int32_t k = 0; k < nd; ++k) {
                    auto e = r.Block<DgItemSize>();
                    c.dg_items->push_back(DecodeDgItem(e.data()));
                }
            }
            list.push_back(std::move(c));
        }
    }

    size_t comp = GroupSize(s, 0);
    // Group 0's compartment codes have no count either: there is one Int32 for each item of the
    // ship's group 0.
    r.RequireRecords(int64_t(comp), 4);
    d.CompCodes.resize(comp);
    for (auto& v : d.CompCodes) v = r.Int32();

    int32_t panels = r.Count(PanelStoredSize);
    img.Panels.reserve(size_t(panels));
    for (int32_t i = 0; i < panels; ++i) {
        auto b = r.Block<PanelStoredSize>();
        img.Panels.push_back(DecodeRecord<panel_rec>(b.data()));
        CheckRecord(img.Panels.back(), [&] { return Where(r, "tween deck panel " + std::to_string(i + 1)); });
    }

    // Bytes left over mean the file does not fit this ship's layout. Example: a 5000-byte file
    // whose layout for this ship ends at 4800 is refused, and the message gives both numbers.
    if (!r.atEnd())
        throw IoError("File " + r.fileName() + " is not a loading condition of this ship: it has " +
                      std::to_string(r.size()) + " bytes, the layout for this ship ends after " +
                      std::to_string(r.pos()));
    return img;
}

std::vector<uint8_t> EncodeConditionFile(const KvState& s) {
    const loaddata_rec& d = s.LoadData;
    BinWriter w;
    std::array<uint8_t, LoadDataHeadSize> head{};
    EncodeLoadDataHead(d, head.data());
    w.Block(head);

    w.Int32(int32_t(d.BaleList.size()));
    std::array<uint8_t, BaleCargoSize> bale{};
    for (const balecargo_rec& b : d.BaleList) {
        EncodeBaleCargo(b, bale.data());
        w.Block(bale);
    }

    std::array<uint8_t, LoadInfoSize> item{};
    for (int g = LoadedGroupFirst; g <= LoadedGroupLast; ++g) {
        const auto& items = d.Loads[size_t(g)].Items;
        for (size_t i = 0; i < GroupSize(s, g); ++i) {
            // As many items are written as the ship's group size, padded with default records when
            // the list is shorter, so the file matches what DecodeConditionFile reads.
            EncodeLoadInfo(i < items.size() ? items[i] : loadinfo_rec{}, item.data());
            w.Block(item);
        }
    }

    std::array<uint8_t, ContainerStoredSize> cont{};
    std::array<uint8_t, BundleSize> bundle{};
    std::array<uint8_t, DgItemSize> dg{};
    static const std::vector<container_rec> noContainers;
    for (size_t bay = 0; bay < BayCount(s); ++bay) {
        // Bays beyond the condition's lists are written with a count of 0.
        const auto& list = bay < d.BayLists.size() ? d.BayLists[bay] : noContainers;
        w.Int32(int32_t(list.size()));
        for (const container_rec& c : list) {
            EncodeContainer(c, cont.data());
            w.Block(cont);
            w.Int32(c.bundles ? int32_t(c.bundles->size()) : 0);
            if (c.bundles)
                for (const bundle_rec& b : *c.bundles) {
                    EncodeBundle(b, bundle.data());
                    w.Block(bundle);
                }
            w.Int32(c.dg_items ? int32_t(c.dg_items->size()) : 0);
            if (c.dg_items)
                for (const dgitem_rec& e : *c.dg_items) {
                    EncodeDgItem(e, dg.data());
                    w.Block(dg);
                }
        }
    }

    // Compartment codes missing from the list are written as 0.
    for (size_t i = 0; i < GroupSize(s, 0); ++i) w.Int32(i < d.CompCodes.size() ? d.CompCodes[i] : 0);

    // Panels come from the state's PanelList, not from LoadData, matching the image's separate
    // Panels on reading.
    w.Int32(int32_t(s.PanelList.size()));
    std::array<uint8_t, PanelStoredSize> panel{};
    for (const panel_rec& p : s.PanelList) {
        EncodeRecord(p, panel.data());
        w.Block(panel);
    }
    return w.data();
}

int AdoptCondition(KvState& s, ConditionImage image) {
    // This frees the slots of the current condition's containers before the new ones claim theirs.
    MarkSlots(s, 1);
    int dropped = 0;
    auto& lists = image.LoadData.BayLists;
    for (size_t bay = 0; bay < lists.size(); ++bay) {
        std::vector<container_rec> kept;
        kept.reserve(lists[bay].size());
        for (container_rec& c : lists[bay]) {
            SlotRef slot;
            cell_rec* cell = nullptr;
            // A container is kept only when its position parses, resolves, lies in the bay of the
            // list it came from and names an existing cell.
            if (ParsePosition(s.ContInfo, c.position.str(), slot) && slot.Resolved() && slot.bay == int(bay))
                cell = SlotCell(s.ContInfo, slot);
            // A slot holds one container: a second one for the same slot
            // would count its weight twice.
            if (!cell || cell->state == 2) {
                ++dropped;
                continue;
            }
            // State 2 marks a slot claimed during this adoption. Example: two containers of bay 3
            // with the same position — the first sets its cell to 2, the second finds 2 and is
            // dropped, so dropped becomes 1.
            cell->state = 2;
            kept.push_back(std::move(c));
        }
        lists[bay] = std::move(kept);
    }
    // The state is replaced only now, after every slot has been settled.
    s.LoadData = std::move(image.LoadData);
    s.PanelList = std::move(image.Panels);
    for (size_t bay = 0; bay < s.LoadData.BayLists.size(); ++bay)
        UpdateBayGeometry(s.ContInfo, s.LoadData, int(bay), s.Config.ContVCGPercent);
    RefreshUserInputSet(s.DwcList, s.LoadData.Loads[8].Items);
    return dropped;
}

OpenResult OpenConditionFile(KvState& s, const std::string& fileName) {
    // A missing file returns without any message, so the caller decides what to say.
    if (!FileExists(fileName)) return OpenResult::Missing;
    ConditionImage image;
    try {
        BinReader r = BinReader::FromFile(fileName);
        // Decoding reads the state but writes only the image, so any exception leaves the open
        // condition untouched.
        image = DecodeConditionFile(s, r);
    } catch (const std::exception& e) {
        if (MessageSink* m = s.Messages()) m->ShowMessage("Cannot open the loading condition " + fileName + ": " + e.what());
        return OpenResult::Failed;
    }
    int dropped = AdoptCondition(s, std::move(image));
    // Containers that were left out do not fail the open; they are only counted in the message.
    if (dropped > 0 && s.Messages())
        s.Messages()->ShowMessage(std::to_string(dropped) + " container(s) of " + fileName +
                             " have no free slot of this ship and were left out.");
    // The opened condition starts unmodified under its file name.
    s.ConditionModified = false;
    s.ConditionFileName = fileName;
    return OpenResult::Opened;
}

void SaveConditionFile(KvState& s, const std::string& fileName) {
    // When the write throws, the flag and name below keep their old values; SaveTo in the commands
    // relies on this to leave an unsaved condition marked as modified.
    WriteFileAtomically(fileName, EncodeConditionFile(s));
    RefreshUserInputSet(s.DwcList, s.LoadData.Loads[8].Items);
    s.ConditionModified = false;
    s.ConditionFileName = fileName;
}

}  // namespace kv

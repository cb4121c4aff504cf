#include "containers/ContainerModel.h"

#include "model/RecordCodec.h"

namespace kv {

void InitContainer(container_rec& c) { c = container_rec{}; }

void CopyContainer(container_rec& target, const container_rec& source) {
    // The lists are held by value, so a plain copy already gives new lists
    // with new entries; an absent source list leaves the target without one.
    target = source;
}

// The stored image of a container (432 bytes), a bundle entry (16) and a
// dangerous goods entry (88). The weight of a container is all that a
// calculation takes from the file: its extent and centres are placed again
// from its slot when the condition is opened.
template <>
struct RecordLayout<container_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.position, "position");
        v(8, r.container_id, "container_id");
        v(20, r.iso_code, "iso_code");
        v(28, r.weight, "weight", NonNegative);
        for (size_t i = 0; i < PortSlots; ++i) v(32 + 6 * i, r.ports[i], FieldName("ports", i));
        v(98, r.carrier, "carrier");
        v(104, r.section, "section");
        v(108, r.empty, "empty");
        v(112, r.reserved[0], FieldName("reserved", 0));
        v(116, r.reserved[1], FieldName("reserved", 1));
        v(120, r.remark_kind, "remark_kind");
        v(124, r.remark, "remark");
        v(152, r.lcg, "lcg");
        v(168, r.tcg, "tcg");
        v(184, r.vcg, "vcg");
        v(200, r.aft_x, "aft_x");
        v(216, r.fwd_x, "fwd_x");
        v(232, r.port_y, "port_y");
        v(248, r.stbd_y, "stbd_y");
        v(264, r.top_z, "top_z");
        v(280, r.bottom_z, "bottom_z");
        v(296, r.reefer, "reefer");
        v(304, r.temperature, "temperature");
        v(320, r.temp_min, "temp_min");
        v(336, r.temp_max, "temp_max");
        v(352, r.oog, "oog");
        v(360, r.dim_length, "dim_length");
        v(376, r.dim_width, "dim_width");
        v(392, r.dim_height, "dim_height");
        v(404, r.over_front, "over_front");
        v(408, r.over_back, "over_back");
        v(412, r.over_right, "over_right");
        v(416, r.over_left, "over_left");
        v(420, r.over_top, "over_top");
        v(424, r.reference, "reference");
    }
};

template <>
struct RecordLayout<bundle_rec> {
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.weight, "weight");
        v(4, r.container_id, "container_id");
    }
};

template <>
struct RecordLayout<dgitem_rec> {
    static auto& Image(auto& r) { return r.Raw; }
    template <class V, class R>
    static void Fields(V& v, R& r) {
        v(0, r.weight, "weight");
        v(4, r.dg_class, "dg_class");
        v(9, r.un_no, "un_no");
        v(14, r.remark, "remark");
    }
};

container_rec DecodeContainer(const uint8_t* p) { return DecodeRecord<container_rec>(p); }
void EncodeContainer(const container_rec& c, uint8_t* p) { EncodeRecord(c, p); }
void CheckContainer(const container_rec& c, const std::function<std::string()>& place) { CheckRecord(c, place); }
bundle_rec DecodeBundle(const uint8_t* p) { return DecodeRecord<bundle_rec>(p); }
void EncodeBundle(const bundle_rec& b, uint8_t* p) { EncodeRecord(b, p); }
dgitem_rec DecodeDgItem(const uint8_t* p) { return DecodeRecord<dgitem_rec>(p); }
void EncodeDgItem(const dgitem_rec& d, uint8_t* p) { EncodeRecord(d, p); }

}  // namespace kv

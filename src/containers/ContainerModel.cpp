#include "containers/ContainerModel.h"

namespace kv {

void InitContainer(container_rec& c) { c = container_rec{}; }

void CopyContainer(container_rec& target, const container_rec& source) {
    // The lists are held by value, so a plain copy already gives new lists
    // with new entries; an absent source list leaves the target without one.
    target = source;
}

namespace {

// The stored fields of a container, of its bundle entries and of its
// dangerous goods entries, with their offsets.
template <class Rec, class Field>
void ContainerFields(Rec& c, Field&& field) {
    field(0, c.position);
    field(8, c.container_id);
    field(20, c.iso_code);
    field(28, c.weight);
    for (size_t i = 0; i < PortSlots; ++i) field(32 + 6 * i, c.ports[i]);
    field(98, c.carrier);
    field(104, c.section);
    field(108, c.empty);
    field(112, c.reserved[0]);
    field(116, c.reserved[1]);
    field(120, c.remark_kind);
    field(124, c.remark);
    field(152, c.lcg);
    field(168, c.tcg);
    field(184, c.vcg);
    field(200, c.aft_x);
    field(216, c.fwd_x);
    field(232, c.port_y);
    field(248, c.stbd_y);
    field(264, c.top_z);
    field(280, c.bottom_z);
    field(296, c.reefer);
    field(304, c.temperature);
    field(320, c.temp_min);
    field(336, c.temp_max);
    field(352, c.oog);
    field(360, c.dim_length);
    field(376, c.dim_width);
    field(392, c.dim_height);
    field(404, c.over_front);
    field(408, c.over_back);
    field(412, c.over_right);
    field(416, c.over_left);
    field(420, c.over_top);
    field(424, c.reference);
}

template <class Rec, class Field>
void BundleFields(Rec& b, Field&& field) {
    field(0, b.weight);
    field(4, b.container_id);
}

template <class Rec, class Field>
void DgItemFields(Rec& d, Field&& field) {
    field(0, d.weight);
    field(4, d.dg_class);
    field(9, d.un_no);
    field(14, d.remark);
}

}  // namespace

container_rec DecodeContainer(const uint8_t* p) {
    container_rec c;
    std::memcpy(c.Raw.data(), p, ContainerStoredSize);
    ContainerFields(c, FieldReader{p});
    return c;
}

void EncodeContainer(const container_rec& c, uint8_t* p) {
    std::memcpy(p, c.Raw.data(), ContainerStoredSize);
    ContainerFields(c, FieldWriter{p});
}

bundle_rec DecodeBundle(const uint8_t* p) {
    bundle_rec b;
    BundleFields(b, FieldReader{p});
    return b;
}

void EncodeBundle(const bundle_rec& b, uint8_t* p) { BundleFields(b, FieldWriter{p}); }

dgitem_rec DecodeDgItem(const uint8_t* p) {
    dgitem_rec d;
    std::memcpy(d.Raw.data(), p, DgItemSize);
    DgItemFields(d, FieldReader{p});
    return d;
}

void EncodeDgItem(const dgitem_rec& d, uint8_t* p) {
    std::memcpy(p, d.Raw.data(), DgItemSize);
    DgItemFields(d, FieldWriter{p});
}

}  // namespace kv

// The containers of the loading condition: record handling and the stored
// image of a container (the per-bay summaries: model/ContainerSummary.h).
#pragma once

#include <array>
#include <vector>

#include "model/ContainerSummary.h"
#include "model/LoadData.h"

namespace kv {

// Clears every field: strings empty, numbers zero, no bundle or DG list.
void InitContainer(container_rec& c);
// Copies all plain fields; the target's lists become deep copies of the
// source's lists (absent when the source has none).
void CopyContainer(container_rec& target, const container_rec& source);

// The 432-byte stored image (without the two lists).
container_rec DecodeContainer(const uint8_t* image);
void EncodeContainer(const container_rec& c, uint8_t* image);
// Throws RecordError naming place() when the stored weight is not a finite
// number of 0 or more.
void CheckContainer(const container_rec& c, const std::function<std::string()>& place);
bundle_rec DecodeBundle(const uint8_t* image);
void EncodeBundle(const bundle_rec& b, uint8_t* image);
dgitem_rec DecodeDgItem(const uint8_t* image);
void EncodeDgItem(const dgitem_rec& d, uint8_t* image);

}  // namespace kv

// Byte images of the condition's fixed records, each described once by its
// field table: the same table reads, writes and checks the record. The raw
// image is kept, so that fillers come back as they were read.
#include "model/LoadData.h"

#include "model/LoadRecordLayouts.h"

namespace kv {

loadinfo_rec DecodeLoadInfo(const uint8_t* p) { return DecodeRecord<loadinfo_rec>(p); }
void EncodeLoadInfo(const loadinfo_rec& r, uint8_t* p) { EncodeRecord(r, p); }
void CheckLoadInfo(const loadinfo_rec& r, const std::function<std::string()>& place) { CheckRecord(r, place); }

balecargo_rec DecodeBaleCargo(const uint8_t* p) { return DecodeRecord<balecargo_rec>(p); }
void EncodeBaleCargo(const balecargo_rec& r, uint8_t* p) { EncodeRecord(r, p); }
void CheckBaleCargo(const balecargo_rec& r, const std::function<std::string()>& place) { CheckRecord(r, place); }

void DecodeLoadDataHead(const uint8_t* p, loaddata_rec& r) { DecodeRecord(p, r); }
void EncodeLoadDataHead(const loaddata_rec& r, uint8_t* p) { EncodeRecord(r, p); }
void CheckLoadDataHead(const loaddata_rec& r, const std::function<std::string()>& place) { CheckRecord(r, place); }

cargocode_rec DecodeCargoCode(const uint8_t* p) { return DecodeRecord<cargocode_rec>(p); }
void EncodeCargoCode(const cargocode_rec& r, uint8_t* p) {
    EncodeRecord(r, p);
    PutInt32(p, CargoCodeRunTimeRef, 0);  // run-time reference: always written as 0
}

portcode_rec DecodePortCode(const uint8_t* p) { return DecodeRecord<portcode_rec>(p); }
void EncodePortCode(const portcode_rec& r, uint8_t* p) { EncodeRecord(r, p); }

}  // namespace kv

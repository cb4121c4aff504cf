// Small helpers shared by the readers and writers of the three ship data files
// (.LSI, .TGP, .CNT).
#pragma once

#include <cstdint>
#include <string>

#include "base/BinaryStream.h"
#include "model/RecordCodec.h"
#include "numerics/Table.h"

namespace kv {

// The name of a ship data file: the folder and the base name of fileName (the
// name up to where its extension starts, if it has one) followed by ext.
// "Project/R549.LSI" with ".TGP" gives "Project/R549.TGP"; "Project/R549"
// gives "Project/R549.TGP"; a dot inside a folder name is not an extension.
inline std::string ShipDataFileName(const std::string& fileName, const std::string& ext) {
    size_t slash = fileName.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return fileName + ext;
    return fileName.substr(0, dot) + ext;
}

// Reads one stored table; its counts are bounded by the bytes left before
// anything is allocated (ReadStoredTable).
inline xyztable_rec ReadShipFileTable(BinReader& r) { return ReadStoredTable(r); }

// Throws RecordError naming the file, `record` and the cell when a value of
// the table is not a finite number in a valid encoding.
void CheckTableValues(const xyztable_rec& t, const std::string& fileName, const std::string& record);

}  // namespace kv

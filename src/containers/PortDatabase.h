// Adding ports: to the ISO port database that travels with the stowage
// geometry, and to the voyage's port code list.
#pragma once

#include <string>
#include <vector>

#include "model/ContInfo.h"
#include "model/LoadData.h"

namespace kv {

// Appends a port to the ISO port database (name cut to 100 characters).
// Returns false and changes nothing when the code is empty or already there.
bool AddPortToDatabase(continfo_rec& geo, const std::string& code, const std::string& name);

// Appends a code to the voyage port code list unless it is there: the name
// from the ISO port database when it has one (cut to 50 characters), the
// abbreviation from characters 3 to 5 of the code, black text on white.
// Returns false when the code was already listed or is empty.
bool ListVoyagePort(std::vector<portcode_rec>& list, const continfo_rec& geo, const std::string& code);

}  // namespace kv

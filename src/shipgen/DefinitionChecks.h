// Checks of a ship definition that the readers of the single files cannot
// make: settings that contradict each other or the data the compiler writes,
// compartments that share space or leave the hull, and table grids that do
// not reach the states the ship floats in. Errors refuse the definition;
// warnings name what a ship may do on purpose but usually does by mistake.
#pragma once

#include <string>
#include <vector>

#include "shipgen/Compartments.h"
#include "shipgen/ShipDefinition.h"

namespace kv::shipgen {

struct Findings {
    std::vector<std::string> errors, warnings;
    // Raises one DefinitionError with every error found so far.
    void RefuseIfAny() const;
};

// ship.json settings: the option texts the program reads and the data each
// option needs (grain table, wind, container space, torsion limits), the
// propeller immersion method, the visibility points.
void CheckShipSettings(const ShipDefinition& def, Findings& f);

// compartments.json against the hull: compartments (and parts of one
// compartment) that share space, plain boxes ("hull": false) that are not
// inside the hull or on its deck, hull-shaped parts drawn beyond the ends of
// the hull (a warning: the hull cuts them there).
void CheckArrangement(const Hull& hull, const Arrangement& arr, Findings& f);

// What the lightship and the loaded ship need of the hull table grid and of
// the wind table rows: the displacements from the lightship to the summer
// load line (or the design draft), within the hull closed at the deck; the
// heel angles to 40 degrees (50 with the weather criterion); the trims
// through the lightship's own trim (and, as a warning, through the trim
// limits of warningLimits).
struct LightshipMass {
    double weight = 0, lcg = 0, vcg = 0;
};
void CheckTableGrid(const Hull& hull, const ShipDefinition& def, const LightshipMass& light, Findings& f);

}  // namespace kv::shipgen

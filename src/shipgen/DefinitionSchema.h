// The shape of every file of a ship definition: which keys an object may
// carry, which it must carry and what kind of value each one holds. A file is
// checked against its shape before anything is compiled, so that a misspelt
// key is refused instead of being silently ignored (and its default used).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kv::shipgen {

enum class ValueKind { Number, Integer, Text, Bool, Null, Object, List, Either };

struct Shape;

struct ShapeField {
    const char* name;
    bool required;
    const Shape* shape;
};

struct Shape {
    ValueKind kind = ValueKind::Object;
    std::vector<ShapeField> fields;     // Object: the keys it may carry
    const Shape* item = nullptr;        // List: the shape of every element
    size_t size = 0;                    // List: the exact element count, when above 0
    std::vector<const Shape*> choices;  // Either: one of these, chosen by the kind of value
};

// The shape of a definition file by its name ("ship.json", "hull.json",
// "compartments.json", "lightweight.json", "strength.json",
// "containers.json", "wind.json", "views.json", "ports.json",
// "dangerous_goods.json", "cargo_codes.json"); "condition" is the shape of
// a file of conditions/. Null for any other name.
const Shape* FileShape(const std::string& name);

// The problems of a parsed file against its shape, each a message starting
// with `file`: unknown keys (with the nearest known key when one is close),
// missing keys that are required, values of the wrong kind, lists of the
// wrong length.
std::vector<std::string> CheckShape(const std::string& file, const nlohmann::json& value, const Shape& shape);

// The known key closest to an unknown one (ignoring case; a small number of
// letters changed, added or dropped), or "" when none is close.
std::string NearestKey(const std::string& key, const std::vector<std::string>& known);

// Every key name the shape knows, at any depth.
std::vector<std::string> ShapeKeys(const Shape& shape);

}  // namespace kv::shipgen
